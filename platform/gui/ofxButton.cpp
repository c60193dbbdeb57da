/*
 * A push button: a press arms it, the next release fires the void parameter's listeners, and
 * drawing reuses the checkbox look, with the box filled while armed.
 */
#include "ofxButton.h"

#include "ofxGuiCheckBox.h"

ofxButton* ofxButton::setup(const std::string& name, float width, float height) {
    b.width = width;
    b.height = height;
    trigger.setName(name);
    return this;
}

bool ofxButton::mousePressed(const ofMouseEventArgs&) {
    pressed = true;
    return true;
}

bool ofxButton::mouseReleased(const ofMouseEventArgs&) {
    // A release with no press before it is ignored, so each press fires the listeners at most
    // once.
    if (!pressed) {
        return false;
    }
    pressed = false;
    trigger.trigger();
    return true;
}

void ofxButton::render() {
    ofxGuiDrawCheckBox(b, pressed, trigger.getName(), backgroundColor, fillColor, textColor);
}
