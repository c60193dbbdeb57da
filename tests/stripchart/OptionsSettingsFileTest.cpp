#include <string>
#include <vector>

#include "StripChartFixture.h"
#include "ofxGui.h"

namespace {

const std::string listing1 =
    "<?xml version=\"1.0\"?>\n<settings>\n\t<Threshold>5</Threshold>\n</settings>\n";
const std::string listing2 = listing1 +
                             "<Options>\n\t<BufSize>512</BufSize>\n\t<Pause>0</Pause>\n"
                             "\t<No_draw>0</No_draw>\n</Options>\n";

// The application's "settings" panel and two graphs as the program sets them up, each graph
// with its limit at 512 and its "Options" panel pinned to its own top-right corner.
class OptionsSettingsFile : public StripChartFixture {
protected:
    void SetUp() override {
        StripChartFixture::SetUp();
        installAssets();
        graphA.setup(0, 300, 500, 250);
        graphB.setup(520, 300, 500, 250);
        for (ofxStripChart* graph : {&graphA, &graphB}) {
            graph->setColor(ofColor::black);
            graph->setBufSize(512);
        }
        app.setup("settings", "settings.xml", 10, 10);
        app.add(threshold.set("Threshold", 5, 0, 10));
        drawAll();
    }

    // Each graph draws its panel only while the pointer is inside it; a panel takes presses
    // when it was drawn in this frame or the one before.
    void drawAll() {
        setMouse(100, 400, false);
        graphA.draw();
        setMouse(600, 400, false);
        graphB.draw();
        app.draw();
    }

    static void clickIcon(const ofRectangle& icon) {
        const float x = icon.x + icon.width / 2;
        const float y = icon.y + icon.height / 2;
        ofMouseEventArgs press{ofMouseEventArgs::Pressed, x, y, 0};
        ofNotifyMouseEvent(press);
        ofMouseEventArgs release{ofMouseEventArgs::Released, x, y, 0};
        ofNotifyMouseEvent(release);
    }
    void clickSave(ofxPanel& panel) {
        drawAll();
        clickIcon(panel.getSaveIconShape());
    }
    void clickLoad(ofxPanel& panel) {
        drawAll();
        clickIcon(panel.getLoadIconShape());
    }

    std::string settingsFile() const { return readFile(dataRoot / "settings.xml"); }

    ofxStripChart graphA;
    ofxStripChart graphB;
    ofxPanel app;
    ofParameter<float> threshold;
};

}  // namespace

TEST_F(OptionsSettingsFile, SaveIconsWriteTheListings) {
    clickSave(app);
    EXPECT_EQ(settingsFile(), listing1);
    clickSave(graphA.gui);
    EXPECT_EQ(settingsFile(), listing2);
    EXPECT_EQ(settingsFile().size(), 156u);

    clickSave(graphB.gui);
    clickSave(app);
    EXPECT_EQ(settingsFile(), listing2) << "saves in another order change nothing";
}

TEST_F(OptionsSettingsFile, GraphSavedFirstComesFirst) {
    clickSave(graphB.gui);
    clickSave(app);
    EXPECT_EQ(settingsFile(),
              "<?xml version=\"1.0\"?>\n<Options>\n\t<BufSize>512</BufSize>\n\t<Pause>0</Pause>\n"
              "\t<No_draw>0</No_draw>\n</Options>\n<settings>\n\t<Threshold>5</Threshold>\n"
              "</settings>\n");
}

// One shared group: what graph A saved, graph B loads, and the limit follows at once.
TEST_F(OptionsSettingsFile, LoadIconReadsIntoThatGraphOnly) {
    graphA.pauseToggle = true;
    graphA.setBufSize(200);
    clickSave(graphA.gui);
    graphA.pauseToggle = false;

    clickLoad(graphB.gui);
    EXPECT_TRUE(graphB.pauseToggle);
    EXPECT_FALSE(graphB.noDrawToggle);
    EXPECT_EQ(static_cast<int>(graphB.bufSizeSlider), 200);
    EXPECT_EQ(graphB.maxLengthOfData, 200);
    EXPECT_FALSE(graphA.pauseToggle) << "only the panel whose icon was pressed loads";
    EXPECT_EQ(graphA.maxLengthOfData, 200);

    writeFile(dataRoot / "settings.xml",
              "<Options><BufSize>0x40</BufSize><No_draw>yes</No_draw></Options>");
    clickLoad(graphA.gui);
    EXPECT_EQ(graphA.maxLengthOfData, 64);
    EXPECT_TRUE(graphA.noDrawToggle);
    EXPECT_FALSE(graphA.pauseToggle) << "a missing element leaves its value";
}
