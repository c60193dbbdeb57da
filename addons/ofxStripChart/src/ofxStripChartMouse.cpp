#include "ofEvents.h"
#include "ofGraphics.h"
#include "ofxStripChart.h"

void ofxStripChart::setPosition(float x, float y) {
    graphRect.x = x;
    graphRect.y = y;
}

// The mouse is polled rather than listened to, so a press and release that both fall between two
// frames are never seen. A drag can only begin in the frame in which the press is first seen.
void ofxStripChart::basicOperation(const ofxPanel& panel) {
    const float panelWidth = panel.getWidth();
    const float panelHeight = panel.getHeight();
    const ofRectangle& r = graphRect;
    // The strip along the right edge below the panel resizes; the rest of the body moves. The
    // panel's own box belongs to neither, so working the panel never drags the graph.
    const ofRectangle expandArea(r.x + r.width - panelWidth, r.y + panelHeight, panelWidth,
                                 r.height - panelHeight);
    const ofRectangle moveArea(r.x, r.y, r.width - panelWidth, r.height);

    const bool pressed = ofGetMousePressed(-1);
    const int mouseX = ofGetMouseX();
    const int mouseY = ofGetMouseY();
    const bool wasPressed = bPrevMousePressed;

    if (pressed && moveArea.inside(mouseX, mouseY) && !wasPressed) {
        bGrabbed = true;
        bMoving = true;
    } else if (!pressed) {
        bGrabbed = false;
        bMoving = false;
    }
    if (pressed && expandArea.inside(mouseX, mouseY) && !wasPressed) {
        bGrabbed = true;
        bExpanding = true;
    } else if (!pressed) {
        bGrabbed = false;
        bExpanding = false;
    }

    // Relative motion: the grabbed point stays under the pointer. Motion swallowed by a floor is
    // not remembered, so turning back grows the frame at once.
    if (wasPressed && bGrabbed) {
        if (bExpanding) {
            graphRect.width = graphRect.width + mouseX - prevMouse.x;
            graphRect.height = graphRect.height + mouseY - prevMouse.y;
            if (graphRect.height < minHeight) {
                graphRect.height = minHeight;
            }
            if (graphRect.width < minWidth) {
                graphRect.width = minWidth;
            }
        } else if (bMoving) {
            setPosition(graphRect.x + mouseX - prevMouse.x, graphRect.y + mouseY - prevMouse.y);
        }
        prevMouse.set(mouseX, mouseY, 0);
    }

    // Icons sit with their bottom-right corner at the pointer.
    if (bMoving) {
        ofSetColor(colors[0]);
        moveIcon.draw(mouseX - moveIcon.getWidth(), mouseY - moveIcon.getHeight());
    }
    if (bExpanding) {
        ofSetColor(colors[0]);
        expandIcon.draw(mouseX - expandIcon.getWidth(), mouseY - expandIcon.getHeight());
    }

    if (pressed && !wasPressed) {
        bPrevMousePressed = true;
        prevMouse.set(mouseX, mouseY, 0);
    } else if (!pressed && wasPressed) {
        bPrevMousePressed = false;
        saveSettings();
    }
}
