// Real drawing under a display (Xvfb in CI): frames are read back after the multisampled buffer
// has been resolved.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "GLTestWindow.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"

namespace {

// The colour of every pixel after startFrame() clears the frame, as
// ClearedFrameIsLightGreyEverywhere checks. The blending sums below depend on its red, green and
// blue being 200.
const ofColor kBackground(200, 200, 200, 255);
const ofColor kBlack(0, 0, 0, 255);

// Each case gets a new 320 x 240 window and a started frame. The style is then set to opaque
// white, fill on and 1-pixel lines, so no case depends on what an earlier one left in the global
// style.
class GLDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a display there is nothing to test; with one, the window must open.
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need a display (Xvfb)";
        ASSERT_TRUE(window.isOpen());
        window.startFrame();
        ofSetColor(255);
        ofFill();
        ofSetLineWidth(1);
    }

    // The window is built before SetUp runs, so SetUp can only check that it opened.
    GLTestWindow window{320, 240};
};

// Whatever else the window leaves out to save work, it keeps its four samples a pixel.
TEST_F(GLDrawingTest, WindowIsMultisampledFourTimes) {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, 4);
}

TEST_F(GLDrawingTest, ClearedFrameIsLightGreyEverywhere) {
    // pixel() reads the copy that readBack() makes, so every test calls readBack() after drawing
    // and before reading pixels.
    window.readBack();
    // Every seventh pixel each way is checked: 46 columns by 35 rows, or 1610 pixels. The first
    // mismatch stops the test.
    for (int y = 0; y < window.height(); y += 7) {
        for (int x = 0; x < window.width(); x += 7) {
            ASSERT_EQ(window.pixel(x, y), kBackground) << x << "," << y;
        }
    }
}

TEST_F(GLDrawingTest, OnePixelOutlineLandsOnItsPixelsYDown) {
    ofNoFill();
    ofSetColor(0, 0, 0, 255);
    // A 30 x 15 rectangle at (10, 20) puts its edges at x 10 and 10 + 30 = 40 and at y 20 and 20 +
    // 15 = 35. Both ends are included, so the outline is 31 pixels wide and 16 tall.
    ofDrawRectangle(ofRectangle(10, 20, 30, 15));
    window.readBack();
    // Edges at x 10 and 40, y 20 and 35 (corners included); one pixel wide.
    for (int x = 10; x <= 40; ++x) {
        EXPECT_EQ(window.pixel(x, 20), kBlack) << "top " << x;
        EXPECT_EQ(window.pixel(x, 35), kBlack) << "bottom " << x;
        EXPECT_EQ(window.pixel(x, 19), kBackground) << "above " << x;
        EXPECT_EQ(window.pixel(x, 36), kBackground) << "below " << x;
    }
    for (int y = 20; y <= 35; ++y) {
        EXPECT_EQ(window.pixel(10, y), kBlack) << "left " << y;
        EXPECT_EQ(window.pixel(40, y), kBlack) << "right " << y;
        EXPECT_EQ(window.pixel(9, y), kBackground) << "left of " << y;
        EXPECT_EQ(window.pixel(41, y), kBackground) << "right of " << y;
    }
    // The inside, x 11 to 39 and y 21 to 34, must stay untouched, so the outline does not spread
    // inward.
    for (int y = 21; y < 35; ++y) {
        for (int x = 11; x < 40; ++x) ASSERT_EQ(window.pixel(x, y), kBackground) << x << "," << y;
    }
}

TEST_F(GLDrawingTest, OnePixelLinesCoverOneRowAndOneColumn) {
    ofSetColor(0, 0, 0, 255);
    ofDrawLine(30, 60, 130, 60);
    ofDrawLine(200, 30, 200, 130);
    window.readBack();
    // The end pixels are half covered; between them the line is solid and one pixel wide.
    for (int x = 31; x < 130; ++x) {
        EXPECT_EQ(window.pixel(x, 60), kBlack) << x;
        EXPECT_EQ(window.pixel(x, 59), kBackground) << x;
        EXPECT_EQ(window.pixel(x, 61), kBackground) << x;
    }
    for (int y = 31; y < 130; ++y) {
        EXPECT_EQ(window.pixel(200, y), kBlack) << y;
        EXPECT_EQ(window.pixel(199, y), kBackground) << y;
        EXPECT_EQ(window.pixel(201, y), kBackground) << y;
    }
}

