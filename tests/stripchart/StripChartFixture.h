#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ofEvents.h"
#include "ofRecordingRenderer.h"
#include "ofUtils.h"
#include "ofxBaseGui.h"
#include "ofxStripChart.h"

// A private data folder with an empty "ofxStripChart" folder (plus the repository's font and
// icons when asked), a recording renderer, a released mouse at (0, 0) and the toolkit's GUI
// defaults as a fresh process has them.
class StripChartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataRoot = std::filesystem::temp_directory_path() /
                   ("stripchart-" + std::string(info->test_suite_name()) + "-" + info->name() +
                    "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataRoot);
        std::filesystem::create_directories(dataRoot / "ofxStripChart");
        ofSetDataPathRoot(dataRoot.string() + "/");
        previousRenderer = &ofGetCurrentRenderer();
        ofSetCurrentRenderer(&recorder);
        ofGetMouseState() = ofMouseState();
        ofSetFrameNum(0);
        ofxBaseGui::setDefaultWidth(200);
        ofxBaseGui::setDefaultHeight(18);
    }

    void TearDown() override {
        ofSetCurrentRenderer(previousRenderer);
        ofSetDataPathRoot("");
        std::filesystem::remove_all(dataRoot);
    }

    // Copies the repository's font and icons into the private data folder.
    void installAssets() {
        for (const char* file : {"font.ttf", "move.png", "expand.png"}) {
            std::filesystem::copy_file(
                std::filesystem::path(TAPSWIPE_DATA_DIR) / "ofxStripChart" / file,
                dataRoot / "ofxStripChart" / file,
                std::filesystem::copy_options::overwrite_existing);
        }
    }

    std::filesystem::path positionFile(const std::string& graphName) const {
        return dataRoot / "ofxStripChart" / (graphName + ".xml");
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // One frame of input: the mouse as the window would have left it, then the frame number.
    static void setMouse(int x, int y, bool pressed) {
        ofMouseState& mouse = ofGetMouseState();
        mouse.x = x;
        mouse.y = y;
        mouse.buttonsDown = pressed ? 1 : 0;
        ofSetFrameNum(ofGetFrameNum() + 1);
    }

    std::filesystem::path dataRoot;
    ofRecordingRenderer recorder;
    ofBaseRenderer* previousRenderer = nullptr;
};
