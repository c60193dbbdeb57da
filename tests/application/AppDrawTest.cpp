/*
 * Drives the set-up application frame by frame through the fixture and inspects what the recording
 * renderer kept from the last draw: the result word, the spectrum image, and the graph and panel
 * titles with their order. A decision is forced by feeding an onset, one collected frame and an
 * end through setAnalysis, and the word's alpha is then followed down to zero. Other tests press
 * keys, read the settings panel and graphs directly, and click the panel's load and save icons
 * through the toolkit's mouse notification.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "ofAppRunner.h"
#include "ofEvents.h"

namespace {

class AppDrawing : public AppTest {
protected:
    // The result word of the last frame: the text drawn with the application's own font.
    const ofDrawCommand* word() const {
        // Searches only the last frame's commands, since frame() clears them before each draw;
        // null when the word was not drawn.
        for (const ofDrawCommand& c : renderer.commands) {
            if (c.kind == ofDrawCommand::Text && c.target == &app->font) return &c;
        }
        return nullptr;
    }
    // The first image command is taken as the spectrum; when there is none the test fails and a
    // default command comes back, so callers can still read its fields.
    const ofDrawCommand& spectrum() const {
        for (const ofDrawCommand& c : renderer.commands) {
            if (c.kind == ofDrawCommand::Fbo) return c;
        }
        ADD_FAILURE() << "no spectrum image drawn";
        static ofDrawCommand none;
        return none;
    }
    // A full click: a press, then a release, both at the rectangle's centre; for a 16 by 16 icon
    // at (10, 10) that point is (18, 18).
    static void clickIcon(const ofRectangle& icon) {
        for (ofMouseEventArgs::Type type :
             {ofMouseEventArgs::Pressed, ofMouseEventArgs::Released}) {
            ofMouseEventArgs args{type, icon.x + icon.width / 2, icon.y + icon.height / 2, 0};
            ofNotifyMouseEvent(args);
        }
    }
    // A decision "Tap" in the update of the next frame.
    void decideInNextFrame() {
        // Volume 6 is above the default threshold 5, so this is the onset frame.
        setAnalysis(6, 0, 0);
        frame();
        // One collected frame, low 50 over high 1: a quotient of 50, above 10, so the end gives a
        // Tap.
        setAnalysis(6, 50, 1);
        frame();
        // Volume 1 is below the threshold, so this frame's update ends the gesture and decides.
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
    // The decision frame draws alpha 254, and each later frame draws one less.
    EXPECT_EQ(word()->style.color, ofColor(0, 0, 0, 254));
    setAnalysis(0, 0, 0);
    // After 253 more frames, 254 - 253 leaves alpha 1.
    for (int n = 1; n <= 253; n++) frame();
    EXPECT_EQ(word()->style.color.a, 1);
    frame();
    EXPECT_EQ(word()->style.color.a, 0);
    // The fade stays at 0 from here on, in both the stored alpha and the drawn colour.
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
    // The frame after the decision draws the spectrum in the colour the word left behind: black at
    // alpha 254.
    frame();
    EXPECT_EQ(spectrum().style.color, ofColor(0, 0, 0, 254));
    // Margins of 20 on each side: 1024 - 40 = 984 wide, and 200 high.
    EXPECT_EQ(spectrum().rect, ofRectangle(20, 20, 1024 - 40, 200));
}

TEST_F(AppDrawing, WordAnchorAndSpectrumFollowTheWindowSize) {
    decideInNextFrame();
    // Odd sizes make the truncation of the halving visible.
    ofSetWindowShape(801, 601);
    frame();
    ASSERT_NE(word(), nullptr);
    // Left end and baseline at the centre, halves truncated: the word is not centred.
    EXPECT_EQ(word()->points[0], ofVec2f(400, 300));
    // The width follows the window: 801 - 40 = 761.
    EXPECT_EQ(spectrum().rect, ofRectangle(20, 20, 761, 200));
}

TEST_F(AppDrawing, SpaceFlipsEachGraphsPauseOnItsOwn) {
    // The volume graph starts paused and the others do not, so one shared toggle could not produce
    // the mixed result below.
    app->volumeGraph.pauseToggle = true;
    app->keyPressed(' ');
    EXPECT_FALSE(app->volumeGraph.pauseToggle);
    EXPECT_TRUE(app->lowBandGraph.pauseToggle);
    EXPECT_TRUE(app->highBandGraph.pauseToggle);

    // Escape, 'p' and Enter leave the pauses checked here as they were.
    for (int key : {27, int('p'), 13}) app->keyPressed(key);
    EXPECT_FALSE(app->volumeGraph.pauseToggle);
    EXPECT_TRUE(app->lowBandGraph.pauseToggle);
}

TEST_F(AppDrawing, SettingsPanelTakesTheGraphsDefaultSize) {
    EXPECT_EQ(app->gui.getName(), "settings");
    EXPECT_EQ(app->gui.getPosition(), ofVec3f(10, 10, 0));
    EXPECT_EQ(app->gui.getWidth(), 100);
    // Two rows of 16, each followed by 1.
    EXPECT_EQ(app->gui.getHeight(), 16 + 1 + 16 + 1);
    EXPECT_EQ(app->threshold.getName(), "Threshold");
    EXPECT_EQ(app->threshold.get(), 5);
    EXPECT_EQ(app->threshold.getMin(), 0);
    EXPECT_EQ(app->threshold.getMax(), 10);
    EXPECT_FALSE(app->bGestureActive);
    EXPECT_EQ(app->resultText, "");
}

// Set up in this order, so the volume graph alone keeps the toolkit's taller panel header.
TEST_F(AppDrawing, GraphsAreNamedBlackAndKeep512Samples) {
    const ofxStripChart* graphs[] = {&app->volumeGraph, &app->lowBandGraph, &app->highBandGraph};
    const char* names[] = {"Sound Volume", "Power Spectrum 100 to 1000[Hz]",
                           "Power Spectrum 3000 to 8000[Hz]"};
    // Only the volume graph's panel is 2 taller: 104 against 102.
    const float panelHeights[] = {104, 102, 102};
    for (int i = 0; i < 3; i++) {
        // Names the graph in any failure message.
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(graphs[i]->name, names[i]);
        EXPECT_EQ(graphs[i]->mainColor, ofColor(0, 0, 0, 255));
        EXPECT_EQ(graphs[i]->maxLengthOfData, 512);
        EXPECT_EQ(graphs[i]->gui.getHeight(), panelHeights[i]);
    }
}

// A frame draws, back to front: the spectrum, the three graphs in order, the panel, the word.
TEST_F(AppDrawing, FrameDrawsSpectrumGraphsPanelThenWord) {
    setAnalysis(0, 0, 0);
    frame();
    const std::vector<std::string> titles = {"Sound Volume", "Power Spectrum 100 to 1000[Hz]",
                                             "Power Spectrum 3000 to 8000[Hz]", "settings"};
    std::vector<std::string> drawn;
    // Keeps only the title texts, in drawing order, so the comparison checks both that they appear
    // and their sequence.
    for (const ofDrawCommand& c : renderer.commands) {
        if (c.kind == ofDrawCommand::Text &&
            std::find(titles.begin(), titles.end(), c.text) != titles.end()) {
            drawn.push_back(c.text);
        }
    }
    EXPECT_EQ(renderer.commands.front().kind, ofDrawCommand::Fbo);
    EXPECT_EQ(drawn, titles);
    // The word comes last, so it is drawn on top of everything else.
    EXPECT_EQ(renderer.commands.back().target, &app->font);
}

TEST_F(AppDrawing, ResultWordIs48PointsAtTheDefaultResolution) {
    ofTrueTypeFont expected;
    // A reference load of the same file at 48 points; equal line height and bounding box show the
    // application's font matches it.
    ASSERT_TRUE(expected.load("ofxStripChart/font.ttf", 48, true, true, false, 0.3f, 96));
    EXPECT_EQ(app->font.getLineHeight(), expected.getLineHeight());
    EXPECT_EQ(app->font.getStringBoundingBox("Swipe", 0, 0),
              expected.getStringBoundingBox("Swipe", 0, 0));
}

// The application's panel reads "settings.xml" only on its load icon and writes it only on its
// save icon, as the group "settings".
TEST_F(AppDrawing, SettingsFileIsUsedOnlyThroughThePanelsIcons) {
    TestDataFolder::write(data->file("settings.xml"),
                          "<settings><Threshold>0.5</Threshold></settings>");
    // A new application made after the file exists, so its set-up had the chance to read it.
    app.reset(new ofApp());
    ::testing::internal::CaptureStderr();
    app->setup();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(app->threshold.get(), 5) << "start-up does not read the file";

    setAnalysis(0, 0, 0);
    // One frame draws the panel before its icons are clicked.
    frame();
    clickIcon(app->gui.getLoadIconShape());
    EXPECT_EQ(app->threshold.get(), 0.5f);

    clickIcon(app->gui.getSaveIconShape());
    // Saving writes the loaded 0.5 back in XML form, with a declaration and tab indentation.
    EXPECT_EQ(TestDataFolder::read(data->file("settings.xml")),
              "<?xml version=\"1.0\"?>\n<settings>\n\t<Threshold>0.5</Threshold>\n</settings>\n");
}

}  // namespace