TEST_F(GLDrawingTest, StretchedOffScreenImageDarkensExactlyItsLinePixels) {
    ofFbo image;
    image.allocate(64, 16);
    image.begin();
    // Clearing with alpha 0 leaves the image transparent except where the line is drawn, so
    // drawing the image later changes only those pixels.
    ofClear(0, 0);
    ofNoFill();
    ofSetColor(255);
    ofBeginShape();
    ofVertex(2, 3);
    ofVertex(12, 3);
    ofVertex(12, 10);
    // false leaves the shape open, giving a polyline from (2, 3) to (12, 3) to (12, 10) with no
    // closing edge.
    ofEndShape(false);
    image.end();
    EXPECT_EQ(ofGetStyle().color, ofColor(255, 255, 255, 255));
    // ofNoFill() was called inside begin() and end(), so this checks that end() restores the fill
    // style set before begin().
    EXPECT_TRUE(ofGetStyle().bFill) << "end() brings the fill mode back";

    // Four window pixels per image pixel each way; the image's y runs down like the window's.
    ofSetColor(0, 0, 0, 128);
    // The 64 x 16 image is stretched to 256 x 64, covering window x 20 to 275 and y 20 to 83.
    image.draw(20, 20, 256, 64);
    window.readBack();

    // The image pixels the polyline lights: row 3 from column 2 to 11 (10 pixels) and column 12
    // from row 3 to 9 (7 pixels). The end point (12, 10) is not lit.
    auto onLine = [](int ix, int iy) {
        return (iy == 3 && ix >= 2 && ix <= 11) || (ix == 12 && iy >= 3 && iy <= 9);
    };
    int darkened = 0;
    // The scan reaches 10 pixels past the drawn area on every side, so any spill shows up as a
    // pixel that differs from kBackground.
    for (int y = 10; y < 100; ++y) {
        for (int x = 10; x < 290; ++x) {
            const bool inside = x >= 20 && x < 276 && y >= 20 && y < 84;
            const ofColor p = window.pixel(x, y);
            // Dividing by 4 maps a window pixel back to its image pixel; for example, window x 28
            // to 31 all map to image column 2.
            if (inside && onLine((x - 20) / 4, (y - 20) / 4)) {
                ++darkened;
                // 200 * (1 - 128 / 255), black blended at half opacity.
                ASSERT_NEAR(p.r, 100, 1) << x << "," << y;
                ASSERT_EQ(p.r, p.g);
                ASSERT_EQ(p.r, p.b);
                ASSERT_EQ(p.a, 255);
            } else {
                ASSERT_EQ(p, kBackground) << x << "," << y;
            }
        }
    }
    // 17 lit image pixels, each covering 4 x 4 = 16 window pixels, give 272.
    EXPECT_EQ(darkened, (10 + 7) * 16);
}

TEST_F(GLDrawingTest, ImageIsDrawnAtItsSizeMultipliedByTheColour) {
    ofImage icon;
    ASSERT_TRUE(icon.load(std::string(TAPSWIPE_DATA_DIR) + "ofxStripChart/expand.png"));
    const int w = static_cast<int>(icon.getWidth()), h = static_cast<int>(icon.getHeight());
    // An opaque red colour multiplies the image: red keeps the icon's own red, while green and
    // blue become 0 and leave only the grey showing through.
    ofSetColor(255, 0, 0, 255);
    icon.draw(100, 50);
    window.readBack();
    // Running from -1 to w and h takes in a one-pixel ring around the icon that must stay
    // background.
    for (int y = -1; y <= h; ++y) {
        for (int x = -1; x <= w; ++x) {
            const ofColor p = window.pixel(100 + x, 50 + y);
            if (x < 0 || y < 0 || x >= w || y >= h) {
                ASSERT_EQ(p, kBackground) << x << "," << y;
                continue;
            }
            // pixels() is row-major RGBA, 4 bytes a pixel, with the top row first.
            const unsigned char* src = &icon.pixels()[(static_cast<size_t>(y) * w + x) * 4];
            const float a = src[3] / 255.0f;
            // Source red over grey 200, weighted by source alpha. For example, red 255 at alpha
            // 0.5 gives 127.5 + 100 = 227.5, allowed to be off by 1.5.
            EXPECT_NEAR(p.r, src[0] * a + 200 * (1 - a), 1.5) << x << "," << y;
            EXPECT_NEAR(p.g, 200 * (1 - a), 1.5) << x << "," << y;
            EXPECT_NEAR(p.b, 200 * (1 - a), 1.5) << x << "," << y;
        }
    }
}

