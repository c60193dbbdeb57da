#pragma once

#include <map>
#include <vector>

#include "ofRecordingRenderer.h"

// The floor a frame is measured against: the primitives of a recorded frame (the same line
// segments, circle segments, rectangles, glyph quads and images, in the same colours) drawn the
// cheapest way OpenGL 2.1 offers, one vertex array per primitive type and texture, with the
// colour in the array instead of state. It keeps its own textures and off-screen images, so it
// draws nothing of the program's; the fonts and images of the frame must outlive it.
class VertexArrayFloor {
public:
    explicit VertexArrayFloor(const std::vector<ofDrawCommand>& frame);
    ~VertexArrayFloor();
    VertexArrayFloor(const VertexArrayFloor&) = delete;
    VertexArrayFloor& operator=(const VertexArrayFloor&) = delete;

    // What the frame drew into off-screen images, each into one of the floor's own.
    void drawOffScreen();
    // What the frame drew into the window; the window's view must be set up.
    void drawOnScreen();

private:
    struct Batch {
        unsigned mode = 0;
        unsigned texture = 0;
        std::vector<float> xy, st;
        std::vector<unsigned char> rgba;
    };
    struct OffScreen {
        unsigned framebuffer = 0, texture = 0;
        int width = 0, height = 0;
    };
    struct Pass {
        const OffScreen* target = nullptr;  // the window when null
        bool clears = false;
        float clearColor[4] = {0, 0, 0, 0};
        std::vector<Batch> batches;
    };

    void add(const ofDrawCommand& command, Pass& pass);
    Batch& batch(Pass& pass, unsigned mode, unsigned texture);
    unsigned textureFor(const ofDrawCommand& command);
    OffScreen& offScreenFor(const void* fbo, int width, int height);
    static void draw(const Pass& pass);

    std::vector<Pass> offScreenPasses;
    Pass onScreen;
    std::map<const void*, unsigned> textures;
    std::map<const void*, OffScreen> offScreens;
};
