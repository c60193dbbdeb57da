// The spectrum image drawn for real under a display (Xvfb in CI) and read back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FakeSoundBackend.h"
#include "GLTestWindow.h"
#include "ofGraphics.h"
#include "ofxSoundProbe.h"

namespace {

const ofColor kBackground(200, 200, 200, 255);
const ofColor kBlack(0, 0, 0, 255);

class SpectrumImageGLTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need a display (Xvfb)";
        ASSERT_TRUE(window.isOpen());
        window.startFrame();
        probe.setup(512);
        for (Spectrum& s : probe.fft.spectrum) {
            s.power = 100;
        }
        probe.update();
    }

    // The first row between y0 and y1 where column x is black (or, for a shrunken image whose
    // line is filtered, clearly darker than the background), or -1.
    int lineRow(int x, int y0, int y1, bool exactBlack = true) const {
        for (int y = y0; y <= y1; ++y) {
            const ofColor c = window.pixel(x, y);
            if (exactBlack ? c == kBlack : c.r < 160) return y;
        }
        return -1;
    }

    GLTestWindow window{600, 300};
    ScopedFakeAudio fake;
    ofxSoundProbe probe;
};

}  // namespace

TEST_F(SpectrumImageGLTest, LineOfPower100LiesAHundredPixelsAboveTheBottom) {
    ofSetColor(0, 0, 0, 255);
    probe.drawSpectrum(10, 10, 256, 256);
    window.readBack();
    for (int x = 20; x < 250; x += 23) {
        const int row = lineRow(x, 10, 266);
        EXPECT_NEAR(row, 10 + 156, 1) << "column " << x;
        EXPECT_EQ(window.pixel(x, 10 + 120), kBackground) << "column " << x;
        EXPECT_EQ(window.pixel(x, 10 + 200), kBackground) << "column " << x;
    }
}

TEST_F(SpectrumImageGLTest, StretchedIntoItsRectangleAndInvisibleAtZeroOpacity) {
    ofSetColor(0, 0, 0, 0);
    probe.drawSpectrum(10, 10, 512, 128);
    window.readBack();
    for (int y = 0; y < window.height(); y += 3) {
        ASSERT_EQ(window.pixel(300, y), kBackground) << y;
    }

    window.startFrame();
    ofSetColor(0, 0, 0, 255);
    probe.drawSpectrum(10, 10, 512, 128);
    window.readBack();
    const int row = lineRow(300, 10, 138, false);
    EXPECT_NEAR(row, 10 + 78, 1);
}
