// The stream's listener gets consecutive buffers of the opened size whatever size the audio
// interface delivers (JACK imposes its server's period), without losing or repeating a sample,
// and without allocating on the audio thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "FakeSoundBackend.h"
#include "ofSoundStream.h"

using testing::Each;
using testing::HasSubstr;

namespace {

thread_local std::size_t allocationsOnThisThread = 0;

void* countedAllocation(std::size_t size) {
    ++allocationsOnThisThread;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// Every allocation of the process through new is counted on the thread that makes it.
void* operator new(std::size_t size) {
    if (void* p = countedAllocation(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr std::size_t kBlock = 512;

// Keeps everything it hears; called on the fake's audio thread.
struct BlockRecorder {
    void audioIn(ofSoundBuffer& buffer) {
        std::lock_guard<std::mutex> lock(mutex);
        frames.push_back(buffer.getNumFrames());
        channels.push_back(buffer.getNumChannels());
        rates.push_back(buffer.getSampleRate());
        samples.insert(samples.end(), buffer.getBuffer().begin(), buffer.getBuffer().end());
    }
    std::mutex mutex;
    std::vector<std::size_t> frames;
    std::vector<std::size_t> channels;
    std::vector<unsigned int> rates;
    std::vector<float> samples;
};

ofSoundStreamSettings blocksTo(BlockRecorder& recorder, std::size_t channels) {
    ofSoundStreamSettings settings;
    settings.setInListener(&recorder);
    settings.numInputChannels = channels;
    settings.bufferSize = kBlock;
    return settings;
}

// Frames first, first + 1, ... of a signal that counts; channel c of a frame holds
// (frame + 1) * (c + 1), so that no two samples are alike and none is zero.
std::vector<float> counting(std::size_t firstFrame, std::size_t frames, std::size_t channels) {
    std::vector<float> samples;
    for (std::size_t f = firstFrame; f < firstFrame + frames; ++f) {
        for (std::size_t c = 0; c < channels; ++c) {
            samples.push_back(static_cast<float>((f + 1) * (c + 1)));
        }
    }
    return samples;
}

// The signal cut into buffers of the given periods, taken in turn, until at least `total`
// frames are cut.
std::vector<std::vector<float>> cut(const std::vector<std::size_t>& periods, std::size_t total,
                                    std::size_t channels) {
    std::vector<std::vector<float>> buffers;
    std::size_t frame = 0;
    for (std::size_t turn = 0; frame < total; ++turn) {
        const std::size_t period = periods[turn % periods.size()];
        buffers.push_back(counting(frame, period, channels));
        frame += period;
    }
    return buffers;
}

std::size_t framesIn(const std::vector<std::vector<float>>& buffers, std::size_t channels) {
    std::size_t frames = 0;
    for (const std::vector<float>& buffer : buffers) {
        frames += buffer.size() / channels;
    }
    return frames;
}

}  // namespace

TEST(SoundStreamBlocks, ConsecutiveBlocksOfTheOpenedSizeWhateverThePeriod) {
    const struct {
        const char* name;
        std::vector<std::size_t> periods;
        std::size_t channels;
    } cases[] = {
        {"64", {64}, 1},
        {"256", {256}, 1},
        {"500", {500}, 1},
        {"512", {512}, 1},
        {"1024", {1024}, 1},
        {"4096", {4096}, 1},
        {"a period that changes", {256, 100, 1024, 3, 512, 700, 4096, 1, 511, 513}, 1},
        {"300, stereo", {300}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedFakeAudio fake;
        fake->channels = c.channels;
        fake->buffers = cut(c.periods, 40 * kBlock + 100, c.channels);
        BlockRecorder recorder;
        ofSoundStream stream;
        ASSERT_TRUE(stream.setup(blocksTo(recorder, c.channels)));
        ASSERT_TRUE(fake->waitForDeliveries(static_cast<int>(fake->buffers.size())));
        stream.close();

        // Whole blocks only: the frames short of the next one wait for more input.
        const std::size_t blocks = framesIn(fake->buffers, c.channels) / kBlock;
        EXPECT_EQ(recorder.frames.size(), blocks);
        EXPECT_THAT(recorder.frames, Each(kBlock));
        EXPECT_THAT(recorder.channels, Each(c.channels));
        EXPECT_THAT(recorder.rates, Each(44100u));
        EXPECT_TRUE(recorder.samples == counting(0, blocks * kBlock, c.channels))
            << "the blocks put together are not the input";
    }
}

// A start begins a fresh block: frames gathered before a stop, or before the interface stopped
// delivering by itself, are not glued to the first frames after the start.
TEST(SoundStreamBlocks, NoStaleFramesAfterARestart) {
    for (const bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst ? "stopped, then started" : "started after delivery ended");
        ScopedFakeAudio fake;
        fake->buffers = {counting(0, 700, 1)};
        BlockRecorder recorder;
        ofSoundStream stream;
        ASSERT_TRUE(stream.setup(blocksTo(recorder, 1)));
        ASSERT_TRUE(fake->waitForDeliveries(1));
        if (stopFirst) {
            stream.stop();
        }
        ASSERT_TRUE(stream.start());
        ASSERT_TRUE(fake->waitForDeliveries(2));
        stream.close();

        ASSERT_EQ(recorder.frames.size(), 2u);
        const std::vector<float> first = counting(0, kBlock, 1);
        EXPECT_TRUE(std::equal(first.begin(), first.end(), recorder.samples.begin()));
        EXPECT_TRUE(std::equal(first.begin(), first.end(), recorder.samples.begin() + kBlock))
            << "the block after the restart begins with frame " << recorder.samples[kBlock] - 1.0f;
    }
}

// An overflow reported with a buffer is logged, and the buffer is gathered like any other: JACK
// reports every late cycle of the server as one, most of them without a sample lost.
TEST(SoundStreamBlocks, AnOverflowIsLoggedAndTheBufferGatheredAsUsual) {
    ScopedFakeAudio fake;
    fake->buffers = cut({300}, 4 * 300, 1);
    fake->overflowsWith = {1, 3};
    BlockRecorder recorder;
    ofSoundStream stream;

    testing::internal::CaptureStdout();
    ASSERT_TRUE(stream.setup(blocksTo(recorder, 1)));
    ASSERT_TRUE(fake->waitForDeliveries(4));
    stream.close();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out,
              "[warning] ofSoundStream: audio input overflow: samples were lost before this "
              "buffer\n"
              "[warning] ofSoundStream: audio input overflow: samples were lost before this "
              "buffer\n");
    EXPECT_EQ(recorder.frames, (std::vector<std::size_t>{kBlock, kBlock}));
    EXPECT_TRUE(recorder.samples == counting(0, 2 * kBlock, 1));
}

// From the first buffer on, the audio thread's path from the interface's buffer to the listener
// allocates nothing, whatever the periods: everything is made when the stream is set up. The
// fake's audio thread allocates nothing of its own, so every allocation counted on it is the
// stream's.
TEST(SoundStreamBlocks, TheAudioThreadDoesNotAllocate) {
    struct AllocationWatch {
        void audioIn(ofSoundBuffer&) {
            allocations = allocationsOnThisThread;
            ++blocks;
        }
        std::atomic<std::size_t> allocations{0};
        std::atomic<int> blocks{0};
    } watch;
    ScopedFakeAudio fake;
    fake->buffers = cut({64, 256, 500, 512, 1024, 4096, 3}, 1000 * kBlock, 1);
    ofSoundStreamSettings settings;
    settings.setInListener(&watch);
    settings.numInputChannels = 1;
    settings.bufferSize = kBlock;
    ofSoundStream stream;
    ASSERT_TRUE(stream.setup(settings));
    ASSERT_TRUE(fake->waitForDeliveries(static_cast<int>(fake->buffers.size())));
    stream.close();

    EXPECT_EQ(watch.blocks, static_cast<int>(framesIn(fake->buffers, 1) / kBlock));
    EXPECT_EQ(watch.allocations, 0u);
}
