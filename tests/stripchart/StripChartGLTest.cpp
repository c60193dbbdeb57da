#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "GLTestWindow.h"
#include "TestDataFolder.h"
#include "ofEvents.h"
#include "ofxStripChart.h"

namespace {

bool isReddish(const ofColor& c) { return c.r > 180 && c.g < 120 && c.b < 120; }

int countPixels(const GLTestWindow& window, const ofRectangle& area,
                bool (*match)(const ofColor&)) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < area.y + area.height; ++y) {
        for (int x = static_cast<int>(area.x); x < area.x + area.width; ++x) {
            count += match(window.pixel(x, y));
        }
    }
    return count;
}

// A hovered graph fed one and a half periods of a sine, every 64th sample marked, drawn in the
// program's colours on the program's background.
TEST(StripChartGl, HoveredSineGraph) {
    GLTestWindow window(760, 420);
    ASSERT_TRUE(window.isOpen()) << "needs a display (Xvfb)";
    // A data folder of its own: the program, run from the build tree, keeps its graphs' places
    // in the repository's, and a stored place would move this graph.
    TestDataFolder data;
    data.installGraphAssets();

    auto graph = std::make_unique<ofxStripChart>();
    graph->setup(100, 60, 560, 250);
    graph->setName("Sound Volume");
    graph->setColor(ofColor::black);
    graph->setBufSize(512);
    for (int i = 0; i < 512; ++i) {
        const float phase = static_cast<float>(i) * 3.0f * 3.14159265f / 512;
        graph->add(0.8f * std::sin(phase), i % 64 == 32 ? 1 : 2);
    }
    ofMouseState& mouse = ofGetMouseState();
    mouse.x = 300;
    mouse.y = 200;
    mouse.buttonsDown = 0;
    ofSetFrameNum(1);

    window.startFrame();
    graph->draw();
    window.readBack();
    EXPECT_TRUE(window.savePng(STRIPCHART_SCREENSHOT));

    // Outline: the left edge is dark, the background outside it the program's grey.
    EXPECT_LT(window.pixel(100, 200).r, 100);
    EXPECT_EQ(window.pixel(90, 200), ofColor(200, 200, 200, 255));
    // Red circles around the marked samples (x = 100 + k * 560 / 512 for each marked k).
    EXPECT_GT(countPixels(window, {100, 60, 560, 250}, isReddish), 8 * 20);
    // The panel in the top-right corner, translucent white over grey: lighter than the background.
    const ofColor panel = window.pixel(600, 64);
    EXPECT_GT(panel.r, 200);
}

}  // namespace
