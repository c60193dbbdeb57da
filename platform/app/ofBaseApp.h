/*
 * Base class whose empty virtual methods an application overrides; the runner calls setup, update,
 * draw and exit, and the window forwards events.
 */
#pragma once

#include "ofEvents.h"

class ofBaseApp {
public:
    virtual ~ofBaseApp() = default;
    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}
    virtual void keyPressed(int) {}
    virtual void mouseMoved(int, int) {}
    virtual void mouseDragged(int, int, int) {}
    virtual void mousePressed(int, int, int) {}
    virtual void mouseReleased(int, int, int) {}
    virtual void windowResized(int, int) {}
};
