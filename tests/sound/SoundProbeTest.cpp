/*
 * Tests the probe against a fake audio service: which device and rate it asks for, and how buffers
 * handed to audioIn, by the fake's thread or directly by the test, become the analysis in
 * probe.fft. Each buffer is analysed when it arrives, but probe.fft changes only on update(),
 * which takes the newest analysis. So a test either waits for the fake's deliveries or calls
 * audioIn itself, then calls update before checking. Expected results come from analyse() on the
 * same samples, compared with sameAnalysis.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeSoundBackend.h"
#include "ProbeTestSupport.h"
#include "ofRecordingRenderer.h"
#include "ofxSoundProbe.h"

using testing::HasSubstr;

namespace {

class SoundProbeTest : public testing::Test {
protected:
    // The probe is given a recording renderer for the length of each test, and the renderer is
    // cleared afterwards.
    void SetUp() override { ofSetCurrentRenderer(&renderer); }
    void TearDown() override { ofSetCurrentRenderer(nullptr); }

    // True only when every bin has zero power, dB and frequency, the average power is zero, and
    // there are 256 bins, which is half of the 512-sample buffer.
    bool allZero(const ofxSoundProbe& probe) {
        for (const Spectrum& s : probe.fft.spectrum) {
            if (s.power != 0 || s.db != 0 || s.freq != 0) {
                return false;
            }
        }
        return probe.fft.avgPower == 0 && probe.fft.spectrum.size() == 256u;
    }

    ofRecordingRenderer renderer;
    ScopedFakeAudio fake;
};

}  // namespace

TEST_F(SoundProbeTest, ChoosesTheLastFlaggedDeviceAtItsLowestRate) {
    const struct {
        const char* name;
        std::vector<ofSoundDevice> devices;
        int deviceID;
        int rate;
        float binStep;
    } cases[] = {
        {"two flagged",
         {makeInputDevice("a", 0, true, {16000, 44100}), makeInputDevice("b", 1, false, {8000}),
          makeInputDevice("c", 2, true, {22050, 48000})},
         2,
         22050,
         43.06640625f},
        {"none flagged",
         {makeInputDevice("a", 0, false, {8000}), makeInputDevice("b", 1, false, {16000})},
         -1,
         44100,
         86.1328125f},
        {"no devices", {}, -1, 44100, 86.1328125f},
        {"48000 and 96000 only", {makeInputDevice("a", 4, true, {48000, 96000})}, 4, 48000, 93.75f},
        {"flagged without rates keeps the rate so far",
         {makeInputDevice("a", 0, true, {48000}), makeInputDevice("b", 1, true, {})},
         1,
         48000,
         93.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate fake for each case, so requests() holds only that case's single request.
        ScopedFakeAudio service;
        service->devices = c.devices;
        // One tone block is queued so that an analysis exists and the bin frequencies can be read
        // after update.
        service->buffers = {toneBlock(512, 10)};
        ofxSoundProbe probe;
        probe.setup(512);
        // Update is called only after the block has been delivered; otherwise the frame would
        // still see the all-zero analysis.
        ASSERT_TRUE(service->waitForDeliveries(1));
        probe.update();

        ASSERT_EQ(service->requests().size(), 1u);
        const ofSoundStreamRequest request = service->requests()[0];
        EXPECT_EQ(request.inputDeviceID, c.deviceID);
        EXPECT_EQ(request.sampleRate, c.rate);
        EXPECT_EQ(request.inputChannels, 1);
        EXPECT_EQ(request.outputChannels, 0);
        EXPECT_EQ(request.bufferSize, 512);
        EXPECT_EQ(request.numBuffers, 4);
        EXPECT_EQ(probe.fft.spectrum[1].freq, c.binStep);
        EXPECT_EQ(probe.fft.spectrum[10].freq, 10 * c.binStep);
    }
}

TEST_F(SoundProbeTest, WithoutAnyInputSetupCompletesAndTheAnalysisStaysZero) {
    // The open fails with this message, so no buffer ever reaches the probe.
    fake->openError = "RtApi::openStream: input device parameter value is invalid.";
    ofxSoundProbe probe;
    testing::internal::CaptureStderr();
    probe.setup(512);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("[ error ] ofSoundStream: "));
    EXPECT_THAT(err, HasSubstr("input device parameter value is invalid."));
    for (int frame = 0; frame < 3; ++frame) {
        probe.update();
        EXPECT_TRUE(allZero(probe));
    }
}

TEST_F(SoundProbeTest, BeforeTheFirstHandOverEverythingIsZero) {
    fake->buffers = {toneBlock(512, 10)};
    ofxSoundProbe probe;
    probe.setup(512);
    // The block has already been analysed here, yet nothing is visible until the update.
    ASSERT_TRUE(fake->waitForDeliveries(1));
    EXPECT_TRUE(allZero(probe));
    probe.update();
    EXPECT_TRUE(sameAnalysis(probe.fft, analyse(toneBlock(512, 10))));
}

TEST_F(SoundProbeTest, OnlyTheNewestOfSeveralAnalysesBecomesVisible) {
    ofxSoundProbe probe;
    probe.setup(512);
    const std::vector<float> first = toneBlock(512, 10);
    const std::vector<float> second = toneBlock(512, 40, 0.5f);
    ofSoundBuffer a = monoBuffer(first);
    ofSoundBuffer b = monoBuffer(second);

    // audioIn is called on the test thread, so both analyses are finished before the frame. Only
    // the second should show.
    probe.audioIn(a);
    probe.audioIn(b);
    probe.update();
    EXPECT_TRUE(sameAnalysis(probe.fft, analyse(second)));

    // With nothing new, the next frame sees the same analysis.
    probe.update();
    EXPECT_TRUE(sameAnalysis(probe.fft, analyse(second)));

    // A buffer analysed between frames changes nothing until the next update.
    probe.audioIn(a);
    EXPECT_TRUE(sameAnalysis(probe.fft, analyse(second)));
    probe.update();
    EXPECT_TRUE(sameAnalysis(probe.fft, analyse(first)));
}

TEST_F(SoundProbeTest, UsesTheFirstFramesOfChannelZero) {
    // 1024 frames: only the first 512 count.
    std::vector<float> longBuffer = toneBlock(1024, 10);
    // Frames from 512 on are set to a constant, so any use of them would change the analysis.
    std::fill(longBuffer.begin() + 512, longBuffer.end(), 0.9f);
    // Two channels: channel 0 is a tone, channel 1 a constant.
    const std::vector<float> tone = toneBlock(512, 20);
    std::vector<float> stereo(2 * 512);
    for (int i = 0; i < 512; ++i) {
        // Interleaved: even indices belong to channel 0, odd indices to channel 1.
        stereo[2 * i] = tone[i];
        stereo[2 * i + 1] = 0.75f;
    }

    ofxSoundProbe probe;
    probe.setup(512);
    ofSoundBuffer longOne = monoBuffer(longBuffer);
    probe.audioIn(longOne);
    probe.update();
    EXPECT_TRUE(sameAnalysis(probe.fft, analyse(toneBlock(512, 10))));

    ofSoundBuffer twoChannels;
    twoChannels.copyFrom(stereo.data(), 512, 2, 44100);
    probe.audioIn(twoChannels);
    probe.update();
    EXPECT_TRUE(sameAnalysis(probe.fft, analyse(tone)));
}

TEST_F(SoundProbeTest, AShortBufferKeepsTheOlderSamplesAfterIt) {
    ofxSoundProbe probe;
    probe.setup(512);
    const std::vector<float> older = toneBlock(512, 10);
    const std::vector<float> shortOne = constantBlock(200, 0.25f);
    ofSoundBuffer a = monoBuffer(older);
    ofSoundBuffer b = monoBuffer(shortOne);
    probe.audioIn(a);
    probe.audioIn(b);
    probe.update();

    std::vector<float> mixed = older;
    // The 200 new samples overwrite the start of the older block, and samples 200 to 511 stay from
    // it.
    std::copy(shortOne.begin(), shortOne.end(), mixed.begin());
    EXPECT_TRUE(sameAnalysis(probe.fft, analyse(mixed)));
}

TEST_F(SoundProbeTest, BuffersFromTheStreamAreAnalysed) {
    // 1024 interleaved stereo frames. Only the first 512 frames of channel 0 should count, so
    // channel 1's constant -1.0 must leave no trace.
    std::vector<float> stereo(2 * 1024, 0.0f);
    const std::vector<float> tone = toneBlock(1024, 10);
    for (int i = 0; i < 1024; ++i) {
        stereo[2 * i] = tone[i];
        stereo[2 * i + 1] = -1.0f;
    }
    fake->channels = 2;
    fake->buffers = {stereo};
    ofxSoundProbe probe;
    probe.setup(512);
    ASSERT_TRUE(fake->waitForDeliveries(1));
    probe.update();
    EXPECT_TRUE(sameAnalysis(probe.fft, analyse(toneBlock(512, 10))));
    EXPECT_NEAR(probe.fft.spectrum[10].power, 16320.0f, 20.0f);
}
