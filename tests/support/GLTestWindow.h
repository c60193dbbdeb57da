#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ofAppGLFWWindow.h"
#include "ofColor.h"

// A hidden window with the program's GL settings (4x multisampling, its renderer installed) for
// tests that draw one frame and read it back. Needs a display (DISPLAY set, e.g. Xvfb).
class GLTestWindow {
public:
    GLTestWindow(int width, int height);
    ~GLTestWindow();

    bool isOpen() const { return open; }
    // Clears to the program's background and sets up the y-down pixel view.
    void startFrame();
    // Resolves the multisampled back buffer and keeps its pixels for pixel().
    void readBack();
    // A pixel of the last readBack, y down from the top-left corner.
    ofColor pixel(int x, int y) const;
    // Writes the last read-back frame as a PNG, for a person to look at.
    bool savePng(const std::string& path) const;

    int width() const { return w; }
    int height() const { return h; }

private:
    std::unique_ptr<ofAppGLFWWindow> window;
    bool open = false;
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;  // rows top-down
};
