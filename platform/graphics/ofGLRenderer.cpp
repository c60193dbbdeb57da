#include "ofGLRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "ofFbo.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofTrueTypeFont.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Textures and framebuffers that fonts, images and off-screen images keep are released when
// their owner goes; once the renderer (and with it the context) is gone there is nothing left
// to release.
bool contextAlive = false;

struct TextureHandle {
    GLuint texture = 0;
    ~TextureHandle() {
        if (contextAlive && texture) {
            glDeleteTextures(1, &texture);
        }
    }
};

struct FramebufferHandle {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    ~FramebufferHandle() {
        if (!contextAlive) {
            return;
        }
        if (framebuffer) {
            glDeleteFramebuffers(1, &framebuffer);
        }
        if (texture) {
            glDeleteTextures(1, &texture);
        }
    }
};

// Magnified images keep their pixels sharp; reduced ones are averaged.
void setTextureFilters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint uploadTexture(GLint internalFormat, int width, int height, GLenum format,
                     const unsigned char* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureFilters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    return texture;
}

GLuint fontTexture(const ofTrueTypeFont& font) {
    std::shared_ptr<void>& slot = font.rendererData();
    if (!slot) {
        auto handle = std::make_shared<TextureHandle>();
        const ofFontAtlas& atlas = font.atlas();
        handle->texture =
            uploadTexture(GL_ALPHA, atlas.width, atlas.height, GL_ALPHA, atlas.coverage.data());
        slot = handle;
    }
    return static_cast<TextureHandle*>(slot.get())->texture;
}

GLuint imageTexture(const ofImage& image) {
    std::shared_ptr<void>& slot = image.rendererData();
    if (!slot) {
        auto handle = std::make_shared<TextureHandle>();
        handle->texture =
            uploadTexture(GL_RGBA8, static_cast<int>(image.getWidth()),
                          static_cast<int>(image.getHeight()), GL_RGBA, image.pixels().data());
        slot = handle;
    }
    return static_cast<TextureHandle*>(slot.get())->texture;
}

// Textured drawing: GL_TEXTURE_2D is on only between these two. Quads go between them, so
// that the texture is switched once for a whole string rather than once per glyph: a
// software rasteriser pays for every texture state change.
void beginTextured(GLuint texture) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
}

void endTextured() {
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// One textured rectangle; (s0, t0) at its top-left corner, (s1, t1) at its bottom-right.
void quadVertices(float x, float y, float w, float h, float s0, float t0, float s1, float t1) {
    glTexCoord2f(s0, t0);
    glVertex2f(x, y);
    glTexCoord2f(s1, t0);
    glVertex2f(x + w, y);
    glTexCoord2f(s1, t1);
    glVertex2f(x + w, y + h);
    glTexCoord2f(s0, t1);
    glVertex2f(x, y + h);
}

void texturedQuad(GLuint texture, float x, float y, float w, float h, float s0, float t0, float s1,
                  float t1) {
    beginTextured(texture);
    quadVertices(x, y, w, h, s0, t0, s1, t1);
    endTextured();
}

// How far line vertices are moved so that a one-pixel line at a whole coordinate covers exactly
// one row or column of pixels. Multisampled lines cover the samples within half a pixel of
// them: through the pixel centres. Single-sampled lines light the pixels whose diamond they
// leave: just off the centres, so that the pixel at a joint of two segments is never in doubt.
float lineOffset = 0.5f;

void chooseLineOffset() {
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    lineOffset = sampleBuffers > 0 ? 0.5f : 0.375f;
}

void lineVertex(float x, float y) { glVertex2f(x + lineOffset, y + lineOffset); }

void filledQuad(float left, float top, float right, float bottom) {
    if (right <= left || bottom <= top) {
        return;
    }
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
}

int circleSegments(float radius) {
    const int segments = static_cast<int>(std::ceil(std::fabs(radius) * 2.0f));
    return segments < 16 ? 16 : (segments > 128 ? 128 : segments);
}

}  // namespace

