#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "FakeSoundBackend.h"
#include "ProbeTestSupport.h"

namespace {

struct Frame {
    float volume, low, high;
};

class GestureDetection : public AppTest {
protected:
    // Runs the frames and returns what they printed.
    std::string run(const std::vector<Frame>& frames) {
        ::testing::internal::CaptureStdout();
        for (const Frame& f : frames) {
            setAnalysis(f.volume, f.low, f.high);
            frame();
        }
        return ::testing::internal::GetCapturedStdout();
    }
};

// The worked sequence with the threshold at 5: onset in frame 2, collecting in 3 and 4, frame 5
// exactly at the threshold changes nothing, the end in frame 6 divides 42 by 3.
const std::vector<Frame> kTapSequence = {{1.2f, 30, 6}, {7.5f, 40, 2}, {9.1f, 30, 2},
                                         {6.3f, 12, 1}, {5.0f, 8, 1},  {2.0f, 5, 3}};

TEST_F(GestureDetection, WorkedSequenceIsATapFrameByFrame) {
    struct After {
        bool active;
        std::vector<float> low, high;
        const char* printed;
        const char* word;
    };
    const std::vector<After> afterFrame = {
        {false, {}, {}, "", ""},
        {true, {}, {}, "", ""},  // the onset frame's own values go with the clearing
        {true, {30}, {2}, "", ""},
        {true, {30, 12}, {2, 1}, "", ""},
        {true, {30, 12}, {2, 1}, "", ""},  // at the threshold: neither collected nor ended
        {false, {30, 12}, {2, 1}, "Tap!!\n", "Tap"},
    };
    for (size_t n = 0; n < kTapSequence.size(); n++) {
        SCOPED_TRACE("frame " + std::to_string(n + 1));
        EXPECT_EQ(run({kTapSequence[n]}), afterFrame[n].printed);
        EXPECT_EQ(app->bGestureActive, afterFrame[n].active);
        EXPECT_EQ(app->gestureLowBand, afterFrame[n].low);
        EXPECT_EQ(app->gestureHighBand, afterFrame[n].high);
        EXPECT_EQ(app->resultText, afterFrame[n].word);
    }

    // One volume sample a frame; marker 1 only above the threshold, the onset's included.
    EXPECT_EQ(app->volumeGraph.flags[0], (std::vector<int>{2, 1, 1, 1, 2, 2}));
    // The band graphs show what the lists hold.
    EXPECT_EQ(app->lowBandGraph.data[0], (std::vector<float>{30, 12}));
    EXPECT_EQ(app->highBandGraph.data[0], (std::vector<float>{2, 1}));
}

TEST_F(GestureDetection, WorkedSequenceWithMoreHighBandIsASwipe) {
    std::vector<Frame> frames = kTapSequence;
    frames[3].high = 4;  // 42 / 6 = 7
    EXPECT_EQ(run(frames), "Swipe!!\n");
    EXPECT_EQ(app->resultText, "Swipe");
}

TEST_F(GestureDetection, DecisionEdges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        const char* printed;
    };
    const std::vector<Case> cases = {
        {"quotient exactly 10", {{6, 0, 0}, {6, 10, 1}, {1, 0, 0}}, "Swipe!!\n"},
        {"quotient just above 10", {{6, 0, 0}, {6, 21, 2}, {1, 0, 0}}, "Tap!!\n"},
        // 70 / 3 decides; the first or the last frame alone would give 5, a Swipe.
        {"the totals decide, not one frame",
         {{6, 0, 0}, {6, 5, 1}, {6, 60, 1}, {6, 5, 1}, {1, 0, 0}},
         "Tap!!\n"},
        {"high total 0: infinite quotient", {{6, 0, 0}, {6, 3, 0}, {1, 0, 0}}, "Tap!!\n"},
        {"a band that is not a number", {{6, 0, 0}, {6, 50, nan}, {1, 0, 0}}, "Swipe!!\n"},
        {"only the onset frame: 0 / 0", {{6, 0, 0}, {1, 0, 0}}, "Swipe!!\n"},
        {"at the threshold nothing starts", {{5, 90, 1}, {5, 90, 1}, {1, 0, 0}}, ""},
        {"a volume that is not a number", {{nan, 90, 1}, {1, 0, 0}}, ""},
        // Had it ended the gesture, the next frame would start another, empty one: a Swipe.
        {"a volume that is not a number neither adds nor ends",
         {{6, 0, 0}, {6, 30, 1}, {nan, 0, 50}, {6, 40, 1}, {1, 0, 0}},
         "Tap!!\n"},
    };
    for (const Case& c : cases) {
        restart();
        EXPECT_EQ(run(c.frames), c.printed) << c.what;
    }
}

