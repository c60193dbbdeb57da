/*
 * Checks the TrueType font wrapper: loading through the data path or a full path, boxes of text
 * measured from the baseline, drawing through the recording renderer, and refusing bad files and
 * sizes. A font that loads draws one Text command carrying its own bounding box. A file that fails
 * to load is reported once per process, however many times or sizes it is tried.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "ofGraphics.h"
#include "ofRecordingRenderer.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"

namespace {

// A full path, so the tests after the first do not depend on the data path root that the first one
// sets.
const std::string kFont = std::string(TAPSWIPE_DATA_DIR) + "ofxStripChart/font.ttf";

TEST(FontTest, LoadsTheDataFolderFontThroughTheDataPath) {
    ofSetDataPathRoot(TAPSWIPE_DATA_DIR);
    ofTrueTypeFont font;
    EXPECT_TRUE(font.load("ofxStripChart/font.ttf", 48, true, true, false, 0.3f, 0));
    EXPECT_TRUE(font.isLoaded());
    // The line height must be more than the point size asked for, 48 here.
    EXPECT_GT(font.getLineHeight(), 48);
}

TEST(FontTest, BoundingBoxSitsOnTheBaselineAndGrowsWithTheText) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFont, 12));
    const ofRectangle t = font.getStringBoundingBox("T", 100, 50);
    EXPECT_NEAR(t.x, 100, 2);
    // T has no descender, so the bottom of its box is exactly the baseline y passed in.
    EXPECT_FLOAT_EQ(t.y + t.height, 50) << "T stands on the baseline";
    EXPECT_GT(t.height, 8);
    const ofRectangle tp = font.getStringBoundingBox("Tp", 100, 50);
    EXPECT_GT(tp.width, t.width);
    EXPECT_GT(tp.y + tp.height, 50) << "p hangs below the baseline";
    // Same text elsewhere: the same box, moved.
    const ofRectangle moved = font.getStringBoundingBox("Tp", 0, 0);
    EXPECT_FLOAT_EQ(moved.width, tp.width);
    // Drawing at (0, 0) instead of (100, 50) only shifts the box, so its y is exactly 50 less.
    EXPECT_FLOAT_EQ(moved.y + 50, tp.y);
    // For a y-up view the box is mirrored about the baseline.
    const ofRectangle up = font.getStringBoundingBox("Tp", 100, 50, false);
    EXPECT_FLOAT_EQ(up.height, tp.height);
    // Mirrored about the baseline y = 50: if the y-down box spans 38 to 53, then up.y is 100 - 53
    // = 47, and the box spans 47 to 62.
    EXPECT_FLOAT_EQ(up.y, 2 * 50 - (tp.y + tp.height));
}

TEST(FontTest, BoxOfTextWithoutInkIsEmptyAtThePoint) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFont, 9));
    // Neither the empty text nor text of spaces only has ink, so both give a zero-sized box at the
    // point passed in.
    EXPECT_EQ(font.getStringBoundingBox("", 3, 4), ofRectangle(3, 4, 0, 0));
    EXPECT_EQ(font.getStringBoundingBox("  ", 3, 4), ofRectangle(3, 4, 0, 0));
}

TEST(FontTest, LoadedFontDrawsThroughTheRendererWithItsBox) {
    ofRecordingRenderer rec;
    ofSetCurrentRenderer(&rec);
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFont, 9));
    ofSetColor(1, 2, 3, 4);
    font.drawString("data size[0]: 512", 10, 20);
    ofSetCurrentRenderer(nullptr);
    ASSERT_EQ(rec.commands.size(), 1u);
    EXPECT_EQ(rec.commands[0].kind, ofDrawCommand::Text);
    EXPECT_EQ(rec.commands[0].text, "data size[0]: 512");
    EXPECT_EQ(rec.commands[0].style.color, ofColor(1, 2, 3, 4));
    // The recorded rectangle must equal the box that getStringBoundingBox gives for the same text
    // and point.
    EXPECT_EQ(rec.commands[0].rect, font.getStringBoundingBox("data size[0]: 512", 10, 20));
}

TEST(FontTest, BadFilesAndSizesFailWithoutCrashing) {
    TempFolder folder;
    std::ifstream in(kFont, std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Three contents that are not a usable font: nothing at all, 5000 bytes of one repeated value,
    // and the first 300 bytes of the real file.
    const std::string cases[][2] = {
        {"empty.ttf", ""},
        {"garbage.ttf", std::string(5000, '\x7f')},
        {"truncated.ttf", real.substr(0, 300)},
    };
    for (const auto& c : cases) {
        const std::string path = folder.write(c[0], c[1]);
        ofTrueTypeFont font;
        EXPECT_FALSE(font.load(path, 12)) << c[0];
        EXPECT_FALSE(font.isLoaded()) << c[0];
    }
    ofTrueTypeFont font;
    EXPECT_FALSE(font.load(folder.path() + "/missing.ttf", 12));
    // A size of zero fails even for a good file.
    EXPECT_FALSE(font.load(kFont, 0));
    ASSERT_TRUE(font.load(kFont, 12));
    // After a good load, a reload that fails leaves the font unloaded rather than keeping the old
    // face.
    EXPECT_FALSE(font.load(folder.path() + "/missing.ttf", 12)) << "a failed reload unloads";
    EXPECT_FALSE(font.isLoaded());
}

// The program loads one font file seven times (two sizes for each of three graphs, one for the
// result word): a missing or broken file is one fault and one line, whatever the size.
TEST(FontTest, AFileThatFailsIsReportedOnceHoweverOftenItIsLoaded) {
    TempFolder folder;
    const std::string missing = folder.path() + "/font.ttf";
    const std::string broken = folder.write("broken.ttf", std::string(5000, '\x7f'));
    testing::internal::CaptureStderr();
    for (int graph = 0; graph < 3; ++graph) {
        for (const std::string& path : {missing, broken}) {
            EXPECT_FALSE(ofTrueTypeFont().load(path, 12, true, true, false, 0.3f, 0));
            EXPECT_FALSE(ofTrueTypeFont().load(path, 9, true, true, false, 0.3f, 0));
        }
    }
    EXPECT_FALSE(ofTrueTypeFont().load(missing, 48, true, true, false, 0.3f, 0));
    // The missing path is tried 7 times (two sizes for each of 3 graphs, plus size 48) and the
    // broken one 6 times, yet each gives exactly one line, in the order of their first failure.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ error ] ofTrueTypeFont: load(): couldn't read \"" + missing +
                  "\"\n"
                  "[ error ] ofTrueTypeFont: load(): couldn't create face for \"" +
                  broken + "\"\n");
}

}  // namespace
