#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DarkOnLightPanel.h"
#include "GLTestWindow.h"
#include "ofEvents.h"
#include "ofxGui.h"

namespace {

// The lowest or highest red value in the area.
int extremeRed(const GLTestWindow& window, const ofRectangle& area, bool lowest) {
    int extreme = lowest ? 255 : 0;
    for (int y = static_cast<int>(area.y); y < area.y + area.height; ++y) {
        for (int x = static_cast<int>(area.x); x < area.x + area.width; ++x) {
            const int red = window.pixel(x, y).r;
            extreme = lowest ? std::min(extreme, red) : std::max(extreme, red);
        }
    }
    return extreme;
}

}  // namespace

// A panel in black text on translucent white, at 100 x 16, with a slider, a button and two
// toggles; beside it the application's panel in the kit's own colours.
TEST(PanelGl, SliderButtonAndTogglesAt100By16) {
    GLTestWindow window(260, 130);
    ASSERT_TRUE(window.isOpen()) << "needs a display (Xvfb)";
    DarkOnLightPanel options(10, 10);

    ofxPanel settings;
    ofParameter<float> threshold;
    settings.setup("settings", "settings.xml", 140, 10);
    settings.add(threshold.set("Threshold", 5, 0, 10));

    ofSetFrameNum(1);
    window.startFrame();
    options.gui.draw();
    settings.draw();
    window.readBack();
    EXPECT_TRUE(window.savePng(GUI_SCREENSHOT));

    // Translucent white over the grey background: lighter than it; the slider's filled half
    // darker than its empty half.
    EXPECT_GT(window.pixel(70, 11).r, 215);
    EXPECT_LT(window.pixel(12, 28).r + 25, window.pixel(105, 28).r);
    // Black text in every control, white text on the application's panel.
    for (float top : {10.f, 27.f, 44.f, 61.f, 78.f}) {
        EXPECT_LT(extremeRed(window, {14, top + 2, 40, 12}, true), 90) << top;
    }
    EXPECT_GT(extremeRed(window, {144, 29, 40, 12}, false), 200);
    // The first toggle's box is filled, the second's only outlined.
    EXPECT_LT(window.pixel(18, 69).r + 25, window.pixel(18, 86).r);
}
