#pragma once

#include <vector>

#include "ofBaseRenderer.h"
#include "ofColor.h"

// Draws with OpenGL 2.1 fixed function into the current context. Construct it once the context
// is current and GLEW is initialised; it turns blending on for its whole life.
class ofGLRenderer : public ofBaseRenderer {
public:
    ofGLRenderer();
    ~ofGLRenderer() override;
    ofGLRenderer(const ofGLRenderer&) = delete;
    ofGLRenderer& operator=(const ofGLRenderer&) = delete;

    // Starts a frame on the window's framebuffer: clears it to the background and the depth
    // buffer, and sets up a y-down pixel view of its size.
    void startFrame(int framebufferWidth, int framebufferHeight, const ofColor& background);

    void drawLine(float x1, float y1, float x2, float y2) override;
    void drawRectangle(const ofRectangle& rect) override;
    void drawCircle(float x, float y, float radius) override;
    void drawPolyline(const std::vector<ofVec2f>& vertices, bool closed) override;
    void clear(float r, float g, float b, float a) override;
    void drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y) override;
    void drawImage(const ofImage& image, float x, float y, float w, float h) override;
    void allocateFbo(ofFbo& fbo) override;
    void releaseFbo(ofFbo& fbo) override;
    void beginFbo(ofFbo& fbo) override;
    void endFbo(ofFbo& fbo) override;
    void drawFbo(const ofFbo& fbo, float x, float y, float w, float h) override;

private:
    // What beginFbo replaces and endFbo brings back.
    struct SavedView {
        int framebuffer;
        int viewport[4];
        float projection[16];
        float modelview[16];
    };

    void applyColor();
    void setPixelView(int width, int height);

    std::vector<SavedView> viewStack;
};
