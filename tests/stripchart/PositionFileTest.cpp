/*
 * Checks how a strip chart's frame travels to and from its position file, which is chosen by the
 * graph's name. setName, or setup given a name, loads the file and prints "load settings" only
 * when it parses. saveSettings writes x, y, w and h with nine decimals. With no file, setup by
 * name gives a 500 x 250 frame at a place taken from the seeded generator. A file that does not
 * parse leaves the frame as setup set it and prints nothing.
 */
#include <set>
#include <string>
#include <utility>

#include "FreshPositionFile.h"
#include "StripChartFixture.h"

namespace {

class PositionFile : public StripChartFixture {
protected:
    void SetUp() override {
        StripChartFixture::SetUp();
        installAssets();
    }
};

// setName's load, with what it printed.
std::string setNameCapturingOutput(ofxStripChart& graph, const std::string& name) {
    ::testing::internal::CaptureStdout();
    graph.setName(name);
    return ::testing::internal::GetCapturedStdout();
}

TEST_F(PositionFile, WithoutAFileTheGraphStartsAtARandomPlace) {
    std::set<std::pair<float, float>> places;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        // x takes the first of the two draws, y the second.
        ofSeedRandom(seed);
        const float firstDraw = ofRandom(300);
        const float secondDraw = ofRandom(200);
        ofSeedRandom(seed);
        ofxStripChart graph;
        ::testing::internal::CaptureStdout();
        graph.setup("Sound Volume");
        // Having no file is not an error and prints nothing.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

        const ofRectangle& r = graph.graphRect;
        EXPECT_GE(r.x, 200);
        EXPECT_LE(r.x, 499);
        EXPECT_GE(r.y, 200);
        EXPECT_LE(r.y, 399);
        EXPECT_EQ(r.x, static_cast<int>(firstDraw + 200));
        EXPECT_EQ(r.y, static_cast<int>(secondDraw + 200));
        EXPECT_EQ(r.width, 500);
        EXPECT_EQ(r.height, 250);
        EXPECT_EQ(graph.name, "Sound Volume");
        places.insert({r.x, r.y});
    }
    EXPECT_EQ(places.size(), 5u) << "each seed gives its own place";
}

TEST_F(PositionFile, FreshFileHasTheExactLayout) {
    ofxStripChart graph;
    graph.setup(234, 300, 500, 250);
    setNameCapturingOutput(graph, "Power Spectrum 100 to 1000[Hz]");

    graph.saveSettings();

    const std::string written = readFile(positionFile("Power Spectrum 100 to 1000[Hz]"));
    EXPECT_EQ(written, kFreshPositionFile);
    EXPECT_EQ(written.size(), 123u);
}

TEST_F(PositionFile, StoredFrameComesBackIncludingNegativePlaces) {
    {
        ofxStripChart graph;
        graph.setup(0, 0, 500, 250);
        setNameCapturingOutput(graph, "g");
        // The negative x is written as -40.000000000 and read back unchanged.
        graph.graphRect.set(-40, 17, 321, 654);
        graph.saveSettings();
    }
    EXPECT_NE(readFile(positionFile("g")).find("<x>-40.000000000</x>"), std::string::npos);

    ofxStripChart graph;
    graph.setup(0, 0, 500, 250);
    EXPECT_EQ(setNameCapturingOutput(graph, "g"), "load settings\n");
    EXPECT_EQ(graph.graphRect, ofRectangle(-40, 17, 321, 654));
}

struct LoadCase {
    const char* what;
    std::string file;
    ofRectangle expected;
};

// Missing values read 0; fractions are cut off; nothing is bounded.
TEST_F(PositionFile, LoadedValuesAreWholeNumbersWithZeroForMissing) {
    // Each value is cut toward zero: 12.75 gives 12 and -3.5 gives -3. Text such as "abc" reads 0,
    // as does a missing element.
    const LoadCase cases[] = {
        {"only x", "<settings><x>100</x></settings>", {100, 0, 0, 0}},
        {"foreign element only", "<other>5</other>", {0, 0, 0, 0}},
        {"fraction and sign",
         "<settings><x>12.75</x><y>-3.5</y><w>20</w><h>abc</h></settings>",
         {12, -3, 20, 0}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(positionFile("g"), c.file);
        ofxStripChart graph;
        // Once the file parses, every setup value is replaced, even by zeros.
        graph.setup(1, 2, 3, 4);
        EXPECT_EQ(setNameCapturingOutput(graph, "g"), "load settings\n");
        EXPECT_EQ(graph.graphRect, c.expected);
    }
}

TEST_F(PositionFile, UnreadableFilesLeaveTheRandomPlace) {
    // The three files are empty, cut off inside an element, and not XML at all.
    const std::string files[] = {"", "<settings><x>1", "\x01\xff garbage <<>"};
    for (const std::string& file : files) {
        SCOPED_TRACE(file.substr(0, 20));
        writeFile(positionFile("g"), file);
        ofxStripChart graph;
        graph.setup(1, 2, 3, 4);
        EXPECT_EQ(setNameCapturingOutput(graph, "g"), "");
        EXPECT_EQ(graph.graphRect, ofRectangle(1, 2, 3, 4));
    }
}

TEST_F(PositionFile, SaveKeepsWhatTheLoadedFileHeld) {
    // The foreign element stays ahead of the settings group that the save appends.
    writeFile(positionFile("g"), "<other>5</other>\n");
    ofxStripChart graph;
    graph.setup(0, 0, 500, 250);
    setNameCapturingOutput(graph, "g");
    graph.graphRect.set(1, 2, 3, 4);

    graph.saveSettings();

    EXPECT_EQ(readFile(positionFile("g")),
              "<other>5</other>\n"
              "<settings>\n"
              "    <x>1.000000000</x>\n"
              "    <y>2.000000000</y>\n"
              "    <w>3.000000000</w>\n"
              "    <h>4.000000000</h>\n"
              "</settings>\n");
}

// The fraction is cut on load, so the save writes 12.000000000 rather than 12.75.
TEST_F(PositionFile, FractionReadIsWrittenBackWhole) {
    writeFile(positionFile("g"), "<settings><x>12.75</x><y>1</y><w>2</w><h>3</h></settings>");
    ofxStripChart graph;
    graph.setup(0, 0, 500, 250);
    setNameCapturingOutput(graph, "g");

    graph.saveSettings();

    EXPECT_NE(readFile(positionFile("g")).find("<x>12.000000000</x>"), std::string::npos);
}

TEST_F(PositionFile, MissingFolderWritesNothingAndLaterSavesTryAgain) {
    std::filesystem::remove_all(dataRoot / "ofxStripChart");
    ofxStripChart graph;
    graph.setup(234, 300, 500, 250);
    setNameCapturingOutput(graph, "g");

    // With the folder gone the save writes nothing and leaves the frame alone. After the folder is
    // created, the next save writes the fresh layout in full.
    graph.saveSettings();
    EXPECT_FALSE(std::filesystem::exists(positionFile("g")));
    EXPECT_EQ(graph.graphRect, ofRectangle(234, 300, 500, 250));

    std::filesystem::create_directories(dataRoot / "ofxStripChart");
    graph.saveSettings();
    EXPECT_EQ(readFile(positionFile("g")), kFreshPositionFile);
}

}  // namespace
