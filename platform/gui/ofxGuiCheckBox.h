#pragma once

#include <string>

#include "ofColor.h"
#include "ofRectangle.h"

// The look that toggles and buttons share: background, a square box at the left, filled while
// on (or pressed), and the label after it.
void ofxGuiDrawCheckBox(const ofRectangle& shape, bool on, const std::string& label,
                        const ofColor& background, const ofColor& fill, const ofColor& text);