// Both bounds belong to their band, compared in single precision: bins exactly on 100, 1000,
// 3000 and 8000 Hz count, bins half a hertz outside do not.
TEST_F(GestureDetection, BandBoundsAreInclusive) {
    const Spectrum bins[] = {{1e6f, 0, 99.5f},   {1, 0, 100},  {3, 0, 1000}, {1e6f, 0, 1000.5f},
                             {1e6f, 0, 2999.5f}, {2, 0, 3000}, {6, 0, 8000}, {1e6f, 0, 8000.5f}};
    FFT& fft = app->soundProbe.fft;
    std::fill(fft.spectrum.begin(), fft.spectrum.end(), Spectrum{});  // 0 Hz: in neither band
    std::copy(std::begin(bins), std::end(bins), fft.spectrum.begin());
    fft.avgPower = 6;

    frame();  // the onset
    frame();
    EXPECT_EQ(app->gestureLowBand, std::vector<float>{2});
    EXPECT_EQ(app->gestureHighBand, std::vector<float>{4});
}

TEST_F(GestureDetection, OnsetEmptiesPausedBandGraphs) {
    run({{6, 30, 2}, {7, 30, 2}, {1, 0, 0}});
    ASSERT_EQ(app->lowBandGraph.data[0].size(), 1u);

    app->lowBandGraph.pauseToggle = true;
    app->highBandGraph.pauseToggle = true;
    EXPECT_EQ(run({{6, 1, 1}}), "");
    EXPECT_TRUE(app->lowBandGraph.data.empty() || app->lowBandGraph.data[0].empty());
    EXPECT_TRUE(app->highBandGraph.data.empty() || app->highBandGraph.data[0].empty());

    // Paused graphs store nothing, but the lists still fill and decide.
    EXPECT_EQ(run({{6, 40, 1}, {1, 0, 0}}), "Tap!!\n");
    EXPECT_EQ(app->gestureLowBand, (std::vector<float>{40}));
    EXPECT_TRUE(app->lowBandGraph.data.empty() || app->lowBandGraph.data[0].empty());
}

TEST_F(GestureDetection, SecondGestureReplacesTheFirstOnesValues) {
    EXPECT_EQ(run({{6, 0, 0}, {6, 30, 1}, {6, 30, 1}, {1, 0, 0}}), "Tap!!\n");
    EXPECT_EQ(run({{7, 0, 0}, {7, 2, 9}, {1, 0, 0}}), "Swipe!!\n");
    EXPECT_EQ(app->gestureLowBand, (std::vector<float>{2}));
    EXPECT_EQ(app->gestureHighBand, (std::vector<float>{9}));
    EXPECT_EQ(app->lowBandGraph.data[0], (std::vector<float>{2}));
}

TEST_F(GestureDetection, ThresholdFollowsTheSlider) {
    app->threshold = 0.5f;
    EXPECT_EQ(run({{1, 0, 0}, {1, 20, 1}, {0.1f, 0, 0}}), "Tap!!\n");
}

// The microphone delivers one buffer of a full-scale 430 Hz tone as soon as the stream starts.
class GestureFromTheMicrophone : public AppTest {
protected:
    void installSound() override {
        microphone = std::make_unique<ScopedFakeAudio>();
        (*microphone)->buffers = {tone};
    }

    const std::vector<float> tone = toneBlock(512, 5);
    std::unique_ptr<ScopedFakeAudio> microphone;
};

TEST_F(GestureFromTheMicrophone, TheNextUpdateTakesTheBuffersAnalysisFirst) {
    ASSERT_EQ((*microphone)->requests().size(), 1u);
    EXPECT_EQ((*microphone)->requests()[0].inputChannels, 1);
    EXPECT_EQ((*microphone)->requests()[0].bufferSize, 512);
    ASSERT_TRUE((*microphone)->waitForDeliveries(1));
    const float volume = analyse(tone).avgPower;
    ASSERT_GT(volume, 5);

    frame();

    EXPECT_EQ(app->volumeGraph.data[0], std::vector<float>{volume});
    EXPECT_EQ(app->volumeGraph.flags[0], std::vector<int>{1});
    EXPECT_TRUE(app->bGestureActive);
}

}  // namespace
