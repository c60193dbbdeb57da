#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ofRectangle.h"

// One glyph of a font's atlas, in pixels: its place in the atlas, its bitmap size, its offset
// from the pen position to the bitmap's top-left corner (y down) and its advance.
struct ofGlyph {
    int atlasX = 0, atlasY = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;
    float advance = 0;
};

// A glyph's bitmap placed for drawing: its top-left corner in the view, y down.
struct ofPlacedGlyph {
    const ofGlyph* glyph;
    float x, y;
};

// The rasterised glyphs of a loaded font: one 8-bit coverage bitmap, rows top-down.
struct ofFontAtlas {
    int width = 0, height = 0;
    std::vector<unsigned char> coverage;
    std::vector<ofGlyph> glyphs;  // indexed by character code
};

// A TrueType font rasterised by FreeType at load. Text is drawn through the current renderer,
// in the current colour. A font that failed to load draws nothing; the first drawString with such
// a font in the process logs an error, later ones nothing.
class ofTrueTypeFont {
public:
    ofTrueTypeFont();
    ~ofTrueTypeFont();
    ofTrueTypeFont(const ofTrueTypeFont&) = delete;
    ofTrueTypeFont& operator=(const ofTrueTypeFont&) = delete;

    // The path goes through ofToDataPath. size is in points, dpi 0 means the default
    // resolution (96). Contours and simplification are accepted and not used: text is drawn
    // from bitmaps. Returns whether the font loaded; a failed load leaves it unloaded.
    bool load(const std::string& path, int size, bool antialiased = true,
              bool fullCharacterSet = true, bool makeContours = false, float simplifyAmt = 0.3f,
              int dpi = 0);
    bool isLoaded() const;

    // Left end at x, baseline at y.
    void drawString(const std::string& text, float x, float y) const;
    // The rectangle the glyphs of the text cover when drawn at (x, y), y down. vflip false
    // gives it for a y-up view (the rectangle mirrored about the baseline).
    ofRectangle getStringBoundingBox(const std::string& text, float x, float y,
                                     bool vflip = true) const;
    float getLineHeight() const;

    // For renderers: the glyphs and a slot where a renderer keeps what it made of them
    // (a texture), released with the font.
    const ofFontAtlas& atlas() const { return glyphAtlas; }
    const ofGlyph* glyph(unsigned char c) const;
    // The glyphs with a bitmap, placed for text drawn at (x, y).
    std::vector<ofPlacedGlyph> layout(const std::string& text, float x, float y) const;
    std::shared_ptr<void>& rendererData() const { return rendererCache; }

private:
    bool loaded = false;
    float lineHeight = 0;
    ofFontAtlas glyphAtlas;
    mutable std::shared_ptr<void> rendererCache;
};
