/*
 * Draws the shared toggle and button look on top of the element's background, using only the
 * colours passed in.
 */
#include "ofxGuiCheckBox.h"

#include "ofGraphics.h"
#include "ofxGuiText.h"

void ofxGuiDrawCheckBox(const ofRectangle& shape, bool on, const std::string& label,
                        const ofColor& background, const ofColor& fill, const ofColor& text) {
    ofFill();
    ofSetColor(background);
    ofDrawRectangle(shape);

    const float inset = 3;
    // With the default height 18, the box is 12 pixels square at (x+3, y+3), and the label starts
    // at x+21.
    const float side = shape.height - 2 * inset;
    const ofRectangle box(shape.x + inset, shape.y + inset, side, side);
    ofSetColor(fill);
    if (on) {
        ofDrawRectangle(box);
    } else {
        // Off draws the same square as a 1-pixel outline. The fill mode stays unfilled afterwards,
        // and the element's draw restores the style.
        ofNoFill();
        ofDrawRectangle(box);
    }

    ofSetColor(text);
    ofxGuiDrawText(label, box.x + side + 2 * inset, ofxGuiTextBaseline(shape));
}
