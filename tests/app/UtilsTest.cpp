/*
 * Checks utility functions against exact expected outputs. Covered are number-to-text formatting,
 * seeded and unseeded random draws, single-precision distance, timestamp strings under a
 * replaceable clock, data-path resolution and the default data folder, and which stream each log
 * level goes to. The random and timestamp tests change shared state (the seed, the clock), and the
 * data-path tests change the data-path root; each resets what it changed before it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

#include "ofLog.h"
#include "ofUtils.h"

namespace {

// ofToString of a float must match a default ostream: six significant digits, switching to
// exponent form beyond them, so 1234567 becomes 1.23457e+06.
TEST(UtilsTest, FloatsReadAsADefaultStreamWritesThem) {
    const float cases[] = {12.0f,     0.0345f,    1e-05f,  1234567.0f,  0.0f,      -2.5f,
                           100000.0f, 1000000.0f, 0.0001f, 3.14159265f, -100000.0f};
    for (float v : cases) {
        std::ostringstream stream;
        stream << v;
        EXPECT_EQ(ofToString(v), stream.str()) << v;
    }
    EXPECT_EQ(ofToString(12.0f), "12");
    EXPECT_EQ(ofToString(1234567.0f), "1.23457e+06");
    EXPECT_EQ(ofToString(1e-05f), "1e-05");
    EXPECT_EQ(ofToString(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(ofToString(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(ofToString(0.5), "0.5");
    EXPECT_EQ(ofToString(-7), "-7");
    EXPECT_EQ(ofToString(4294967295ul), "4294967295");
}

TEST(UtilsTest, RandomStaysBelowItsBoundAndFollowsTheSeed) {
    // Reseeding with the same value must replay exactly the same sequence of draws.
    ofSeedRandom(7);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) {
        const float r = ofRandom(300);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 300);
        first.push_back(r);
    }
    ofSeedRandom(7);
    for (float r : first) ASSERT_EQ(ofRandom(300), r);
    // A bound of zero yields zero rather than failing.
    EXPECT_EQ(ofRandom(0), 0);
    // The draws spread over the whole range, not a corner of it.
    EXPECT_LT(*std::min_element(first.begin(), first.end()), 3);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 297);
    // A product that rounds up to the bound is drawn again: below the smallest float every
    // draw of a half or more would round to it.
    const float tiny = std::numeric_limits<float>::denorm_min();
    for (int i = 0; i < 100; ++i) ASSERT_LT(ofRandom(tiny), tiny);
}

// Each run starts the FIRST_RANDOM_DRAW program, which prints one draw; three distinct values show
// the generator starts from a different state in every process.
TEST(UtilsTest, RandomDrawsDifferFromRunToRun) {
    std::set<float> firstDraws;
    for (int run = 0; run < 3; ++run) {
        FILE* program = popen(FIRST_RANDOM_DRAW, "r");
        ASSERT_NE(program, nullptr);
        float draw = -1;
        EXPECT_EQ(std::fscanf(program, "%f", &draw), 1);
        EXPECT_EQ(pclose(program), 0);
        EXPECT_GE(draw, 0);
        EXPECT_LT(draw, 300);
        firstDraws.insert(draw);
    }
    EXPECT_EQ(firstDraws.size(), 3u);
}

// Arguments are x1, y1, x2, y2, and results are compared exactly as floats, so the cases use
// triangles with exact roots: from (-1,6) to (4,-6) is dx 5, dy 12, distance 13.
TEST(UtilsTest, DistanceInSinglePrecision) {
    EXPECT_EQ(ofDist(0, 0, 3, 4), 5.0f);
    EXPECT_EQ(ofDist(3, 4, 0, 0), 5.0f);
    EXPECT_EQ(ofDist(1, 1, 1, 1), 0.0f);
    EXPECT_EQ(ofDist(1, 2, 4, 6), 5.0f);
    EXPECT_EQ(ofDist(-1, 6, 4, -6), 13.0f);
}

TEST(UtilsTest, TimestampHasMillisecondsWithThreeDigits) {
    std::tm local{};
    local.tm_year = 2019 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 17;
    local.tm_hour = 14;
    local.tm_min = 3;
    local.tm_sec = 27;
    local.tm_isdst = -1;
    // mktime with tm_isdst set to -1 reads the fields as local time, so the expected strings hold
    // in any time zone.
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    const struct {
        int millis;
        const char* expected;
    } cases[] = {{45, "2019-05-17-14-03-27-045"},
                 {0, "2019-05-17-14-03-27-000"},
                 {999, "2019-05-17-14-03-27-999"}};
    for (const auto& c : cases) {
        // The injected clock replaces the system clock for ofGetTimestampString until nullptr is
        // passed.
        ofSetClockForTesting([&] { return when + std::chrono::milliseconds(c.millis); });
        EXPECT_EQ(ofGetTimestampString(), c.expected);
    }
    // Half a second before 1970: the whole second before, and its milliseconds counted up.
    ofSetClockForTesting(
        [] { return std::chrono::system_clock::from_time_t(0) - std::chrono::milliseconds(500); });
    // Before the epoch the seconds are floored: -0.5 s becomes second -1 plus 500 milliseconds,
    // not second 0.
    const std::time_t secondBefore = -1;
    std::tm before{};
    localtime_r(&secondBefore, &before);
    char expected[64];
    std::strftime(expected, sizeof expected, "%Y-%m-%d-%H-%M-%S-500", &before);
    EXPECT_EQ(ofGetTimestampString(), expected);
    ofSetClockForTesting(nullptr);
    // With the real clock back, only the fixed width of the string can be checked.
    EXPECT_EQ(ofGetTimestampString().size(), std::string("2019-05-17-14-03-27-045").size());
}

TEST(UtilsTest, DataPathResolvesRelativeNamesOnly) {
    // The root is prefixed to relative names only; absolute paths pass through unchanged.
    ofSetDataPathRoot("/tmp/data-root/");
    EXPECT_EQ(ofToDataPath("ofxStripChart/Power Spectrum 100 to 1000[Hz].xml"),
              "/tmp/data-root/ofxStripChart/Power Spectrum 100 to 1000[Hz].xml");
    EXPECT_EQ(ofToDataPath("/home/me/graph.csv"), "/home/me/graph.csv");
    // A relative root stays relative unless an absolute path is asked for.
    ofSetDataPathRoot("data-root/");
    EXPECT_EQ(ofToDataPath("settings.xml"), "data-root/settings.xml");
    // Passing true resolves the relative result against the current working directory.
    EXPECT_EQ(ofToDataPath("settings.xml", true),
              (std::filesystem::current_path() / "data-root/settings.xml").string());
    ofSetDataPathRoot("");
}

TEST(UtilsTest, DefaultDataFolderIsThreeLevelsAboveTheExecutable) {
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const std::filesystem::path expected =
        std::filesystem::path(exe).parent_path() / "../../../data/";
    const std::string root = ofGetDataPathRoot();
    // canonical resolves the ../ steps only when the folder exists; otherwise the root keeps the
    // unresolved path.
    if (std::filesystem::exists(expected)) {
        EXPECT_EQ(root, std::filesystem::canonical(expected).string() + "/");
    } else {
        EXPECT_EQ(root, expected.string());
    }
    EXPECT_EQ(ofToDataPath("settings.xml"), root + "settings.xml");
}

TEST(UtilsTest, LogLinesGoToTheirStreams) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ofLogNotice("ofxPanel") << "loaded " << 3;
    ofLogWarning("ofImage") << "draw(): image not allocated";
    ofLogError("ofTrueTypeFont") << "drawString(): font not allocated";
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // Notices and warnings go to stdout, errors to stderr, each line being a bracketed level, the
    // module name and the message.
    EXPECT_EQ(out,
              "[notice ] ofxPanel: loaded 3\n"
              "[warning] ofImage: draw(): image not allocated\n");
    EXPECT_EQ(err, "[ error ] ofTrueTypeFont: drawString(): font not allocated\n");
}

}  // namespace
