#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ofBaseRenderer.h"
#include "ofEvents.h"
#include "ofRecordingRenderer.h"
#include "ofUtils.h"
#include "ofxBaseGui.h"

// A process as it starts: default control size 200 x 18, no mouse button down, frame 1, an
// empty data folder of its own and a recording renderer.
class GuiFixture : public ::testing::Test {
protected:
    GuiFixture() {
        ofxBaseGui::setDefaultWidth(200);
        ofxBaseGui::setDefaultHeight(18);
        ofGetMouseState() = ofMouseState();
        ofSetFrameNum(1);
        std::string pattern = (std::filesystem::temp_directory_path() / "gui-data-XXXXXX").string();
        dataFolder = mkdtemp(pattern.data());
        ofSetDataPathRoot(dataFolder.string() + "/");
        ofSetCurrentRenderer(&renderer);
    }
    ~GuiFixture() override {
        ofSetCurrentRenderer(nullptr);
        ofSetDataPathRoot("");
        std::filesystem::remove_all(dataFolder);
    }

    static bool press(float x, float y, int button = 0) {
        return send(ofMouseEventArgs::Pressed, x, y, button);
    }
    static bool drag(float x, float y, int button = 0) {
        return send(ofMouseEventArgs::Dragged, x, y, button);
    }
    static bool release(float x, float y, int button = 0) {
        return send(ofMouseEventArgs::Released, x, y, button);
    }
    static bool click(float x, float y, int button = 0) {
        const bool taken = press(x, y, button);
        release(x, y, button);
        return taken;
    }

    std::string dataFile(const std::string& name) const { return (dataFolder / name).string(); }
    std::string readDataFile(const std::string& name) const {
        std::ifstream in(dataFile(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeDataFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(dataFile(name), std::ios::binary) << bytes;
    }

    std::filesystem::path dataFolder;
    ofRecordingRenderer renderer;

private:
    static bool send(ofMouseEventArgs::Type type, float x, float y, int button) {
        ofMouseEventArgs args;
        args.type = type;
        args.x = x;
        args.y = y;
        args.button = button;
        return ofNotifyMouseEvent(args);
    }
};
