#include <vector>

#include "GuiFixture.h"
#include "OptionsPanel.h"
#include "ofxGui.h"

namespace {

const std::string listing1 =
    "<?xml version=\"1.0\"?>\n<settings>\n\t<Threshold>5</Threshold>\n</settings>\n";
const std::string listing2 = listing1 +
                             "<Options>\n\t<BufSize>512</BufSize>\n\t<Pause>0</Pause>\n"
                             "\t<No_draw>0</No_draw>\n</Options>\n";

}  // namespace

// The application's panel and two graphs' options panels, as the program builds them.
class PanelSettingsFile : public GuiFixture {
protected:
    PanelSettingsFile() {
        graphA.bufSize = 512;
        graphB.bufSize = 512;
        app.setup("settings", "settings.xml", 10, 10);
        app.add(threshold.set("Threshold", 5, 0, 10));
        threshold.addListener(this, &PanelSettingsFile::onThreshold);
        ofSetFrameNum(1);
        for (ofxPanel* panel : {&app, &graphA.gui, &graphB.gui}) panel->draw();
    }

    void onThreshold(float& value) { thresholdValues.push_back(value); }

    // The panels lie on top of each other: the one clicked is moved out of the way first.
    static void clickIcon(ofxPanel& panel, bool save, int button) {
        panel.setPosition(600, 600);
        const ofRectangle icon = save ? panel.getSaveIconShape() : panel.getLoadIconShape();
        click(icon.x + icon.width / 2, icon.y + icon.height / 2, button);
        panel.setPosition(10, 10);
    }
    static void clickSave(ofxPanel& panel, int button = 0) { clickIcon(panel, true, button); }
    static void clickLoad(ofxPanel& panel, int button = 0) { clickIcon(panel, false, button); }

    OptionsPanel graphA;
    OptionsPanel graphB;
    ofxPanel app;
    ofParameter<float> threshold;
    std::vector<float> thresholdValues;
};

TEST_F(PanelSettingsFile, SaveIconsWriteTheListings) {
    clickSave(app);
    EXPECT_EQ(readDataFile("settings.xml"), listing1);
    clickSave(graphA.gui, 1);
    EXPECT_EQ(readDataFile("settings.xml"), listing2);
    EXPECT_EQ(readDataFile("settings.xml").size(), 156u);
    clickSave(graphB.gui, 2);
    clickSave(app);
    EXPECT_EQ(readDataFile("settings.xml"), listing2);
    clickSave(app);
    clickSave(graphA.gui);
    EXPECT_EQ(readDataFile("settings.xml"), listing2);
}

TEST_F(PanelSettingsFile, LoadIconReadsOnlyThatPanelAndNotifies) {
    graphA.pause = true;
    clickSave(graphA.gui);
    clickLoad(graphB.gui, 2);
    EXPECT_TRUE(graphB.pause);
    EXPECT_TRUE(graphA.pause);
    EXPECT_EQ(graphB.bufSizeValues.back(), 512);
    EXPECT_EQ(graphB.bufSizeValues.size(), 3u) << "set-up, assignment, load";

    writeDataFile("settings.xml", "<settings><Threshold>12</Threshold></settings>");
    clickLoad(graphA.gui);
    EXPECT_TRUE(graphA.pause) << "no Options group: nothing changes";
    clickLoad(app);
    EXPECT_EQ(threshold.get(), 12.f);
    EXPECT_EQ(thresholdValues, std::vector<float>{12});
}

TEST_F(PanelSettingsFile, UnusableFilesChangeNothing) {
    clickLoad(app);
    writeDataFile("settings.xml", "Threshold = 3");
    clickLoad(app);
    EXPECT_TRUE(thresholdValues.empty());

    clickSave(app);
    EXPECT_EQ(readDataFile("settings.xml"), listing1) << "a broken file is replaced";

    std::filesystem::remove_all(dataFolder);
    clickSave(app);
    EXPECT_FALSE(std::filesystem::exists(dataFolder)) << "a save never creates the data folder";
    std::filesystem::create_directory(dataFolder);
}

TEST_F(PanelSettingsFile, OtherExtensionsAreRefusedWithAnError) {
    ofxPanel panel;
    panel.setup("settings", "Settings.JSON");
    testing::internal::CaptureStderr();
    panel.saveToFile("Settings.JSON");
    panel.loadFromFile("settings.txt");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("ofxGui"), std::string::npos);
    EXPECT_NE(errors.find("json not recognized, only .xml and .json supported by now"),
              std::string::npos);
    EXPECT_NE(errors.find("txt not recognized"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dataFile("Settings.JSON")));

    panel.saveToFile("Upper.XML");
    EXPECT_TRUE(std::filesystem::exists(dataFile("Upper.XML")));
}
