#pragma once

#include <cstdint>

#include "ofEvents.h"
#include "ofxBaseGui.h"

// The process-wide state a program starts with: default control size 200 x 18, no mouse button
// down, the pointer at (0, 0), and the given frame number. Tests that share a process set it
// back before each case.
inline void resetToFreshProcess(uint64_t frame) {
    ofxBaseGui::setDefaultWidth(200);
    ofxBaseGui::setDefaultHeight(18);
    ofGetMouseState() = ofMouseState();
    ofSetFrameNum(frame);
}
