#pragma once

#include <string>

#include "ofRectangle.h"

// Label text of the GUI kit: one small sans-serif font for every control, loaded at the first
// use from the system font that the build found (not the application's data folder). When it
// cannot be loaded the controls draw no text.
void ofxGuiDrawText(const std::string& text, float x, float y);
float ofxGuiTextWidth(const std::string& text);
// The baseline that centres capital letters vertically in the box.
float ofxGuiTextBaseline(const ofRectangle& box);