ofGLRenderer::ofGLRenderer() {
    contextAlive = true;
    glEnable(GL_BLEND);
    // Keeps the destination alpha at 255 on an opaque target, and correct in an off-screen
    // image that starts transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

ofGLRenderer::~ofGLRenderer() { contextAlive = false; }

void ofGLRenderer::startFrame(int framebufferWidth, int framebufferHeight,
                              const ofColor& background) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    viewStack.clear();
    setPixelView(framebufferWidth, framebufferHeight);
    chooseLineOffset();
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f,
                 background.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofGLRenderer::setPixelView(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ofGLRenderer::applyColor() {
    const ofColor& c = style().color;
    glColor4ub(c.r, c.g, c.b, c.a);
    glLineWidth(style().lineWidth);
}

void ofGLRenderer::drawLine(float x1, float y1, float x2, float y2) {
    applyColor();
    glBegin(GL_LINES);
    lineVertex(x1, y1);
    lineVertex(x2, y2);
    glEnd();
}

void ofGLRenderer::drawRectangle(const ofRectangle& rect) {
    applyColor();
    const float left = std::min(rect.x, rect.x + rect.width);
    const float right = std::max(rect.x, rect.x + rect.width);
    const float top = std::min(rect.y, rect.y + rect.height);
    const float bottom = std::max(rect.y, rect.y + rect.height);
    if (style().bFill) {
        filledQuad(left, top, right, bottom);
        return;
    }
    // The outline as four strips centred on the edges' pixel rows and columns, not a line
    // loop: multisampled lines leave the corners partly covered. The strips do not overlap,
    // so a translucent outline is blended once everywhere.
    const float half = style().lineWidth / 2;
    const float l = left + 0.5f, r = right + 0.5f, t = top + 0.5f, b = bottom + 0.5f;
    filledQuad(l - half, t - half, r + half, t + half);
    filledQuad(l - half, b - half, r + half, b + half);
    filledQuad(l - half, t + half, l + half, b - half);
    filledQuad(r - half, t + half, r + half, b - half);
}

void ofGLRenderer::drawCircle(float x, float y, float radius) {
    applyColor();
    const int segments = circleSegments(radius);
    if (style().bFill) {
        glBegin(GL_TRIANGLE_FAN);
        glVertex2f(x, y);
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            glVertex2f(x + radius * std::cos(a), y + radius * std::sin(a));
        }
    } else {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            lineVertex(x + radius * std::cos(a), y + radius * std::sin(a));
        }
    }
    glEnd();
}

void ofGLRenderer::drawPolyline(const std::vector<ofVec2f>& vertices, bool closed) {
    if (vertices.empty()) {
        return;
    }
    applyColor();
    glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (const ofVec2f& v : vertices) {
        lineVertex(v.x, v.y);
    }
    glEnd();
}

void ofGLRenderer::clear(float r, float g, float b, float a) {
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofGLRenderer::drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y) {
    if (!font.isLoaded()) {
        return;
    }
    const std::vector<ofPlacedGlyph> placed = font.layout(text, x, y);
    if (placed.empty()) {
        return;
    }
    const ofFontAtlas& atlas = font.atlas();
    const GLuint texture = fontTexture(font);
    const float aw = static_cast<float>(atlas.width), ah = static_cast<float>(atlas.height);
    applyColor();
    beginTextured(texture);
    for (const ofPlacedGlyph& p : placed) {
        const ofGlyph& g = *p.glyph;
        quadVertices(p.x, p.y, static_cast<float>(g.width), static_cast<float>(g.height),
                     static_cast<float>(g.atlasX) / aw, static_cast<float>(g.atlasY) / ah,
                     static_cast<float>(g.atlasX + g.width) / aw,
                     static_cast<float>(g.atlasY + g.height) / ah);
    }
    endTextured();
}

void ofGLRenderer::drawImage(const ofImage& image, float x, float y, float w, float h) {
    if (!image.isAllocated()) {
        return;
    }
    applyColor();
    texturedQuad(imageTexture(image), x, y, w, h, 0, 0, 1, 1);
}

void ofGLRenderer::allocateFbo(ofFbo& fbo) {
    releaseFbo(fbo);
    if (!GLEW_VERSION_3_0 && !GLEW_ARB_framebuffer_object) {
        ofLogError("ofFbo") << "allocate(): framebuffer objects are not supported";
        return;
    }
    auto handle = std::make_shared<FramebufferHandle>();
    handle->texture = uploadTexture(GL_RGBA8, static_cast<int>(fbo.getWidth()),
                                    static_cast<int>(fbo.getHeight()), GL_RGBA, nullptr);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &handle->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, handle->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle->texture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // A new image starts transparent.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ofLogError("ofFbo") << "allocate(): framebuffer incomplete, status 0x" << std::hex
                            << status;
        return;
    }
    fbo.framebufferId = handle->framebuffer;
    fbo.textureId = handle->texture;
    fbo.rendererData = handle;
}

void ofGLRenderer::releaseFbo(ofFbo& fbo) {
    fbo.rendererData.reset();
    fbo.framebufferId = 0;
    fbo.textureId = 0;
}

void ofGLRenderer::beginFbo(ofFbo& fbo) {
    SavedView saved{};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved.framebuffer);
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    // Saved here, not on GL's matrix stacks: the projection stack may hold only two entries.
    glGetFloatv(GL_PROJECTION_MATRIX, saved.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, saved.modelview);
    viewStack.push_back(saved);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.framebufferId);
    setPixelView(static_cast<int>(fbo.getWidth()), static_cast<int>(fbo.getHeight()));
    chooseLineOffset();
}

void ofGLRenderer::endFbo(ofFbo&) {
    if (viewStack.empty()) {
        return;
    }
    const SavedView saved = viewStack.back();
    viewStack.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(saved.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(saved.modelview);
    chooseLineOffset();
}

void ofGLRenderer::drawFbo(const ofFbo& fbo, float x, float y, float w, float h) {
    if (!fbo.textureId) {
        return;
    }
    applyColor();
    // The image's first row is its bottom one: drawn in a y-down view, t runs from 1 to 0.
    texturedQuad(fbo.textureId, x, y, w, h, 0, 1, 1, 0);
}
