#include "ofxGuiText.h"

#include <cmath>

#include "ofTrueTypeFont.h"

namespace {

// Readable in a 16-pixel control at the default resolution.
const int fontSize = 7;

const ofTrueTypeFont* guiFont() {
    static ofTrueTypeFont font;
    static const bool loaded = font.load(TAPSWIPE_GUI_FONT, fontSize);
    return loaded ? &font : nullptr;
}

}  // namespace

void ofxGuiDrawText(const std::string& text, float x, float y) {
    if (const ofTrueTypeFont* font = guiFont()) {
        font->drawString(text, x, y);
    }
}

float ofxGuiTextWidth(const std::string& text) {
    const ofTrueTypeFont* font = guiFont();
    return font ? font->getStringBoundingBox(text, 0, 0).width : 0;
}

float ofxGuiTextBaseline(const ofRectangle& box) {
    const ofTrueTypeFont* font = guiFont();
    const float capHeight = font ? font->getStringBoundingBox("H", 0, 0).height : 0;
    // A whole pixel, cut toward zero, worked out in float: a control may stand far outside the
    // int range.
    return std::trunc(box.y + (box.height + capHeight) / 2);
}
