#include <vector>

#include "GuiFixture.h"
#include "ofxGui.h"

namespace {

const std::string listing1 =
    "<?xml version=\"1.0\"?>\n<settings>\n\t<Threshold>5</Threshold>\n</settings>\n";

}  // namespace

// The application's panel as the program builds it; the graphs' panels are tested with the graph.
class PanelSettingsFile : public GuiFixture {
protected:
    PanelSettingsFile() {
        app.setup("settings", "settings.xml", 10, 10);
        app.add(threshold.set("Threshold", 5, 0, 10));
        threshold.addListener(this, &PanelSettingsFile::onThreshold);
        ofSetFrameNum(1);
        app.draw();
    }

    void onThreshold(float& value) { thresholdValues.push_back(value); }

    void clickIcon(bool save) {
        const ofRectangle icon = save ? app.getSaveIconShape() : app.getLoadIconShape();
        click(icon.x + icon.width / 2, icon.y + icon.height / 2);
    }
    void clickSave() { clickIcon(true); }
    void clickLoad() { clickIcon(false); }

    ofxPanel app;
    ofParameter<float> threshold;
    std::vector<float> thresholdValues;
};

TEST_F(PanelSettingsFile, SaveAndLoadIconsOfTheApplicationPanel) {
    clickSave();
    EXPECT_EQ(readDataFile("settings.xml"), listing1);

    writeDataFile("settings.xml", "<settings><Threshold>12</Threshold></settings>");
    clickLoad();
    EXPECT_EQ(threshold.get(), 12.f) << "no clamping to the slider's range";
    EXPECT_EQ(thresholdValues, std::vector<float>{12});
}

// The whole of each icon answers, to a press of any button: its corners, one pixel in, and its
// middle.
TEST_F(PanelSettingsFile, EveryPointOfAnIconAnswersAnyButton) {
    const auto pointsOf = [](const ofRectangle& icon) {
        const float left = icon.x + 1, right = icon.x + icon.width - 1;
        const float top = icon.y + 1, bottom = icon.y + icon.height - 1;
        return std::vector<ofVec2f>{{left, top},
                                    {right, top},
                                    {left, bottom},
                                    {right, bottom},
                                    {icon.x + icon.width / 2, icon.y + icon.height / 2}};
    };
    int button = 0;
    for (const ofVec2f& p : pointsOf(app.getSaveIconShape())) {
        std::filesystem::remove(dataFile("settings.xml"));
        EXPECT_TRUE(click(p.x, p.y, button++ % 3)) << "the press is the panel's, not the app's";
        EXPECT_EQ(readDataFile("settings.xml"), listing1) << "save icon at " << p.x << "," << p.y;
    }
    float stored = 1;
    for (const ofVec2f& p : pointsOf(app.getLoadIconShape())) {
        writeDataFile("settings.xml",
                      "<settings><Threshold>" + std::to_string(stored) + "</Threshold></settings>");
        EXPECT_TRUE(click(p.x, p.y, button++ % 3)) << "the press is the panel's, not the app's";
        EXPECT_EQ(threshold.get(), stored) << "load icon at " << p.x << "," << p.y;
        ++stored;
    }
}

TEST_F(PanelSettingsFile, UnusableFilesChangeNothing) {
    clickLoad();
    writeDataFile("settings.xml", "Threshold = 3");
    clickLoad();
    EXPECT_TRUE(thresholdValues.empty());

    clickSave();
    EXPECT_EQ(readDataFile("settings.xml"), listing1) << "a broken file is replaced";

    std::filesystem::remove_all(dataFolder);
    clickSave();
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
