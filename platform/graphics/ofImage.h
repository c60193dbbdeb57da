#pragma once

#include <memory>
#include <string>
#include <vector>

// An RGBA image decoded by FreeImage. Drawn through the current renderer, multiplied by the
// current colour. An image that is not loaded draws nothing; the first such draw in the process
// logs a warning, later ones nothing.
class ofImage {
public:
    ofImage();
    ~ofImage();
    ofImage(const ofImage&) = delete;
    ofImage& operator=(const ofImage&) = delete;

    // The path is parsed as a URI first: a "file:" URI names a local file, other schemes are
    // refused, and a path without a scheme (or no URI at all, e.g. with spaces) is a name for
    // ofToDataPath. Returns whether the image loaded; a failed load leaves the image empty.
    bool load(const std::string& path);
    bool isAllocated() const;
    float getWidth() const;
    float getHeight() const;

    // At its own size, top-left corner at (x, y).
    void draw(float x, float y) const;
    void draw(float x, float y, float w, float h) const;

    // For renderers: 8-bit RGBA, rows top-down, and a slot where a renderer keeps what it made
    // of them (a texture), released with the image.
    const std::vector<unsigned char>& pixels() const { return rgba; }
    std::shared_ptr<void>& rendererData() const { return rendererCache; }

private:
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    mutable std::shared_ptr<void> rendererCache;
};
