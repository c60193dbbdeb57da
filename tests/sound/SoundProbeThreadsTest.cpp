#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <unordered_map>
#include <vector>

#include "FakeSoundBackend.h"
#include "ProbeTestSupport.h"
#include "TripleBuffer.h"
#include "ofRecordingRenderer.h"
#include "ofxSoundProbe.h"

// A producer stamps every entry of its slot with a sequence number at full speed; every value the
// consumer takes must carry one stamp throughout and never be older than the one before.
TEST(TripleBuffer, EveryTakeIsWholeAndNeverOlder) {
    using Stamped = std::array<unsigned, 256>;
    TripleBuffer<Stamped> buffer;
    buffer.forEachSlot([](Stamped& s) { s.fill(0); });
    constexpr unsigned kLast = 200000;
    std::atomic<bool> done{false};

    std::thread producer([&] {
        for (unsigned seq = 1; seq <= kLast; ++seq) {
            buffer.back().fill(seq);
            buffer.publish();
        }
        done = true;
    });

    unsigned previous = 0;
    unsigned takes = 0;
    bool finished = false;
    while (!finished) {
        finished = done.load();
        if (!buffer.take()) {
            continue;
        }
        ++takes;
        const Stamped& value = buffer.front();
        const unsigned stamp = value[0];
        for (unsigned entry : value) {
            ASSERT_EQ(entry, stamp) << "torn value";
        }
        ASSERT_GE(stamp, previous);
        previous = stamp;
    }
    producer.join();
    buffer.take();
    EXPECT_EQ(buffer.front()[0], kLast);
    EXPECT_GT(takes, 0u);
}

// The same through the probe: the fake service delivers constant blocks of rising value as fast
// as the probe takes them; every frame must show one whole analysis, never an older one. A run
// in which every block arrived before the first frame proves nothing about the race, so runs
// repeat until frames and deliveries overlapped (some frame showed a block other than the last).
TEST(SoundProbeHandOver, FramesSeeWholeAnalysesInOrderUnderFullSpeedDelivery) {
    constexpr int kBlocks = 1500;
    std::vector<std::vector<float>> blocks(kBlocks + 1);
    std::vector<ReferenceAnalysis> expected(kBlocks + 1);
    std::unordered_map<float, int> blockOfBinZero;
    for (int k = 1; k <= kBlocks; ++k) {
        blocks[k] = constantBlock(512, static_cast<float>(k) / 64.0f);
        expected[k] = analyse(blocks[k]);
        blockOfBinZero[expected[k].spectrum[0].power] = k;
    }
    ASSERT_EQ(blockOfBinZero.size(), static_cast<std::size_t>(kBlocks));

    ofRecordingRenderer renderer;
    ofSetCurrentRenderer(&renderer);
    bool overlapped = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!overlapped && std::chrono::steady_clock::now() < deadline) {
        ScopedFakeAudio fake;
        fake->buffers.assign(blocks.begin() + 1, blocks.end());
        ofxSoundProbe probe;
        probe.setup(512);
        int previous = 0;
        while (previous < kBlocks) {
            probe.update();
            renderer.commands.clear();
            if (probe.fft.avgPower == 0) {
                continue;
            }
            const auto found = blockOfBinZero.find(probe.fft.spectrum[0].power);
            ASSERT_NE(found, blockOfBinZero.end());
            const int block = found->second;
            ASSERT_TRUE(sameAnalysis(probe.fft, expected[block])) << "torn analysis " << block;
            ASSERT_GE(block, previous);
            overlapped = overlapped || block < kBlocks;
            previous = block;
        }
    }
    ofSetCurrentRenderer(nullptr);
    EXPECT_TRUE(overlapped) << "no frame ran while blocks were still arriving";
}

// Destroying the probe while buffers keep arriving: the stream is stopped before any buffer that
// audioIn touches is released (the sanitizers see any access after that).
TEST(SoundProbeHandOver, ExitWhileBuffersKeepArriving) {
    ofRecordingRenderer renderer;
    ofSetCurrentRenderer(&renderer);
    for (int round = 0; round < 20; ++round) {
        ScopedFakeAudio fake;
        fake->buffers = {toneBlock(512, 10), toneBlock(512, 30)};
        fake->repeat = true;
        auto probe = std::make_unique<ofxSoundProbe>();
        probe->setup(512);
        ASSERT_TRUE(fake->waitForDeliveries(round + 1));
        probe->update();
        probe.reset();
    }
    ofSetCurrentRenderer(nullptr);
}
