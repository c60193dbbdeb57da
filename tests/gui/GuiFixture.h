/*
 * A test fixture that puts global state back to how a process starts and installs its own
 * ofRecordingRenderer, so each case records its drawing rather than rasterising it. The mouse
 * helpers build an ofMouseEventArgs and pass it to ofNotifyMouseEvent, returning what that call
 * returns. The data-file helpers resolve names inside a TestDataFolder owned by the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FreshProcess.h"
#include "TestDataFolder.h"
#include "ofBaseRenderer.h"
#include "ofEvents.h"
#include "ofRecordingRenderer.h"

// A process as it starts: default control size 200 x 18, no mouse button down, frame 1, an
// empty data folder of its own and a recording renderer.
class GuiFixture : public ::testing::Test {
protected:
    GuiFixture() {
        resetToFreshProcess(1);
        ofSetCurrentRenderer(&renderer);
    }
    // The renderer is uninstalled before the member renderer is destroyed, so no dangling pointer
    // stays current.
    ~GuiFixture() override { ofSetCurrentRenderer(nullptr); }

    static bool press(float x, float y, int button = 0) {
        return send(ofMouseEventArgs::Pressed, x, y, button);
    }
    static bool drag(float x, float y, int button = 0) {
        return send(ofMouseEventArgs::Dragged, x, y, button);
    }
    static bool move(float x, float y) { return send(ofMouseEventArgs::Moved, x, y, 0); }
    static bool release(float x, float y, int button = 0) {
        return send(ofMouseEventArgs::Released, x, y, button);
    }
    // Only the press's result is returned; whether the release was taken is ignored.
    static bool click(float x, float y, int button = 0) {
        const bool taken = press(x, y, button);
        release(x, y, button);
        return taken;
    }

    std::string dataFile(const std::string& name) const { return data.file(name).string(); }
    std::string readDataFile(const std::string& name) const {
        return TestDataFolder::read(data.file(name));
    }
    void writeDataFile(const std::string& name, const std::string& bytes) const {
        TestDataFolder::write(data.file(name), bytes);
    }

    TestDataFolder data;
    // This initialiser reads data, which is safe only because data is declared, and so
    // constructed, first.
    const std::filesystem::path dataFolder = data.root();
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
