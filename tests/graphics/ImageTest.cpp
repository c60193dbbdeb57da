/*
 * Checks how ofImage loads PNG files: a load gives RGBA bytes in rows from the top down, a path is
 * read either as a file URI or as a plain name, and an empty, garbled, cut-short or missing file
 * fails and leaves the image unallocated. A failure is logged to stderr once, on one line. Drawing
 * is checked through an ofRecordingRenderer, which records the command instead of rasterising it.
 * Temporary files come from TempFolder, and readAll copies a real icon's bytes into them whole or
 * cut short.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofRecordingRenderer.h"
#include "ofUtils.h"

namespace {

const std::string kIcon = std::string(TAPSWIPE_DATA_DIR) + "ofxStripChart/move.png";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ImageTest, IconsLoadAsRgbaWithTransparentCorners) {
    ofSetDataPathRoot(TAPSWIPE_DATA_DIR);
    for (const char* name : {"ofxStripChart/move.png", "ofxStripChart/expand.png"}) {
        ofImage icon;
        ASSERT_TRUE(icon.load(name)) << name;
        EXPECT_TRUE(icon.isAllocated());
        EXPECT_GE(icon.getWidth(), 16);
        EXPECT_LE(icon.getWidth(), 24);
        EXPECT_EQ(icon.getHeight(), icon.getWidth());
        ASSERT_EQ(icon.pixels().size(),
                  static_cast<size_t>(icon.getWidth() * icon.getHeight() * 4));
        // Byte 3 is the alpha of the first pixel, which is the top-left one because rows run top
        // down.
        EXPECT_EQ(icon.pixels()[3], 0) << name << ": top-left corner transparent";
    }
}

TEST(ImageTest, RowsComeTopDown) {
    // 1 x 2 PNG: red on top, blue below.
    TempFolder folder;
    const std::string path = folder.path() + "/two.png";
    // ImageMagick's -append stacks the two 1 x 1 images vertically, and PNG32 forces four
    // channels. If convert is not installed the exit code is non-zero and the test stops here.
    ASSERT_EQ(std::system(("convert -size 1x1 xc:red -size 1x1 xc:blue -append PNG32:'" + path +
                           "' 2>/dev/null")
                              .c_str()),
              0);
    ofImage image;
    ASSERT_TRUE(image.load(path));
    const std::vector<unsigned char>& p = image.pixels();
    // 1 x 2 pixels at 4 bytes each gives 8 bytes.
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(std::vector<unsigned char>(p.begin(), p.begin() + 4),
              (std::vector<unsigned char>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<unsigned char>(p.begin() + 4, p.end()),
              (std::vector<unsigned char>{0, 0, 255, 255}));
}

TEST(ImageTest, PathIsReadAsAUri) {
    ofImage image;
    EXPECT_TRUE(image.load("file://" + kIcon));
    // Not a valid URI: a plain file name.
    TempFolder folder;
    // Spaces and brackets make this an invalid URI, so the load has to fall back to the plain
    // path.
    EXPECT_TRUE(image.load(folder.write("Power [Hz] icon.png", readAll(kIcon))));
    EXPECT_FALSE(image.load("http://example.invalid/move.png"));
    // The failed load also drops the image the two earlier successful loads left allocated.
    EXPECT_FALSE(image.isAllocated());
}

TEST(ImageTest, DrawsAtItsOwnSizeInTheCurrentColour) {
    ofRecordingRenderer rec;
    ofSetCurrentRenderer(&rec);
    ofImage icon;
    ASSERT_TRUE(icon.load(kIcon));
    ofSetColor(ofColor(0, 0, 0, 255));
    icon.draw(30 - icon.getWidth(), 40 - icon.getHeight());
    // The renderer is reset before the assertions, because a failing ASSERT returns early and
    // would leave it installed.
    ofSetCurrentRenderer(nullptr);
    ASSERT_EQ(rec.commands.size(), 1u);
    EXPECT_EQ(rec.commands[0].kind, ofDrawCommand::Image);
    EXPECT_EQ(rec.commands[0].rect, ofRectangle(30 - icon.getWidth(), 40 - icon.getHeight(),
                                                icon.getWidth(), icon.getHeight()));
    EXPECT_EQ(rec.commands[0].style.color, ofColor(0, 0, 0, 255));
}

TEST(ImageTest, BadFilesFailWithoutCrashing) {
    TempFolder folder;
    const std::string real = readAll(kIcon);
    // Each row is a file name and its contents: nothing at all, 4096 filler bytes, only the first
    // 16 bytes of a real PNG, half of one, and text under a name with spaces and brackets.
    const std::string cases[][2] = {
        {"empty.png", ""},
        {"garbage.png", std::string(4096, '\x5a')},
        {"header-only.png", real.substr(0, 16)},
        {"truncated.png", real.substr(0, real.size() / 2)},
        {"with space [x].png", "not an image"},
    };
    for (const auto& c : cases) {
        ofImage image;
        EXPECT_FALSE(image.load(folder.write(c[0], c[1]))) << c[0];
        EXPECT_FALSE(image.isAllocated()) << c[0];
        EXPECT_EQ(image.getWidth(), 0) << c[0];
    }
    ofImage image;
    EXPECT_FALSE(image.load(folder.path() + "/missing.png"));
}

// Each graph loads the same two icons: a missing or broken icon is one line, which also holds
// what the decoder said about it.
TEST(ImageTest, AFileThatFailsIsReportedOnceInOneLine) {
    TempFolder folder;
    const std::string missing = folder.path() + "/move.png";
    const std::string broken = folder.write("expand.png", readAll(kIcon).substr(0, 100));
    // Both streams are captured so the test can require that nothing goes to stdout.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // Three rounds stand for three graphs that load the same two files; later rounds must add no
    // further lines.
    for (int graph = 0; graph < 3; ++graph) {
        EXPECT_FALSE(ofImage().load(broken));
        EXPECT_FALSE(ofImage().load(missing));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string brokenLine =
        "[ error ] ofImage: load(): couldn't load image from \"" + broken + "\": ";
    // rfind with a position of 0 only matches at the start, so this checks that stderr begins with
    // the broken file's line.
    ASSERT_EQ(err.rfind(brokenLine, 0), 0u) << err;
    const std::size_t end = err.find('\n');
    EXPECT_GT(end, brokenLine.size()) << "what the decoder said follows the file: " << err;
    // Everything after the first newline must be exactly the missing file's line, so each path
    // appears once, and the missing file carries no decoder message.
    EXPECT_EQ(err.substr(end + 1),
              "[ error ] ofImage: load(): couldn't load image from \"" + missing + "\"\n");
}

}  // namespace
