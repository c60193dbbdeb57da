#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FreshProcess.h"
#include "TestDataFolder.h"
#include "ofEvents.h"
#include "ofRecordingRenderer.h"
#include "ofxStripChart.h"

// A private data folder with an empty "ofxStripChart" folder (plus the repository's font and
// icons when asked), a recording renderer, a released mouse at (0, 0) and the toolkit's GUI
// defaults as a fresh process has them.
class StripChartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<TestDataFolder>();
        dataRoot = data->root();
        previousRenderer = &ofGetCurrentRenderer();
        ofSetCurrentRenderer(&recorder);
        resetToFreshProcess(0);
    }

    void TearDown() override {
        ofSetCurrentRenderer(previousRenderer);
        data.reset();
    }

    // Copies the repository's font and icons into the private data folder.
    void installAssets() { data->installGraphAssets(); }

    std::filesystem::path positionFile(const std::string& graphName) const {
        return dataRoot / "ofxStripChart" / (graphName + ".xml");
    }

    static std::string readFile(const std::filesystem::path& path) {
        return TestDataFolder::read(path);
    }

    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        TestDataFolder::write(path, text);
    }

    // One frame of input: the mouse as the window would have left it, then the frame number.
    static void setMouse(int x, int y, bool pressed) { setMouse(x, y, pressed ? 1 : 0); }
    // buttonsDown: one bit a button held, bit 0 the left one.
    static void setMouse(int x, int y, int buttonsDown) {
        ofMouseState& mouse = ofGetMouseState();
        mouse.x = x;
        mouse.y = y;
        mouse.buttonsDown = buttonsDown;
        ofSetFrameNum(ofGetFrameNum() + 1);
    }

    std::unique_ptr<TestDataFolder> data;
    std::filesystem::path dataRoot;
    ofRecordingRenderer recorder;
    ofBaseRenderer* previousRenderer = nullptr;
};
