#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "ofUtils.h"

// A test's own data folder: a fresh temporary folder with an empty "ofxStripChart" folder, which
// relative names resolve against while the object lives. The repository's font and icons are
// copied in on request, so that what a test writes never reaches the repository's data/.
class TestDataFolder {
public:
    TestDataFolder() {
        std::filesystem::create_directories(root() / "ofxStripChart");
        ofSetDataPathRoot(folder.path() + "/");
    }
    ~TestDataFolder() { ofSetDataPathRoot(""); }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    std::filesystem::path root() const { return folder.path(); }
    std::filesystem::path file(const std::string& name) const { return root() / name; }

    // The graphs' font and icons from the repository's data folder.
    void installGraphAssets() const {
        for (const char* name : {"font.ttf", "move.png", "expand.png"}) {
            std::filesystem::copy_file(
                std::filesystem::path(TAPSWIPE_DATA_DIR) / "ofxStripChart" / name,
                root() / "ofxStripChart" / name, std::filesystem::copy_options::overwrite_existing);
        }
    }

    static std::string read(const std::filesystem::path& path) {
        return TempFolder::read(path.string());
    }
    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    TempFolder folder;
};
