#pragma once

#include <memory>

// The internal format the program asks for, given here so that no caller includes GL.
#ifndef GL_RGBA
#define GL_RGBA 0x1908
#endif

// An off-screen RGBA image. begin() saves the whole style and the view and directs drawing into
// the image with a y-down pixel view of its size; end() restores both. Drawing an image that was
// never allocated draws nothing.
class ofFbo {
public:
    ofFbo() = default;
    ofFbo(const ofFbo&) = delete;
    ofFbo& operator=(const ofFbo&) = delete;

    // Allocates with the current renderer. internalFormat and numSamples are accepted for the
    // program's one use, GL_RGBA and 0; the image is always single-sampled RGBA.
    void allocate(int w, int h, int internalFormat = GL_RGBA, int numSamples = 0);
    bool isAllocated() const { return allocated; }
    void begin();
    void end();
    // Stretched into (x, y, w, h), multiplied by the current colour.
    void draw(float x, float y, float w, float h) const;
    float getWidth() const { return static_cast<float>(width); }
    float getHeight() const { return static_cast<float>(height); }

    // For renderers: the GL objects behind the image (0 in the recording renderer) and a slot
    // that releases them with the image.
    unsigned framebufferId = 0;
    unsigned textureId = 0;
    std::shared_ptr<void> rendererData;

private:
    bool allocated = false;
    bool active = false;
    int width = 0, height = 0;
};
