#include "ofAppRunner.h"

#include <memory>

#include "ofAppGLFWWindow.h"
#include "ofExitSignals.h"
#include "ofLog.h"

namespace {

std::unique_ptr<ofAppGLFWWindow> mainWindow;
int requestedWidth = 0;
int requestedHeight = 0;

// One pass: update, show the window after the first update, clear, draw, swap, events.
// Returns whether the loop goes on.
bool runFrame(ofBaseApp& app, ofAppGLFWWindow& window, bool first) {
    ofSetFrameNum(ofGetFrameNum() + 1);
    app.update();
    if (first) {
        window.show();
    }
    window.startFrame();
    app.draw();
    window.finishFrame();
    return !window.escapePressed() && ofGetExitSignal() == 0;
}

}  // namespace

void ofSetupOpenGL(int width, int height, ofWindowMode mode) {
    // First: a program calls this first thing, and a signal before it ends the process
    // without the orderly exit.
    ofInstallExitSignalHandlers();
    if (mode != OF_WINDOW) {
        ofLogWarning("ofAppRunner") << "ofSetupOpenGL(): only a window is supported; mode "
                                    << static_cast<int>(mode) << " opens a window";
    }
    requestedWidth = width;
    requestedHeight = height;
    mainWindow = std::make_unique<ofAppGLFWWindow>();
    if (!mainWindow->setup(width, height)) {
        mainWindow.reset();
    }
}

int ofRunApp(ofBaseApp* app) {
    std::unique_ptr<ofBaseApp> owned(app);
    if (!mainWindow) {
        ofLogError("ofAppRunner") << "ofRunApp(): no window; call ofSetupOpenGL first";
        return 1;
    }
    if (!owned) {
        return 0;
    }
    mainWindow->setApp(owned.get());
    owned->setup();
    bool first = true;
    // A close request (the close button) ends the loop at the start of a pass; a signal during
    // the set-up ends the program before the first pass, without showing the window.
    while (!mainWindow->closeRequested() && ofGetExitSignal() == 0) {
        if (!runFrame(*owned, *mainWindow, first)) {
            break;
        }
        first = false;
    }
    owned->exit();
    mainWindow->setApp(nullptr);
    // The application goes first, while its window and GL context still exist.
    owned.reset();
    mainWindow.reset();
    return ofGetExitSignal();
}

void ofSetWindowShape(int width, int height) {
    requestedWidth = width;
    requestedHeight = height;
    if (mainWindow) {
        mainWindow->setShape(width, height);
    }
}

int ofGetWidth() { return mainWindow ? mainWindow->getFramebufferWidth() : requestedWidth; }
int ofGetHeight() { return mainWindow ? mainWindow->getFramebufferHeight() : requestedHeight; }
