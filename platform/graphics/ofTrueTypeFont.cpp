/*
 * Loads a font by reading its file, rendering character codes 0..127 (or 0..255) with FreeType,
 * and packing the glyph bitmaps into one 8-bit coverage atlas 1024 pixels wide, whose glyph list
 * is indexed by character code. layout turns a string into glyph positions from those metrics.
 * drawString hands the text to the current renderer, and getStringBoundingBox measures the same
 * layout. Each load first empties the atlas and the renderer's cached data, so a renderer rebuilds
 * its texture from the new atlas.
 */
#include "ofTrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cmath>

#include "ofBaseRenderer.h"
#include "ofLoadFailure.h"
#include "ofLog.h"
#include "ofReadFileBytes.h"
#include "ofUtils.h"

namespace {

// Used when load is given a dpi of zero or less.
constexpr int kDefaultDpi = 96;
constexpr int kAtlasWidth = 1024;
// Blank pixels between neighbouring glyphs and around the atlas edges.
constexpr int kPadding = 1;

// Owns one FreeType library and face for the length of a load.
struct FaceHandle {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face is done before the library it was created in.
    ~FaceHandle() {
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

struct RenderedGlyph {
    ofGlyph metrics;
    std::vector<unsigned char> coverage;  // width x height, rows top-down
};

// Copies a FreeType bitmap into 8-bit coverage; monochrome bitmaps become 0 or 255.
std::vector<unsigned char> coverageOf(const FT_Bitmap& bitmap) {
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    std::vector<unsigned char> out(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (int col = 0; col < w; ++col) {
            unsigned char value;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // One bit per pixel, most significant bit first: column 10 tests byte 1 with mask
                // 0x20.
                value = (src[col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
            } else {
                value = src[col];
            }
            out[static_cast<size_t>(row) * w + col] = value;
        }
    }
    return out;
}

// Places the glyphs on shelves of one atlas, left to right, top to bottom.
void packAtlas(std::vector<RenderedGlyph>& rendered, ofFontAtlas& atlas) {
    int x = kPadding, y = kPadding, shelfHeight = 0;
    for (RenderedGlyph& g : rendered) {
        // A glyph that would cross the right edge starts a new shelf. At x 1020, a glyph 5 wide
        // needs 1020 + 5 + 1 = 1026 > 1024, so it moves to x 1, below the tallest glyph of the
        // current shelf.
        if (x + g.metrics.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        g.metrics.atlasX = x;
        g.metrics.atlasY = y;
        x += g.metrics.width + kPadding;
        shelfHeight = std::max(shelfHeight, g.metrics.height);
    }
    atlas.width = kAtlasWidth;
    // Down to the bottom of the last shelf plus padding; with no visible glyphs this is 2 rows.
    atlas.height = y + shelfHeight + kPadding;
    atlas.coverage.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
    for (const RenderedGlyph& g : rendered) {
        for (int row = 0; row < g.metrics.height; ++row) {
            std::copy_n(
                g.coverage.begin() + static_cast<long>(row) * g.metrics.width, g.metrics.width,
                atlas.coverage.begin() + static_cast<long>(g.metrics.atlasY + row) * atlas.width +
                    g.metrics.atlasX);
        }
    }
}

bool failed(const std::string& message) {
    ofLogLoadFailure("ofTrueTypeFont", message);
    return false;
}

}  // namespace

ofTrueTypeFont::ofTrueTypeFont() = default;
ofTrueTypeFont::~ofTrueTypeFont() = default;

bool ofTrueTypeFont::load(const std::string& path, int size, bool antialiased,
                          bool fullCharacterSet, bool, float, int dpi) {
    // Reset before any check, so a failed load leaves the font unloaded and keeps no texture of
    // the previous atlas.
    loaded = false;
    glyphAtlas = ofFontAtlas();
    rendererCache.reset();

    const std::string file = ofToDataPath(path);
    if (size <= 0) {
        ofLogError("ofTrueTypeFont") << "load(): size " << size << " is not positive";
        return false;
    }
    // Read by the platform rather than opened by FreeType: only a regular file of sensible size
    // is a font, and a FIFO must not block the start. The face uses the bytes until it is done.
    std::string bytes;
    if (!ofReadFileBytes(file, bytes, ofMaxFontFileBytes)) {
        return failed("load(): couldn't read \"" + file + "\"");
    }
    // Declared after bytes so that it is destroyed first: the face reads that buffer until
    // FT_Done_Face.
    FaceHandle handle;
    if (FT_Init_FreeType(&handle.library) != 0) {
        return failed("load(): FreeType did not start");
    }
    if (FT_New_Memory_Face(handle.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &handle.face) != 0) {
        return failed("load(): couldn't create face for \"" + file + "\"");
    }
    const FT_UInt resolution = static_cast<FT_UInt>(dpi > 0 ? dpi : kDefaultDpi);
    // Size in 26.6 fixed point: size 12 is 768. A width of 0 means the same as the height.
    if (FT_Set_Char_Size(handle.face, 0, static_cast<FT_F26Dot6>(size) * 64, resolution,
                         resolution) != 0) {
        return failed("load(): size " + std::to_string(size) + " unusable in \"" + file + "\"");
    }

    const int characters = fullCharacterSet ? 256 : 128;
    const FT_Int32 loadFlags =
        FT_LOAD_RENDER | (antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    // One entry per character code, so position c holds the glyph for code c. Codes with no glyph,
    // or whose load fails, keep default metrics and no coverage.
    std::vector<RenderedGlyph> rendered(characters);
    for (int c = 0; c < characters; ++c) {
        const FT_UInt index = FT_Get_Char_Index(handle.face, static_cast<FT_ULong>(c));
        if (index == 0 || FT_Load_Glyph(handle.face, index, loadFlags) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = handle.face->glyph;
        RenderedGlyph& g = rendered[c];
        g.metrics.width = static_cast<int>(slot->bitmap.width);
        g.metrics.height = static_cast<int>(slot->bitmap.rows);
        g.metrics.left = slot->bitmap_left;
        // Negated for a y-down view: a glyph whose top is 9 pixels above the baseline gets top -9,
        // which is added to the baseline's y.
        g.metrics.top = -slot->bitmap_top;
        // The advance is in 26.6 fixed point: 448 becomes 7 pixels.
        g.metrics.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.coverage = coverageOf(slot->bitmap);
    }
    packAtlas(rendered, glyphAtlas);
    glyphAtlas.glyphs.reserve(rendered.size());
    for (const RenderedGlyph& g : rendered) {
        glyphAtlas.glyphs.push_back(g.metrics);
    }
    lineHeight = static_cast<float>(handle.face->size->metrics.height) / 64.0f;
    loaded = true;
    return true;
}

bool ofTrueTypeFont::isLoaded() const { return loaded; }

const ofGlyph* ofTrueTypeFont::glyph(unsigned char c) const {
    // Codes beyond the loaded set, such as 200 after a 128-character load, give no glyph, as does
    // every code of an unloaded font.
    if (c >= glyphAtlas.glyphs.size()) {
        return nullptr;
    }
    return &glyphAtlas.glyphs[c];
}

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) const {
    if (!loaded) {
        // Said once: a program draws its texts in every frame, and the failed load has already
        // named the file.
        static std::atomic<bool> said{false};
        if (!said.exchange(true)) {
            ofLogError("ofTrueTypeFont") << "drawString(): font not allocated";
        }
        return;
    }
    ofGetCurrentRenderer().drawText(*this, text, x, y);
}

std::vector<ofPlacedGlyph> ofTrueTypeFont::layout(const std::string& text, float x, float y) const {
    std::vector<ofPlacedGlyph> placed;
    // The pen keeps fractional advances; only each glyph's position is rounded, so rounding errors
    // don't add up along the string.
    float pen = 0;
    for (unsigned char c : text) {
        const ofGlyph* g = glyph(c);
        if (!g) {
            continue;
        }
        // Glyphs without pixels, such as a space, advance the pen but are not placed.
        if (g->width > 0 && g->height > 0) {
            // Whole pixel columns and rows keep the glyphs sharp.
            placed.push_back({g, std::round(x + pen) + static_cast<float>(g->left),
                              std::round(y) + static_cast<float>(g->top)});
        }
        pen += g->advance;
    }
    return placed;
}

ofRectangle ofTrueTypeFont::getStringBoundingBox(const std::string& text, float x, float y,
                                                 bool vflip) const {
    const std::vector<ofPlacedGlyph> placed = layout(text, x, y);
    if (placed.empty()) {
        return ofRectangle(x, y, 0, 0);
    }
    float minX = placed[0].x, minY = placed[0].y;
    float maxX = minX, maxY = minY;
    for (const ofPlacedGlyph& p : placed) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x + static_cast<float>(p.glyph->width));
        maxY = std::max(maxY, p.y + static_cast<float>(p.glyph->height));
    }
    // Without vflip, the box is mirrored about the baseline y: with y 100 and glyphs spanning
    // 90..102, the box starts at 98 and is 12 high.
    if (!vflip) {
        return ofRectangle(minX, 2 * y - maxY, maxX - minX, maxY - minY);
    }
    return ofRectangle(minX, minY, maxX - minX, maxY - minY);
}

float ofTrueTypeFont::getLineHeight() const { return lineHeight; }
