// The files a user keeps (position files, the panel settings file, exported CSV files) are
// replaced whole or not at all, however the save ends.
#include <sys/wait.h>

#include <csignal>
#include <functional>
#include <string>

#include "SettingsFileShapes.h"
#include "SmallTmpfs.h"
#include "StripChartFixture.h"
#include "WriteLimitedChild.h"
#include "ofSettingsFile.h"
#include "ofSystemUtils.h"

namespace {

namespace fs = std::filesystem;

class SavedFiles : public StripChartFixture {
protected:
    void SetUp() override {
        StripChartFixture::SetUp();
        installAssets();
    }
};

std::string wideButShallow(int siblings) {
    std::string text = "<settings>\n";
    for (int i = 0; i < siblings; ++i) text += "    <note>" + std::to_string(i) + "</note>\n";
    return text +
           "    <x>11.000000000</x>\n    <y>22.000000000</y>\n    <w>333.000000000</w>\n"
           "    <h>244.000000000</h>\n</settings>\n";
}

std::string describe(const std::string& text) {
    return std::to_string(text.size()) + " bytes: " + text.substr(0, 60);
}

// A save a user can make, and the file it writes.
struct Save {
    const char* what;
    fs::path file;
    std::function<void()> run;
};

// Runs the save, which must log exactly one error line about its file.
void runFailingOnce(const Save& save) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    save.run();
    ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.rfind("[ error ] ofFile: couldn't save \"" + save.file.string(), 0), 0u)
        << save.what << ": " << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << save.what << ": " << errors;
}

TEST_F(SavedFiles, ASymlinkedPositionFileIsUpdatedThroughItsLink) {
    fs::create_directories(dataRoot / "kept");
    writeFile(dataRoot / "kept" / "volume.xml", wideButShallow(0));
    fs::create_symlink("../kept/volume.xml", positionFile("Sound Volume"));

    ofxStripChart graph;
    ::testing::internal::CaptureStdout();
    graph.setup("Sound Volume");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "load settings\n");
    graph.graphRect.x = 40;
    graph.saveSettings();

    EXPECT_TRUE(fs::is_symlink(positionFile("Sound Volume")));
    const std::string saved = readFile(dataRoot / "kept" / "volume.xml");
    EXPECT_NE(saved.find("<x>40.000000000</x>"), std::string::npos) << saved;
}

