/*
 * Checks how ofxStripChart stores samples by feeding a 500 x 250 graph through add(), with single
 * values or lists, and reading its public data, flags, labels and extremes directly. The cases
 * cover series creation, trimming to the buffer limit, pausing, clearing, and how a list's length
 * decides which series it replaces or touches. Consecutive values from fill() let the front value
 * after a trim tell how many samples were dropped.
 */
#include <vector>

#include "StripChartFixture.h"

namespace {

class Series : public StripChartFixture {
protected:
    void SetUp() override {
        StripChartFixture::SetUp();
        graph.setup(0, 0, 500, 250);
    }

    // Adds start, start + 1, ... to series 0 with one add each, so with start 0 a sample's value
    // equals its position among the values added.
    void fill(int count, float start = 0) {
        for (int i = 0; i < count; ++i) {
            graph.add(start + static_cast<float>(i));
        }
    }

    ofxStripChart graph;
};

TEST_F(Series, FirstAddMakesOneSeriesWithMarkerTwo) {
    graph.add(3.5f);

    ASSERT_EQ(graph.data.size(), 1u);
    EXPECT_EQ(graph.data[0], std::vector<float>{3.5f});
    EXPECT_EQ(graph.flags[0], std::vector<int>{2});
    EXPECT_EQ(graph.maxValue, 3.5f);
    EXPECT_EQ(graph.minValue, 3.5f);
    EXPECT_EQ(graph.labels.size(), 1u);
}

TEST_F(Series, TrimmingTheOnlyLargestSampleLowersTheMaximumInTheSameAdd) {
    graph.setBufSize(512);
    graph.add(100.0f, 1);
    fill(511, -600);
    ASSERT_EQ(graph.data[0].size(), 512u);
    EXPECT_EQ(graph.maxValue, 100.0f);

    // The 513th sample pushes out the 100, so the maximum is rescanned from what is left: the
    // largest remaining is -600 + 510 = -90.
    graph.add(-1000.0f);

    ASSERT_EQ(graph.data[0].size(), 512u);
    EXPECT_EQ(graph.data[0].front(), -600.0f);
    EXPECT_EQ(graph.flags[0].front(), 2) << "markers are trimmed with their samples";
    EXPECT_EQ(graph.maxValue, -90.0f);
    EXPECT_EQ(graph.minValue, -1000.0f);
}

TEST_F(Series, PauseFreezesSamplesAndExtremesButNotClearOrLabels) {
    fill(3, 1);
    graph.pauseToggle = true;

    // While paused neither form of add stores a sample, yet the three-value list still grows
    // labels from one to three.
    graph.add(50.0f);
    graph.add({7.0f, 8.0f, 9.0f}, 1);
    EXPECT_EQ(graph.data[0], (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(graph.maxValue, 3.0f);
    EXPECT_EQ(graph.minValue, 1.0f);
    EXPECT_EQ(graph.labels.size(), 3u) << "labels grow even while paused";

    graph.clear();
    graph.add(60.0f);
    EXPECT_TRUE(graph.data.empty());

    graph.pauseToggle = false;
    graph.add(61.0f);
    ASSERT_EQ(graph.data.size(), 1u);
    EXPECT_EQ(graph.data[0], std::vector<float>{61.0f});
}

TEST_F(Series, LongerListReplacesAllSeries) {
    fill(100);

    // A list longer than the series count discards every existing series, the 100 samples
    // included, and starts one series per value; the extremes come from the new values alone.
    graph.add({4.0f, -2.0f}, 1);

    ASSERT_EQ(graph.data.size(), 2u);
    ASSERT_EQ(graph.flags.size(), 2u);
    EXPECT_EQ(graph.data[0], std::vector<float>{4.0f});
    EXPECT_EQ(graph.data[1], std::vector<float>{-2.0f});
    EXPECT_EQ(graph.labels.size(), 2u);
    EXPECT_EQ(graph.maxValue, 4.0f);
    EXPECT_EQ(graph.minValue, -2.0f);
}

TEST_F(Series, ShorterListTouchesOnlyItsSeries) {
    graph.add({1.0f, 500.0f}, 2);
    graph.setBufSize(1);
    graph.add({2.0f, 600.0f}, 2);  // trims both to one sample
    graph.setBufSize(128);
    graph.add({5.0f, -600.0f}, 2);

    graph.setBufSize(1);
    // A single add touches series 0 only: [2, 5, 3] is cut to its newest sample, while series 1
    // keeps two samples above the limit of 1.
    graph.add(3.0f);

    EXPECT_EQ(graph.data[0], std::vector<float>{3.0f});
    EXPECT_EQ(graph.data[1], (std::vector<float>{600.0f, -600.0f}))
        << "an untouched series is not trimmed";
    EXPECT_EQ(graph.maxValue, 3.0f) << "an untouched series does not count";
    EXPECT_EQ(graph.minValue, 3.0f);
}

TEST_F(Series, LoweredLimitWaitsForTheNextStoringAdd) {
    graph.setBufSize(512);
    fill(512);
    graph.pauseToggle = true;

    // Writing the slider changes the limit at once, but the paused add below neither stores nor
    // trims.
    graph.bufSizeSlider = 32;
    EXPECT_EQ(graph.maxLengthOfData, 32);
    graph.add(1.0f);
    EXPECT_EQ(graph.data[0].size(), 512u);

    graph.pauseToggle = false;
    // The 513 samples (0 to 511, then 1000) are cut to the newest 32, which leaves 481 at the
    // front and makes it the minimum.
    graph.add(1000.0f);
    ASSERT_EQ(graph.data[0].size(), 32u);
    EXPECT_EQ(graph.data[0].front(), 481.0f);
    EXPECT_EQ(graph.data[0].back(), 1000.0f);
    EXPECT_EQ(graph.flags[0].size(), 32u);
    EXPECT_EQ(graph.minValue, 481.0f);
}

TEST_F(Series, LimitAboveTheSliderRangeIsTakenUnclamped) {
    graph.setBufSize(1000);
    // Values 0 to 1199 against a limit of 1000 keep the newest 1000, starting at 200.
    fill(1200);

    EXPECT_EQ(graph.maxLengthOfData, 1000);
    EXPECT_EQ(graph.data[0].size(), 1000u);
    EXPECT_EQ(graph.data[0].front(), 200.0f);
}

// A limit of 0 empties every touched series; a negative limit counts as 0 so series stay
// bounded. In both cases the extremes keep their last values.
TEST_F(Series, ZeroOrNegativeLimitKeepsSeriesEmpty) {
    for (int limit : {0, -1, -1000}) {
        SCOPED_TRACE(limit);
        graph.setBufSize(128);
        graph.add(5.0f);
        graph.setBufSize(limit);
        EXPECT_EQ(graph.maxLengthOfData, limit);

        graph.add(7.0f);
        graph.add(-9.0f);

        ASSERT_EQ(graph.data.size(), 1u);
        EXPECT_TRUE(graph.data[0].empty());
        EXPECT_TRUE(graph.flags[0].empty());
        EXPECT_EQ(graph.maxValue, 5.0f);
        EXPECT_EQ(graph.minValue, 5.0f);
        graph.clear();
    }
}

TEST_F(Series, EmptyListChangesNothing) {
    fill(2, 1);
    for (bool paused : {false, true}) {
        graph.pauseToggle = paused;
        graph.add(std::vector<float>{}, 1);
        EXPECT_EQ(graph.data[0], (std::vector<float>{1, 2}));
        EXPECT_EQ(graph.labels.size(), 1u);
        EXPECT_EQ(graph.maxValue, 2.0f);
    }
}

TEST_F(Series, ClearKeepsExtremesUntilTheNextAdd) {
    fill(3, 10);
    graph.clear();
    EXPECT_TRUE(graph.data.empty());
    EXPECT_TRUE(graph.flags.empty());
    EXPECT_EQ(graph.maxValue, 12.0f);
    EXPECT_EQ(graph.minValue, 10.0f);

    // The first add after clear() starts a new series and sets both extremes from this sample
    // alone, discarding 12 and 10.
    graph.add(2.0f, 1);

    ASSERT_EQ(graph.data.size(), 1u);
    EXPECT_EQ(graph.data[0], std::vector<float>{2.0f});
    EXPECT_EQ(graph.flags[0], std::vector<int>{1});
    EXPECT_EQ(graph.maxValue, 2.0f);
    EXPECT_EQ(graph.minValue, 2.0f);
}

}  // namespace
