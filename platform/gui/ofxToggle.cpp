/*
 * Ties the check box to a bool parameter: a press flips the shared value and notifies listeners,
 * and render draws the box from it.
 */
#include "ofxToggle.h"

#include "ofxGuiCheckBox.h"

ofxToggle* ofxToggle::setup(const std::string& name, bool initial, float width, float height) {
    b.width = width;
    b.height = height;
    // Sets the name first, then the value, notifying any listeners already added.
    value.set(name, initial);
    return this;
}

ofxToggle& ofxToggle::operator=(bool newValue) {
    value = newValue;
    return *this;
}

ofxToggle::operator bool() const { return value.get(); }

bool ofxToggle::mousePressed(const ofMouseEventArgs&) {
    value = !value.get();
    return true;
}

void ofxToggle::render() {
    ofxGuiDrawCheckBox(b, value.get(), value.getName(), backgroundColor, fillColor, textColor);
}