// A 26 KiB position file saved by a process that may write 16 KiB: killed inside the write.
TEST_F(SavedFiles, AKillDuringAPositionSaveLeavesTheOldFileWhole) {
    const std::string old = wideButShallow(1200);
    writeFile(positionFile("Sound Volume"), old);
    ofxStripChart graph;
    ::testing::internal::CaptureStdout();
    graph.setup("Sound Volume");
    ASSERT_EQ(::testing::internal::GetCapturedStdout(), "load settings\n");
    graph.graphRect.x = 40;

    const int status = runWithWriteLimit(16 << 10, [&] { graph.saveSettings(); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not stopped in its write";

    const std::string now = readFile(positionFile("Sound Volume"));
    EXPECT_TRUE(now == old) << describe(now);
}

// A file nested past the bound does not load, and a save never makes it larger. The position
// file is the graph's own: its save writes the frame, as for a file that is missing, and says
// nothing. The panel settings file also holds what other panels saved: its save keeps it as it is
// and one error line says why.
TEST_F(SavedFiles, AFileNestedTooDeepIsNeverWrittenLarger) {
    std::string opens, closes;
    for (int i = 0; i < 4000; ++i) {
        opens += "<a>";
        closes += "</a>";
    }
    const std::string deep = "<settings><x>11</x>" + opens + "1" + closes + "</settings>\n";
    writeFile(positionFile("Sound Volume"), deep);
    writeFile(dataRoot / "settings.xml", deep);

    ofxStripChart graph;
    ::testing::internal::CaptureStdout();
    graph.setup("Sound Volume");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    graph.graphRect = ofRectangle(11, 22, 333, 244);
    ::testing::internal::CaptureStderr();
    graph.saveSettings();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    runFailingOnce({"panel settings", dataRoot / "settings.xml",
                    [&] { graph.gui.saveToFile("settings.xml"); }});

    EXPECT_EQ(readFile(positionFile("Sound Volume")), wideButShallow(0));
    EXPECT_TRUE(readFile(dataRoot / "settings.xml") == deep);
}

// Files that load, packed on one line and nested as deep as the readers take: printed by a save,
// one element a line and indented, they would be far more than a load takes. Each save keeps the
// old file and logs one line, and the file still loads.
TEST_F(SavedFiles, ASaveThatWouldOutgrowTheReadersKeepsTheOldFile) {
    const std::string options = "<Options><BufSize>64</BufSize></Options>\n";
    const std::string position =
        settingsFile(positionFileLayout(), ofMaxSettingsFileDepth, ofMaxSettingsFileBytes, false);
    const std::string panel = settingsFile(panelSettingsLayout(), ofMaxSettingsFileDepth,
                                           ofMaxSettingsFileBytes - options.size(), false) +
                              options;
    writeFile(positionFile("Sound Volume"), position);
    writeFile(dataRoot / "settings.xml", panel);

    ofxStripChart graph;
    ::testing::internal::CaptureStdout();
    graph.setup("Sound Volume");
    ASSERT_EQ(::testing::internal::GetCapturedStdout(), "load settings\n");
    graph.graphRect.x = 40;
    runFailingOnce({"position file", positionFile("Sound Volume"), [&] { graph.saveSettings(); }});
    runFailingOnce({"panel settings", dataRoot / "settings.xml",
                    [&] { graph.gui.saveToFile("settings.xml"); }});
    EXPECT_TRUE(readFile(positionFile("Sound Volume")) == position);
    EXPECT_TRUE(readFile(dataRoot / "settings.xml") == panel);

    ofxStripChart again;
    ::testing::internal::CaptureStdout();
    again.setup("Sound Volume");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "load settings\n");
    EXPECT_EQ(again.graphRect, ofRectangle(11, 22, 333, 244));
    again.gui.loadFromFile("settings.xml");
    EXPECT_EQ(again.maxLengthOfData, 64);
}

// Each save on a full disk: the old file stays as it was and one error line says why.
TEST_F(SavedFiles, AFullDiskLeavesEachOldFileWholeAndLogsOneLine) {
    SmallTmpfs disk("256k");
    if (!disk.ok()) GTEST_SKIP() << disk.error();
    fs::create_directories(fs::path(disk.path()) / "ofxStripChart");
    ofSetDataPathRoot(disk.path() + "/");
    const fs::path root = disk.path();

    ofxStripChart graph;
    graph.setup(0, 0, 500, 250);
    graph.add(0.5f);
    ofSetSaveDialogHandler([&](const std::string&, const std::string&) {
        ofFileDialogResult result;
        result.bSuccess = true;
        result.fileName = "out.csv";
        result.filePath = (root / "out.csv").string();
        return result;
    });

    const Save saves[] = {
        {"position file", root / "ofxStripChart" / "noname.xml", [&] { graph.saveSettings(); }},
        {"panel settings", root / "settings.xml", [&] { graph.gui.saveToFile("settings.xml"); }},
        {"CSV export", root / "out.csv", [&] { graph.saveCSV(); }},
    };
    for (const Save& save : saves) {
        writeFile(save.file, wideButShallow(20));
    }
    disk.fill();

    for (const Save& save : saves) {
        runFailingOnce(save);
        const std::string now = readFile(save.file);
        EXPECT_TRUE(now == wideButShallow(20)) << save.what << ": " << describe(now);
    }
    ofSetSaveDialogHandler(nullptr);
    ofSetDataPathRoot("");
}

}  // namespace
