/*
 * Free drawing functions that forward to the current renderer: the style setters change the
 * renderer's own ofStyle in place, and the draw calls pass their arguments straight on. A shape's
 * vertices gather in one process-wide vector between ofBeginShape and ofEndShape. Integer colours
 * and clear levels are clamped to 0..255 before they reach the renderer.
 */
#include "ofGraphics.h"

#include <algorithm>
#include <vector>

namespace {

// Shared by every renderer and every shape. ofBeginShape and ofEndShape both empty it, so vertices
// never carry over from one shape to the next.
std::vector<ofVec2f>& shapeVertices() {
    static std::vector<ofVec2f> vertices;
    return vertices;
}

ofStyle& currentStyle() { return ofGetCurrentRenderer().style(); }

// Channels outside 0..255 would not fit the 8-bit colour.
float channel(float value) { return std::clamp(value, 0.0f, 255.0f); }

}  // namespace

void ofSetColor(int gray) { ofSetColor(gray, gray, gray, 255); }

// ofSetColor(300, -5, 128) stores (255, 0, 128, 255).
void ofSetColor(int r, int g, int b, int a) {
    currentStyle().color.set(channel(static_cast<float>(r)), channel(static_cast<float>(g)),
                             channel(static_cast<float>(b)), channel(static_cast<float>(a)));
}

void ofSetColor(const ofColor& color) { currentStyle().color = color; }
void ofFill() { currentStyle().bFill = true; }
void ofNoFill() { currentStyle().bFill = false; }
void ofSetLineWidth(float width) { currentStyle().lineWidth = width; }
void ofSetPolyMode(ofPolyWindingMode mode) { currentStyle().polyMode = mode; }
const ofStyle& ofGetStyle() { return currentStyle(); }
void ofPushStyle() { ofGetCurrentRenderer().pushStyle(); }
void ofPopStyle() { ofGetCurrentRenderer().popStyle(); }

void ofDrawLine(float x1, float y1, float x2, float y2) {
    ofGetCurrentRenderer().drawLine(x1, y1, x2, y2);
}

void ofDrawRectangle(const ofRectangle& rect) { ofGetCurrentRenderer().drawRectangle(rect); }

void ofDrawRectangle(float x, float y, float w, float h) {
    ofDrawRectangle(ofRectangle(x, y, w, h));
}

void ofDrawCircle(float x, float y, float radius) {
    ofGetCurrentRenderer().drawCircle(x, y, radius);
}

void ofBeginShape() { shapeVertices().clear(); }

void ofVertex(float x, float y) { shapeVertices().emplace_back(x, y); }

void ofEndShape(bool close) {
    ofGetCurrentRenderer().drawPolyline(shapeVertices(), close);
    shapeVertices().clear();
}

// ofClear(-10, 300) clears to (0, 0, 0, 255).
void ofClear(float brightness, float alpha) {
    const float level = channel(brightness);
    ofGetCurrentRenderer().clear(level, level, level, channel(alpha));
}
