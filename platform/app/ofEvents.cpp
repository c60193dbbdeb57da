/*
 * Keeps the mouse state, the frame counter and the ordered list of mouse listeners. The window
 * calls ofNotifyMouseEvent for each mouse event. It first records the position and button bits,
 * then offers the event to the listeners in registration order until one consumes it.
 */
#include "ofEvents.h"

#include <algorithm>
#include <vector>

namespace {

uint64_t frameNumber = 0;

// Constructed on first use, so a listener registered during static initialisation still finds the
// list built.
std::vector<ofMouseListener*>& listeners() {
    static std::vector<ofMouseListener*> registered;
    return registered;
}

}  // namespace

ofMouseState& ofGetMouseState() {
    static ofMouseState state;
    return state;
}

bool ofGetMousePressed(int button) {
    const int down = ofGetMouseState().buttonsDown;
    // Any negative button asks whether any button is held.
    if (button < 0) {
        return down != 0;
    }
    // Only bits 0..30 are recorded, since 1 << 31 does not fit a positive int.
    if (button >= 31) {
        return false;
    }
    return (down & (1 << button)) != 0;
}

int ofGetMouseX() { return ofGetMouseState().x; }
int ofGetMouseY() { return ofGetMouseState().y; }

uint64_t ofGetFrameNum() { return frameNumber; }
void ofSetFrameNum(uint64_t frame) { frameNumber = frame; }

void ofAddMouseListener(ofMouseListener* listener) {
    if (!listener) {
        return;
    }
    auto& all = listeners();
    // Duplicates are ignored, so each listener is offered an event once.
    if (std::find(all.begin(), all.end(), listener) == all.end()) {
        all.push_back(listener);
    }
}

void ofRemoveMouseListener(ofMouseListener* listener) {
    auto& all = listeners();
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

bool ofNotifyMouseEvent(ofMouseEventArgs& args) {
    ofMouseState& state = ofGetMouseState();
    state.x = static_cast<int>(args.x);
    state.y = static_cast<int>(args.y);
    // An out-of-range button still updates the position, but no button bit.
    if (args.button >= 0 && args.button < 31) {
        if (args.type == ofMouseEventArgs::Pressed) {
            state.buttonsDown |= 1 << args.button;
        }
        if (args.type == ofMouseEventArgs::Released) {
            state.buttonsDown &= ~(1 << args.button);
        }
    }
    // A listener may remove itself or others while handling the event: offer it to a copy.
    const std::vector<ofMouseListener*> current = listeners();
    // Each listener is checked against the live list, so one removed earlier in this event is
    // skipped; one added during it waits for the next event.
    for (ofMouseListener* listener : current) {
        const auto& all = listeners();
        if (std::find(all.begin(), all.end(), listener) == all.end()) {
            continue;
        }
        if (listener->mouseEvent(args)) {
            return true;
        }
    }
    return false;
}
