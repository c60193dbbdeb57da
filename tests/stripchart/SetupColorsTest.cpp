/*
 * Checks what ofxStripChart's construction, setup() and setColor() leave behind: default fields, a
 * colour scheme spread to every GUI control, panel sizes that depend on the process-wide control
 * defaults, fonts, and that none of this writes a file. Each test builds its own graph after the
 * fixture has reset those defaults and pointed the data folder at an empty private one. Only the
 * font test installs the repository's assets.
 */
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "StripChartFixture.h"

namespace {

using SetupAndColors = StripChartFixture;

// One input to setColor() and the background colour it should produce.
struct ColorCase {
    ofColor given;
    ofColor background;
};

TEST_F(SetupAndColors, SetColorDerivesBackgroundAndFill) {
    // The background is the RGB inverse of the given colour at a fixed alpha of 160, whatever the
    // given alpha: (10, 200, 30, 80) gives (245, 55, 225, 160).
    const ColorCase cases[] = {
        {ofColor(0, 0, 0, 255), ofColor(255, 255, 255, 160)},
        {ofColor(255, 255, 255, 255), ofColor(0, 0, 0, 160)},
        {ofColor(10, 200, 30, 80), ofColor(245, 55, 225, 160)},
    };
    ofxStripChart graph;
    graph.setup(0, 0, 500, 250);
    for (const ColorCase& c : cases) {
        graph.setColor(c.given);
        EXPECT_EQ(graph.colors[0], c.given);
        EXPECT_EQ(graph.mainColor, c.given);
        EXPECT_EQ(graph.backgroundColor, c.background);
        EXPECT_EQ(graph.fillColor, ofColor(127, 127, 127, 160));

        // Every control of the graph, and its panel, must take the text, background and fill
        // colours.
        for (const ofxBaseGui* control : std::initializer_list<const ofxBaseGui*>{
                 &graph.bufSizeSlider, &graph.saveCsvButton, &graph.clearButton, &graph.pauseToggle,
                 &graph.noDrawToggle, &graph.gui}) {
            EXPECT_EQ(control->getTextColor(), c.given);
            EXPECT_EQ(control->getBackgroundColor(), c.background);
            EXPECT_EQ(control->getFillColor(), graph.fillColor);
        }
        EXPECT_EQ(graph.gui.getHeaderBackgroundColor(), c.background);
        EXPECT_EQ(graph.gui.getBorderColor(), ofColor(120, 100)) << "the border keeps its default";
    }
}

TEST_F(SetupAndColors, PaletteHasTenEntriesWithSevenAndNineEqual) {
    ofxStripChart graph;
    // Two calls on a graph that was never set up: only the first entry follows the latest colour,
    // and the second call leaves the list at ten entries instead of adding another palette.
    graph.setColor(ofColor(1, 2, 3, 4));
    graph.setColor(ofColor(9, 8, 7, 6));

    const std::vector<ofColor> palette = {ofColor(9, 8, 7, 6),         ofColor(172, 216, 230, 255),
                                          ofColor(255, 182, 193, 255), ofColor(144, 237, 144, 255),
                                          ofColor(255, 160, 121, 255), ofColor(255, 255, 223, 255),
                                          ofColor(31, 177, 170, 255),  ofColor(211, 211, 211, 255),
                                          ofColor(249, 249, 209, 255), ofColor(211, 211, 211, 255)};
    EXPECT_EQ(graph.colors, palette);
}

TEST_F(SetupAndColors, ConstructionLeavesZerosAndSetsNothingUp) {
    const ofxStripChart graph;
    EXPECT_EQ(graph.maxLengthOfData, 0);
    EXPECT_EQ(graph.xScale, 0);
    EXPECT_EQ(graph.minHeight, 0);
    EXPECT_EQ(graph.minWidth, 0);
    EXPECT_EQ(graph.maxValue, 0);
    EXPECT_EQ(graph.minValue, 0);
    EXPECT_EQ(graph.graphRect, ofRectangle(0, 0, 0, 0));
    EXPECT_EQ(graph.mainColor, ofColor::white);
    EXPECT_TRUE(graph.colors.empty());
    EXPECT_TRUE(graph.labels.empty());
    EXPECT_TRUE(graph.name.empty());
    EXPECT_FALSE(graph.bGrabbed || graph.bMoving || graph.bExpanding || graph.bPrevMousePressed);
    EXPECT_EQ(graph.gui.getNumControls(), 0u);
}

TEST_F(SetupAndColors, SetupStartsFromKnownDefaults) {
    ofxStripChart graph;
    // A negative width and a zero height show that setup() accepts sizes as given.
    graph.setup(12, 34, -5, 0);

    EXPECT_EQ(graph.graphRect, ofRectangle(12, 34, -5, 0)) << "sizes are stored unchecked";
    EXPECT_EQ(graph.maxLengthOfData, 128);
    EXPECT_EQ(graph.xScale, 1.0f);
    // The extremes start at opposite sentinels, so the first add replaces both with its value.
    EXPECT_EQ(graph.maxValue, -100000.0f);
    EXPECT_EQ(graph.minValue, 100000.0f);
    EXPECT_EQ(graph.name, "noname");
    EXPECT_EQ(graph.labels, std::vector<std::string>{""});
    EXPECT_TRUE(graph.data.empty());
    EXPECT_EQ(static_cast<int>(graph.bufSizeSlider), 128);
    EXPECT_FALSE(graph.pauseToggle);
    EXPECT_FALSE(graph.noDrawToggle);
    EXPECT_EQ(graph.colors[0], ofColor::white);
    EXPECT_EQ(graph.backgroundColor, ofColor(0, 0, 0, 160));
    EXPECT_FALSE(graph.nameFont.isLoaded()) << "no data files here, and set-up still completes";
    EXPECT_EQ(graph.gui.getPosition(), ofVec3f(10, 10, 0)) << "until the first draw pins it";
}

// The first graph's panel keeps the toolkit's 18-pixel header; the graph then shrinks the
// process-wide defaults, so later graphs and the application's own panel are smaller.
TEST_F(SetupAndColors, FirstGraphPanelIsTallerThanLaterOnes) {
    ofxStripChart first;
    ofxStripChart second;
    first.setup(0, 0, 500, 250);
    second.setup(0, 0, 500, 250);

    // The first panel is 104 high and the second 102; the 2-pixel gap is the header shrinking from
    // 18 to 16, and each graph's minimum height is its panel height plus 20.
    EXPECT_EQ(first.gui.getWidth(), 100);
    EXPECT_EQ(first.gui.getHeight(), 104);
    EXPECT_EQ(first.minHeight, 124);
    EXPECT_EQ(first.minWidth, 200);
    EXPECT_EQ(second.gui.getWidth(), 100);
    EXPECT_EQ(second.gui.getHeight(), 102);
    EXPECT_EQ(second.minHeight, 122);
    EXPECT_EQ(second.minWidth, 200);
    EXPECT_EQ(second.bufSizeSlider.getWidth(), 100);
    EXPECT_EQ(second.bufSizeSlider.getHeight(), 16);

    ofxPanel appPanel;
    ofxSlider<float> slider;
    appPanel.setup("settings", "settings.xml", 10, 10);
    appPanel.add(slider.setup("Threshold", 5, 0, 10));
    EXPECT_EQ(appPanel.getWidth(), 100);
    // Set up after the graphs, the application's panel inherits the 16-pixel height: header and
    // slider of 16 each, each followed by 1.
    EXPECT_EQ(appPanel.getHeight(), 16 + 1 + 16 + 1);
    EXPECT_EQ(slider.getWidth(), 100);
    EXPECT_EQ(slider.getHeight(), 16);
}

// The title in 12-point type, the readout and labels in 9-point, at the default resolution.
TEST_F(SetupAndColors, FontsAreTwelveAndNinePoints) {
    installAssets();
    ofxStripChart graph;
    graph.setup(0, 0, 500, 250);
    const struct {
        const ofTrueTypeFont& font;
        int points;
    } fonts[] = {{graph.nameFont, 12}, {graph.labelFont, 9}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.points);
        ofTrueTypeFont expected;
        // Loads the same file with the parameters the graph is expected to use (antialiased, full
        // character set, no contours, simplify 0.3, 96 dpi); equal line heights and bounding boxes
        // of one string stand for equal fonts.
        ASSERT_TRUE(expected.load("ofxStripChart/font.ttf", f.points, true, true, false, 0.3f, 96));
        EXPECT_EQ(f.font.getLineHeight(), expected.getLineHeight());
        EXPECT_EQ(f.font.getStringBoundingBox("data size[0]: 512", 0, 0),
                  expected.getStringBoundingBox("data size[0]: 512", 0, 0));
    }
}

TEST_F(SetupAndColors, SettingUpAndDestroyingWriteNoFile) {
    {
        ofxStripChart graph;
        // Setting up by name and adding a sample, then destroying the graph at the closing brace,
        // must leave the ofxStripChart folder empty and create no settings.xml.
        graph.setup("Sound Volume");
        graph.add(1.0f);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dataRoot / "ofxStripChart"));
    EXPECT_FALSE(std::filesystem::exists(dataRoot / "settings.xml"));
}

}  // namespace
