/*
 * Checks, through a recording renderer, how ofxSoundProbe turns its FFT spectrum into an offscreen
 * 256 x 256 image and how drawSpectrum puts that image on screen. Each update records one
 * frame-buffer pass: begin on the image, clear it, draw one polyline, end. The polyline has one
 * vertex per bin, at x equal to the bin index and y equal to 256 minus that bin's power. Tests
 * either write spectrum powers directly or feed a tone buffer through audioIn, then call update or
 * drawSpectrum and inspect the recorded commands.
 */
#include <gtest/gtest.h>

#include "FakeSoundBackend.h"
#include "ProbeTestSupport.h"
#include "ofGraphics.h"
#include "ofRecordingRenderer.h"
#include "ofxSoundProbe.h"

namespace {

class SpectrumImageTest : public testing::Test {
protected:
    void SetUp() override {
        // The recorder is made current before setup and emptied after it, so each test starts from
        // an empty list that holds only what its own update or drawSpectrum records.
        ofSetCurrentRenderer(&renderer);
        probe.setup(512);
        renderer.commands.clear();
    }
    void TearDown() override { ofSetCurrentRenderer(nullptr); }

    // Copies the recorded commands of one kind, in the order they were recorded.
    std::vector<ofDrawCommand> commandsOf(ofDrawCommand::Kind kind) const {
        std::vector<ofDrawCommand> found;
        for (const ofDrawCommand& c : renderer.commands) {
            if (c.kind == kind) {
                found.push_back(c);
            }
        }
        return found;
    }

    ofRecordingRenderer renderer;
    ScopedFakeAudio fake;  // no devices, no buffers
    ofxSoundProbe probe;
};

}  // namespace

TEST_F(SpectrumImageTest, EachUpdateRedrawsTheImageAsOneWhiteLine) {
    ofSetColor(10, 20, 30, 40);
    ofFill();
    const ofStyle before = ofGetStyle();
    probe.update();

    // Exactly four commands are recorded: begin on the image, clear to transparent black, an open,
    // unfilled, white, one-pixel polyline, and end. The style check afterwards shows that the
    // white colour and fill-off do not leak into the caller's style.
    ASSERT_EQ(renderer.commands.size(), 4u);
    EXPECT_EQ(renderer.commands[0].kind, ofDrawCommand::BeginFbo);
    EXPECT_EQ(renderer.commands[0].rect.width, 256);
    EXPECT_EQ(renderer.commands[0].rect.height, 256);
    const ofDrawCommand& clear = renderer.commands[1];
    EXPECT_EQ(clear.kind, ofDrawCommand::Clear);
    EXPECT_EQ(clear.clearColor, ofColor(0, 0, 0, 0));
    const ofDrawCommand& line = renderer.commands[2];
    ASSERT_EQ(line.kind, ofDrawCommand::Polyline);
    EXPECT_FALSE(line.closed);
    EXPECT_FALSE(line.style.bFill);
    EXPECT_EQ(line.style.color, ofColor(255, 255, 255, 255));
    EXPECT_EQ(line.style.lineWidth, 1);
    EXPECT_EQ(renderer.commands[3].kind, ofDrawCommand::EndFbo);
    EXPECT_EQ(ofGetStyle(), before);

    // No analysis yet: 256 vertices along the bottom edge.
    ASSERT_EQ(line.points.size(), 256u);
    // No analysis has run, so every power is zero and y = 256 - 0 puts each vertex on the image's
    // bottom row.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(line.points[i].x, i);
        EXPECT_EQ(line.points[i].y, 256);
    }

    renderer.commands.clear();
    // A second update again records a single polyline, so each update redraws the whole line once.
    probe.update();
    EXPECT_EQ(commandsOf(ofDrawCommand::Polyline).size(), 1u);
}

TEST_F(SpectrumImageTest, APowerRaisesItsVertexOnePixelPerUnitUnclamped) {
    // y is 256 minus power with no clamp: 100 gives 156, 256 gives the top row 0, 1000 gives -744
    // above the image, and 0.5 keeps the fractional row 255.5.
    probe.fft.spectrum[3].power = 100;
    probe.fft.spectrum[4].power = 256;
    probe.fft.spectrum[5].power = 1000;
    probe.fft.spectrum[6].power = 0.5f;
    probe.update();
    const std::vector<ofDrawCommand> lines = commandsOf(ofDrawCommand::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[3].y, 156);
    EXPECT_EQ(lines[0].points[4].y, 0);
    EXPECT_EQ(lines[0].points[5].y, -744);
    EXPECT_EQ(lines[0].points[6].y, 255.5f);
}

// The image shows the analysis that the same update handed over, not the one before it.
TEST_F(SpectrumImageTest, EachUpdateDrawsTheAnalysisItHandsOver) {
    // Bin 40 runs after bin 10, so a line lagging one update behind would still show the bin 10
    // peak and fail the second pass.
    for (const int bin : {10, 40}) {
        SCOPED_TRACE(testing::Message() << "tone on bin " << bin);
        ofSoundBuffer buffer = monoBuffer(toneBlock(512, bin, 0.1f));
        probe.audioIn(buffer);
        renderer.commands.clear();
        probe.update();

        // This guards that the tone made a real peak, so the vertex check below cannot pass on a
        // flat spectrum.
        ASSERT_GT(probe.fft.spectrum[bin].power, 100.0f);
        const std::vector<ofDrawCommand> lines = commandsOf(ofDrawCommand::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].points.size(), 256u);
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(lines[0].points[i].y, 256.0f - probe.fft.spectrum[i].power) << "bin " << i;
        }
    }
}

TEST_F(SpectrumImageTest, DrawnStretchedInTheCurrentColourSettingNone) {
    probe.update();
    // An update's first command is BeginFbo, and its target identifies the image that drawSpectrum
    // must draw.
    const void* image = renderer.commands.front().target;
    renderer.commands.clear();

    ofSetColor(0, 0, 0, 128);
    const ofStyle before = ofGetStyle();
    probe.drawSpectrum(20, 20, 984, 200);
    // drawSpectrum records a single Fbo draw of that image, stretched to the given rectangle,
    // tinted with the current colour, and leaves the style as it found it.
    ASSERT_EQ(renderer.commands.size(), 1u);
    const ofDrawCommand& draw = renderer.commands[0];
    EXPECT_EQ(draw.kind, ofDrawCommand::Fbo);
    EXPECT_EQ(draw.target, image);
    EXPECT_EQ(draw.rect, ofRectangle(20, 20, 984, 200));
    EXPECT_EQ(draw.style.color, ofColor(0, 0, 0, 128));
    EXPECT_EQ(ofGetStyle(), before);
}

// This test uses no fixture, so setup is never called, and drawSpectrum records nothing at all.
TEST(SpectrumImage, NothingIsDrawnBeforeSetup) {
    ofRecordingRenderer renderer;
    ofSetCurrentRenderer(&renderer);
    ofxSoundProbe probe;
    probe.drawSpectrum(0, 0, 100, 100);
    EXPECT_TRUE(renderer.commands.empty());
    ofSetCurrentRenderer(nullptr);
}
