#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "ofAppRunner.h"

namespace {

class AppDrawing : public AppTest {
protected:
    // The result word of the last frame: the text drawn with the application's own font.
    const ofDrawCommand* word() const {
        for (const ofDrawCommand& c : renderer.commands) {
            if (c.kind == ofDrawCommand::Text && c.target == &app->font) return &c;
        }
        return nullptr;
    }
    const ofDrawCommand& spectrum() const {
        for (const ofDrawCommand& c : renderer.commands) {
            if (c.kind == ofDrawCommand::Fbo) return c;
        }
        ADD_FAILURE() << "no spectrum image drawn";
        static ofDrawCommand none;
        return none;
    }
    // A decision "Tap" in the update of the next frame.
    void decideInNextFrame() {
        setAnalysis(6, 0, 0);
        frame();
        setAnalysis(6, 50, 1);
        frame();
        setAnalysis(1, 0, 0);
        ::testing::internal::CaptureStdout();
        frame();
        ASSERT_EQ(::testing::internal::GetCapturedStdout(), "Tap!!\n");
    }
};

TEST_F(AppDrawing, WordFadesOverTwoHundredFiftyFiveFrames) {
    setAnalysis(0, 0, 0);
    frame();
    ASSERT_NE(word(), nullptr);
    EXPECT_EQ(word()->style.color, ofColor(0, 0, 0, 0));
    EXPECT_EQ(app->resultAlpha, 0);

    decideInNextFrame();
    EXPECT_EQ(word()->text, "Tap");
    EXPECT_EQ(word()->style.color, ofColor(0, 0, 0, 254));
    setAnalysis(0, 0, 0);
    for (int n = 1; n <= 253; n++) frame();
    EXPECT_EQ(word()->style.color.a, 1);
    frame();
    EXPECT_EQ(word()->style.color.a, 0);
    for (int n = 0; n < 5; n++) frame();
    EXPECT_EQ(app->resultAlpha, 0);
    EXPECT_EQ(word()->style.color.a, 0);
}

TEST_F(AppDrawing, SpectrumIsDrawnInThePreviousFramesColour) {
    setAnalysis(0, 0, 0);
    frame();
    // The very first frame finds the toolkit's initial opaque white.
    EXPECT_EQ(spectrum().style.color, ofColor(255, 255, 255, 255));
    decideInNextFrame();
    frame();
    EXPECT_EQ(spectrum().style.color, ofColor(0, 0, 0, 254));
    EXPECT_EQ(spectrum().rect, ofRectangle(20, 20, 1024 - 40, 200));
}

TEST_F(AppDrawing, WordAnchorAndSpectrumFollowTheWindowSize) {
    decideInNextFrame();
    ofSetWindowShape(801, 601);
    frame();
    ASSERT_NE(word(), nullptr);
    // Left end and baseline at the centre, halves truncated: the word is not centred.
    EXPECT_EQ(word()->points[0], ofVec2f(400, 300));
    EXPECT_EQ(spectrum().rect, ofRectangle(20, 20, 761, 200));
}

TEST_F(AppDrawing, SpaceFlipsEachGraphsPauseOnItsOwn) {
    app->volumeGraph.pauseToggle = true;
    app->keyPressed(' ');
    EXPECT_FALSE(app->volumeGraph.pauseToggle);
    EXPECT_TRUE(app->lowBandGraph.pauseToggle);
    EXPECT_TRUE(app->highBandGraph.pauseToggle);

    for (int key : {27, int('p'), 13}) app->keyPressed(key);
    EXPECT_FALSE(app->volumeGraph.pauseToggle);
    EXPECT_TRUE(app->lowBandGraph.pauseToggle);
}

TEST_F(AppDrawing, SettingsPanelTakesTheGraphsDefaultSize) {
    EXPECT_EQ(app->gui.getWidth(), 100);
    EXPECT_EQ(app->gui.getHeight(), 16 + 1 + 16 + 1);
    EXPECT_EQ(app->threshold.get(), 5);
    EXPECT_FALSE(app->bGestureActive);
    EXPECT_EQ(app->resultText, "");
}

}  // namespace