TEST_F(GLDrawingTest, TextDrawsInsideItsBoundingBox) {
    // The data root is set so that the relative font path below resolves.
    ofSetDataPathRoot(TAPSWIPE_DATA_DIR);
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load("ofxStripChart/font.ttf", 24));
    ofSetColor(0, 0, 0, 255);
    font.drawString("Tap", 50, 100);
    window.readBack();

    const ofRectangle box = font.getStringBoundingBox("Tap", 50, 100);
    int dark = 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const ofColor p = window.pixel(x, y);
            // Any pixel not exactly kBackground counts as ink, including antialiased edges, and it
            // must fall inside the string's bounding box.
            if (p == kBackground) continue;
            ASSERT_TRUE(x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height)
                << "ink outside the box at " << x << "," << y;
            // Pixels with red under 50 are nearly solid ink; more than 100 of them shows that the
            // glyphs were actually filled in.
            if (p.r < 50) ++dark;
        }
    }
    EXPECT_GT(dark, 100);
    // "T" and "a" stand on the baseline; "p" hangs below it.
    EXPECT_LT(box.y, 100 - 15);
    EXPECT_GT(box.y + box.height, 100 + 3);
}

// The program's texts at its three sizes, translucent and opaque, over a translucent box, at
// whole and fractional positions, against a screenshot recorded when every glyph was drawn on
// its own: any change in how text reaches GL must leave every pixel as it was.
TEST_F(GLDrawingTest, TextMatchesItsRecordedScreenshot) {
    ofSetDataPathRoot(TAPSWIPE_DATA_DIR);
    ofTrueTypeFont label, title, result;
    ASSERT_TRUE(label.load("ofxStripChart/font.ttf", 9));
    ASSERT_TRUE(title.load("ofxStripChart/font.ttf", 12));
    ASSERT_TRUE(result.load("ofxStripChart/font.ttf", 48));

    ofSetColor(0, 0, 0, 255);
    title.drawString("Power Spectrum 100 to 1000[Hz]", 10, 20);
    ofSetColor(255, 255, 255, 160);
    // The translucent box is drawn first, so the blue label then blends over it.
    ofDrawRectangle(label.getStringBoundingBox(":12, 0.0345", 10, 40));
    ofSetColor(0, 0, 255, 255);
    label.drawString(":12, 0.0345", 10, 40);
    ofSetColor(0, 0, 0, 255);
    // The fractional position tests sub-pixel placement, as does "Tap" at (100.5, 220.25) further
    // down.
    label.drawString("data size[0]: 512", 10.4f, 55.6f);
    label.drawString("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", 10, 70);
    label.drawString("0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", 10, 85);
    ofSetColor(0, 0, 0, 128);
    result.drawString("Swipe", 10, 150);
    ofSetColor(255, 0, 0, 200);
    result.drawString("WAVY", 150, 150);
    ofSetColor(0, 0, 0, 255);
    result.drawString("Tap", 100.5f, 220.25f);
    window.readBack();
    // The screenshot is saved before the comparison, so a failing run leaves the image behind; the
    // last message names its path.
    EXPECT_TRUE(window.savePng(TEXT_SCREENSHOT));

    ofImage recorded;
    ASSERT_TRUE(recorded.load(TEXT_RECORDED));
    // The sizes must match before the recorded pixels are indexed with the window's width.
    ASSERT_EQ(static_cast<int>(recorded.getWidth()), window.width());
    ASSERT_EQ(static_cast<int>(recorded.getHeight()), window.height());
    int differing = 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const unsigned char* want =
                &recorded.pixels()[(static_cast<size_t>(y) * window.width() + x) * 4];
            const ofColor got = window.pixel(x, y);
            // Only red, green and blue are compared; alpha is ignored.
            if (got.r == want[0] && got.g == want[1] && got.b == want[2]) continue;
            // Only the first five differing pixels are reported; the count keeps going so the
            // final check can give the total.
            if (++differing <= 5) {
                ADD_FAILURE() << "at " << x << "," << y << ": " << int(got.r) << ", " << int(got.g)
                              << ", " << int(got.b) << " instead of " << int(want[0]) << ", "
                              << int(want[1]) << ", " << int(want[2]);
            }
        }
    }
    EXPECT_EQ(differing, 0) << "see " << TEXT_SCREENSHOT;
}

}  // namespace
