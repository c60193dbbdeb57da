// The drawing state rules, seen through the recording renderer.
#include <gtest/gtest.h>

#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofRecordingRenderer.h"
#include "ofTrueTypeFont.h"

namespace {

// Each test installs its own recording renderer as the current one, so the global drawing calls
// append commands to rec.commands. TearDown clears it again because rec is destroyed with the
// fixture.
class DrawingStateTest : public ::testing::Test {
protected:
    void SetUp() override { ofSetCurrentRenderer(&rec); }
    void TearDown() override { ofSetCurrentRenderer(nullptr); }

    // Only valid after at least one command has been recorded; back() on an empty vector is
    // undefined.
    const ofDrawCommand& last() const { return rec.commands.back(); }

    ofRecordingRenderer rec;
};

TEST_F(DrawingStateTest, StartsOpaqueWhiteFilledOnePixel) {
    ofDrawRectangle(0, 0, 1, 1);
    EXPECT_EQ(last().style.color, ofColor(255, 255, 255, 255));
    EXPECT_TRUE(last().style.bFill);
    EXPECT_EQ(last().style.lineWidth, 1);
    EXPECT_EQ(last().style.polyMode, OF_POLY_WINDING_ODD);
}

TEST_F(DrawingStateTest, ColourFormsSetAllFourChannels) {
    struct Case {
        void (*set)();
        ofColor expected;
    } cases[] = {
        {[] { ofSetColor(255); }, ofColor(255, 255, 255, 255)},
        {[] { ofSetColor(0); }, ofColor(0, 0, 0, 255)},
        {[] { ofSetColor(10, 20, 30); }, ofColor(10, 20, 30, 255)},
        {[] { ofSetColor(0, 0, 0, 128); }, ofColor(0, 0, 0, 128)},
        {[] { ofSetColor(ofColor(1, 2, 3, 4)); }, ofColor(1, 2, 3, 4)},
        // Out of range: held at the ends rather than wrapped.
        {[] { ofSetColor(300, -5, 256, 1000); }, ofColor(255, 0, 255, 255)},
    };
    // Each case starts from (9, 9, 9, 9), so a form that left a channel alone would show a 9. For
    // example, ofSetColor(10, 20, 30) must still give alpha 255.
    for (const Case& c : cases) {
        ofSetColor(9, 9, 9, 9);
        c.set();
        ofDrawLine(0, 0, 1, 1);
        EXPECT_EQ(last().style.color, c.expected);
    }
}

TEST_F(DrawingStateTest, ColourAndFillPersistAcrossCallsAndFrames) {
    ofSetColor(0, 0, 0, 200);
    ofNoFill();
    ofDrawRectangle(0, 0, 10, 10);
    ofDrawCircle(5, 5, 3);
    // A new frame: the loop clears the window but resets no drawing state.
    ofClear(200, 255);
    ofDrawRectangle(ofRectangle(1, 2, 3, 4));
    // The loop covers every recorded command, including the clear, so the clear must also carry
    // the current style and not its own colour.
    for (const ofDrawCommand& c : rec.commands) {
        EXPECT_EQ(c.style.color, ofColor(0, 0, 0, 200));
        EXPECT_FALSE(c.style.bFill);
    }
    ofFill();
    ofDrawCircle(5, 5, 3);
    EXPECT_TRUE(last().style.bFill);
    EXPECT_EQ(last().style.color, ofColor(0, 0, 0, 200));
}

TEST_F(DrawingStateTest, ShapeIsOnePolylineInTheStateAtEndShape) {
    ofSetColor(255, 0, 0);
    ofBeginShape();
    ofVertex(0, 1);
    ofVertex(2, 3);
    // Drawn at once, before the shape, in the state of its own call.
    ofDrawCircle(2, 3, 8);
    ofSetColor(0, 0, 255);
    ofNoFill();
    ofVertex(4, 5);
    ofEndShape(false);

    // Vertices record nothing by themselves: only the circle, at its own call, and the polyline,
    // at ofEndShape.
    ASSERT_EQ(rec.commands.size(), 2u);
    EXPECT_EQ(rec.commands[0].kind, ofDrawCommand::Circle);
    EXPECT_EQ(rec.commands[0].style.color, ofColor(255, 0, 0));
    EXPECT_TRUE(rec.commands[0].style.bFill);
    const ofDrawCommand& shape = rec.commands[1];
    EXPECT_EQ(shape.kind, ofDrawCommand::Polyline);
    EXPECT_EQ(shape.points, (std::vector<ofVec2f>{{0, 1}, {2, 3}, {4, 5}}));
    EXPECT_FALSE(shape.closed);
    // The shape takes the blue colour and no-fill set after the circle, because its style is read
    // at ofEndShape.
    EXPECT_EQ(shape.style.color, ofColor(0, 0, 255));
    EXPECT_FALSE(shape.style.bFill);
}

TEST_F(DrawingStateTest, EachShapeStartsEmpty) {
    ofBeginShape();
    ofVertex(1, 1);
    ofEndShape(true);
    ofBeginShape();
    ofVertex(2, 2);
    ofEndShape();
    // The second shape holds only (2, 2), so the vertex of the first shape is not carried over.
    EXPECT_TRUE(rec.commands[0].closed);
    EXPECT_EQ(rec.commands[1].points, (std::vector<ofVec2f>{{2, 2}}));
}

TEST_F(DrawingStateTest, ClearTakesBrightnessAndAlpha) {
    ofClear(0, 0);
    // Brightness 0 with alpha 0 clears to fully transparent black.
    EXPECT_EQ(last().clearColor, ofColor(0, 0, 0, 0));
    ofClear(200);
    // With no alpha given, the alpha is 255.
    EXPECT_EQ(last().clearColor, ofColor(200, 200, 200, 255));
}

TEST_F(DrawingStateTest, OffScreenImageRestoresTheWholeStyle) {
    ofFbo image;
    image.allocate(256, 256, GL_RGBA, 0);
    ofSetColor(0, 0, 0, 77);
    ofFill();
    ofSetLineWidth(3);
    const ofStyle before = ofGetStyle();

    image.begin();
    EXPECT_EQ(ofGetStyle(), before) << "begin keeps the style for drawing inside";
    ofClear(0, 0);
    ofNoFill();
    ofSetColor(255);
    ofSetLineWidth(1);
    ofBeginShape();
    ofVertex(0, 256);
    ofEndShape(false);
    image.end();

    // end brings back the style from before begin, undoing the no-fill, white colour and width 1
    // set inside.
    EXPECT_EQ(ofGetStyle(), before);
    image.draw(20, 20, 984, 200);
    const ofDrawCommand& drawn = last();
    EXPECT_EQ(drawn.kind, ofDrawCommand::Fbo);
    EXPECT_EQ(drawn.rect, ofRectangle(20, 20, 984, 200));
    EXPECT_EQ(drawn.style.color, ofColor(0, 0, 0, 77));
    // The order is BeginFbo sized to the allocation, the clear, the polyline, EndFbo, and then the
    // Fbo draw.
    EXPECT_EQ(rec.commands.front().kind, ofDrawCommand::BeginFbo);
    EXPECT_EQ(rec.commands.front().rect, ofRectangle(0, 0, 256, 256));
    EXPECT_EQ(rec.commands[3].kind, ofDrawCommand::EndFbo);
    // The polyline inside the image was recorded in the white set there, not in the outer colour.
    EXPECT_EQ(rec.commands[2].style.color, ofColor(255, 255, 255, 255));
}

TEST_F(DrawingStateTest, UnallocatedOffScreenImageDrawsNothing) {
    ofFbo image;
    image.draw(0, 0, 10, 10);
    image.begin();
    image.end();
    // Without allocation, neither draw nor begin and end record any command.
    EXPECT_TRUE(rec.commands.empty());
    EXPECT_FALSE(image.isAllocated());
}

// A program draws its texts and icons in every frame: a font or an image that did not load is
// said once in the process, not once a draw (60 lines a second for each text).
TEST_F(DrawingStateTest, UnloadedFontsAndImagesDrawNothingAndSaySoOnce) {
    ofTrueTypeFont title, label;
    EXPECT_FALSE(title.load("no/such/font.ttf", 12));
    EXPECT_FALSE(label.load("no/such/font.ttf", 9));
    ofImage moveIcon, expandIcon;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 3; ++frame) {
        title.drawString("Sound Volume", 10, 10);
        label.drawString("", 10, 10);
        moveIcon.draw(5, 5);
        expandIcon.draw(5, 5);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    // Six drawString calls on two unloaded fonts, including one with empty text, give at most this
    // one error line.
    EXPECT_TRUE(err.empty() ||
                err == "[ error ] ofTrueTypeFont: drawString(): font not allocated\n")
        << err;
    // Likewise six draws of two unloaded images give at most one warning line, on stdout.
    EXPECT_TRUE(out.empty() || out == "[warning] ofImage: draw(): image not allocated\n") << out;
    // Nothing reaches the renderer from an unloaded font or image.
    EXPECT_TRUE(rec.commands.empty());
}

}  // namespace
