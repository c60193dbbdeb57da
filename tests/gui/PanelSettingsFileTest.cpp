#include <algorithm>
#include <csignal>
#include <vector>

#include "GuiFixture.h"
#include "SettingsFileShapes.h"
#include "ofSettingsFile.h"
#include "ofStopRequest.h"
#include "ofxGui.h"

namespace {

const std::string listing1 =
    "<?xml version=\"1.0\"?>\n<settings>\n\t<Threshold>5</Threshold>\n</settings>\n";

// A graph's group, which a save of the application's panel must not lose.
const std::string optionsGroup = "<Options>\n\t<BufSize>64</BufSize>\n</Options>\n";

// Well-formed files the reader refuses for their size or depth alone, as an older version of the
// program (which read larger and deeper files) or a person may have written them.
std::string largerThanALoadReads() {
    return settingsFile(panelSettingsLayout(), 2, ofMaxSettingsFileBytes + 1 - optionsGroup.size(),
                        true) +
           optionsGroup;
}
std::string deeperThanALoadTakes() {
    return settingsFile(panelSettingsLayout(), ofMaxSettingsFileDepth + 1, 0, true) + optionsGroup;
}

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

// A file that is not XML holds nothing a save could keep, and is replaced by the panel's group
// alone. A well-formed file that the reader refuses only for its size or depth still holds the
// other panels' values: a save keeps it byte for byte and one error line says why. Loads of any
// of them change nothing and say nothing.
TEST_F(PanelSettingsFile, ASaveOverARefusedFileReplacesOnlyWhatIsNotXml) {
    const std::string deep = deeperThanALoadTakes();
    const struct {
        const char* what;
        std::string file;
        bool kept;
    } cases[] = {
        {"broken XML", "<settings><Threshold>3</Threshold>\n" + optionsGroup + "<Opt", false},
        {"empty", "", false},
        {"no element", "<?xml version=\"1.0\"?>\n<!-- <Options/> -->\n", false},
        {"broken and deeper than a load takes", deep.substr(0, deep.size() - 2), false},
        {"one level deeper than a load takes", deep, true},
        {"one byte larger than a load reads", largerThanALoadReads(), true},
        {"larger than a load reads, whatever it holds",
         std::string(ofMaxSettingsFileBytes + 1, 'x'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeDataFile("settings.xml", c.file);
        testing::internal::CaptureStderr();
        clickLoad();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a load says nothing";
        EXPECT_TRUE(thresholdValues.empty());

        testing::internal::CaptureStderr();
        clickSave();
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string written = readDataFile("settings.xml");
        if (!c.kept) {
            EXPECT_EQ(written, listing1);
            EXPECT_EQ(errors, "");
            continue;
        }
        EXPECT_TRUE(written == c.file) << written.size() << " bytes written of " << c.file.size();
        EXPECT_EQ(errors.rfind(
                      "[ error ] ofFile: couldn't save \"" + dataFile("settings.xml") + "\": ", 0),
                  0u)
            << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

// A save asked to stop writes nothing and says nothing, whatever the old file is.
TEST_F(PanelSettingsFile, AStopRequestLeavesEveryFileAsItIs) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"not XML", "Threshold = 3"},
        {"larger than a load reads", largerThanALoadReads()},
        {"deeper than a load takes", deeperThanALoadTakes()},
        {"both groups", listing1 + optionsGroup},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        writeDataFile("settings.xml", file);
        ofRequestStop(SIGTERM);
        testing::internal::CaptureStderr();
        clickSave();
        const std::string errors = testing::internal::GetCapturedStderr();
        ofRequestStop(0);
        EXPECT_EQ(errors, "");
        EXPECT_TRUE(readDataFile("settings.xml") == file);
    }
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
