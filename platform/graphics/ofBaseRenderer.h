#pragma once

#include <string>
#include <vector>

#include "ofRectangle.h"
#include "ofStyle.h"
#include "ofVec.h"

class ofTrueTypeFont;
class ofImage;
class ofFbo;

// Every drawing call of the program goes through one renderer. The renderer owns the drawing
// state (style and style stack); primitives are drawn in the style in force when they are called.
// The GL renderer draws with OpenGL 2.1; the recording renderer keeps a list for tests.
class ofBaseRenderer {
public:
    virtual ~ofBaseRenderer() = default;

    ofStyle& style() { return currentStyle; }
    const ofStyle& style() const { return currentStyle; }
    void pushStyle() { styleStack.push_back(currentStyle); }
    void popStyle() {
        if (!styleStack.empty()) {
            currentStyle = styleStack.back();
            styleStack.pop_back();
        }
    }

    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void drawRectangle(const ofRectangle& rect) = 0;
    virtual void drawCircle(float x, float y, float radius) = 0;
    virtual void drawPolyline(const std::vector<ofVec2f>& vertices, bool closed) = 0;
    // Sets every pixel of the current target to the colour (0..255 per channel).
    virtual void clear(float r, float g, float b, float a) = 0;
    // Text with its left end at x and its baseline at y, in the current colour.
    virtual void drawText(const ofTrueTypeFont& font, const std::string& text, float x,
                          float y) = 0;
    // An image stretched into (x, y, w, h), multiplied by the current colour.
    virtual void drawImage(const ofImage& image, float x, float y, float w, float h) = 0;

    // Off-screen images. begin/end bracket drawing into the image; the style is saved and
    // restored by ofFbo itself, the view by the renderer.
    virtual void allocateFbo(ofFbo& fbo) = 0;
    virtual void releaseFbo(ofFbo& fbo) = 0;
    virtual void beginFbo(ofFbo& fbo) = 0;
    virtual void endFbo(ofFbo& fbo) = 0;
    virtual void drawFbo(const ofFbo& fbo, float x, float y, float w, float h) = 0;

private:
    ofStyle currentStyle;
    std::vector<ofStyle> styleStack;
};

// The renderer that the drawing functions use. The program installs the GL renderer when the
// window opens; tests install a recording renderer. Until then a recording renderer is current.
ofBaseRenderer& ofGetCurrentRenderer();
void ofSetCurrentRenderer(ofBaseRenderer* renderer);
