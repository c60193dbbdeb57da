#pragma once

#include <cstdint>

// Mouse state as the frame loop last saw it: updated from the window's events between frames,
// so every read within one frame gives the same answer. Tests set it directly.
struct ofMouseState {
    int x = 0;
    int y = 0;
    int buttonsDown = 0;  // bit b set while button b is held
};
ofMouseState& ofGetMouseState();

bool ofGetMousePressed(int button = -1);  // -1: any button
int ofGetMouseX();
int ofGetMouseY();

// Frames counted by the frame loop (0 during setup, 1 in the first frame); tests advance it.
uint64_t ofGetFrameNum();
void ofSetFrameNum(uint64_t frame);

struct ofMouseEventArgs {
    enum Type { Pressed, Dragged, Released, Moved };
    Type type = Pressed;
    float x = 0;
    float y = 0;
    int button = 0;
};

// GUI panels take mouse events before the application; a listener that returns true has
// consumed the event.
class ofMouseListener {
public:
    virtual ~ofMouseListener() = default;
    virtual bool mouseEvent(ofMouseEventArgs& args) = 0;
};
void ofAddMouseListener(ofMouseListener* listener);
void ofRemoveMouseListener(ofMouseListener* listener);
// Updates the mouse state and offers the event to each listener; returns whether one consumed it.
bool ofNotifyMouseEvent(ofMouseEventArgs& args);
