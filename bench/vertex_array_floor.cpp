/*
 * Turns a recorded frame's draw commands into vertex arrays and draws them with client-side
 * arrays. The constructor walks the commands once, opening an off-screen pass at each BeginFbo and
 * returning to the on-screen pass at EndFbo. add turns each primitive into vertices appended to a
 * batch chosen by primitive mode and texture. textureFor and offScreenFor create textures and
 * framebuffers on first use, keyed by the address of the font, image or FBO, and the destructor
 * deletes them. drawOffScreen runs before drawOnScreen so that on-screen quads of an FBO sample
 * what its pass drew this frame.
 */
#include "vertex_array_floor.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "ofFbo.h"
#include "ofImage.h"
#include "ofTrueTypeFont.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// As many segments as the GL renderer gives a circle of this radius.
int segmentsOf(float radius) {
    // Radius 5 gives ceil(10) = 10, raised to 16; radius 40 gives 80; radius 100 gives 200, cut to
    // 128. fabs gives a negative radius the same count.
    return std::clamp(static_cast<int>(std::ceil(std::fabs(radius) * 2.0f)), 16, 128);
}

unsigned upload(GLint internalFormat, int width, int height, GLenum format,
                const unsigned char* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Alignment 1 lets rows of any width be read unpadded, as the one-byte alpha atlas needs; the
    // setting stays changed and the new texture stays bound. With null pixels only storage is
    // allocated.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    return texture;
}

}  // namespace

VertexArrayFloor::VertexArrayFloor(const std::vector<ofDrawCommand>& frame) {
    // Commands before any BeginFbo, and after each EndFbo, go on screen; an EndFbo returns to the
    // on-screen pass, not to an enclosing off-screen one.
    Pass* pass = &onScreen;
    for (const ofDrawCommand& command : frame) {
        switch (command.kind) {
            case ofDrawCommand::BeginFbo:
                offScreenPasses.emplace_back();
                pass = &offScreenPasses.back();
                // The target points into the map offScreens, whose elements keep their address as
                // the map grows.
                pass->target = &offScreenFor(command.target, static_cast<int>(command.rect.width),
                                             static_cast<int>(command.rect.height));
                break;
            case ofDrawCommand::EndFbo:
                pass = &onScreen;
                break;
            case ofDrawCommand::Clear:
                // A pass keeps only the last clear colour and clears once, before all its batches.
                // Components go from 0 to 255 into 0 to 1: 128 becomes about 0.502.
                pass->clears = true;
                pass->clearColor[0] = command.clearColor.r / 255.0f;
                pass->clearColor[1] = command.clearColor.g / 255.0f;
                pass->clearColor[2] = command.clearColor.b / 255.0f;
                pass->clearColor[3] = command.clearColor.a / 255.0f;
                break;
            default:
                add(command, *pass);
        }
    }
}

VertexArrayFloor::~VertexArrayFloor() {
    for (auto& [owner, texture] : textures) glDeleteTextures(1, &texture);
    for (auto& [owner, image] : offScreens) {
        glDeleteFramebuffers(1, &image.framebuffer);
        glDeleteTextures(1, &image.texture);
    }
}

VertexArrayFloor::Batch& VertexArrayFloor::batch(Pass& pass, unsigned mode, unsigned texture) {
    // A linear search joins every primitive of one mode and texture in a pass into a single batch,
    // drawn in order of first appearance rather than in recorded order.
    for (Batch& b : pass.batches) {
        if (b.mode == mode && b.texture == texture) return b;
    }
    // push_back may reallocate, so a returned Batch reference holds only until the next call for
    // the same pass.
    pass.batches.push_back(Batch{mode, texture, {}, {}, {}});
    return pass.batches.back();
}

VertexArrayFloor::OffScreen& VertexArrayFloor::offScreenFor(const void* fbo, int width,
                                                            int height) {
    // operator[] inserts a zeroed entry on first sight; a nonzero framebuffer marks it as built,
    // and later sizes given for the same key are ignored.
    OffScreen& image = offScreens[fbo];
    if (image.framebuffer) return image;
    image.width = width;
    image.height = height;
    image.texture = upload(GL_RGBA8, width, height, GL_RGBA, nullptr);
    glGenFramebuffers(1, &image.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.texture, 0);
    // Binding framebuffer 0 again leaves the window as the target after creation.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

unsigned VertexArrayFloor::textureFor(const ofDrawCommand& command) {
    // An FBO drawn before any pass into it gets its image here, sized from the ofFbo and under the
    // same key a BeginFbo uses.
    if (command.kind == ofDrawCommand::Fbo) {
        const auto* fbo = static_cast<const ofFbo*>(command.target);
        return offScreenFor(fbo, static_cast<int>(fbo->getWidth()),
                            static_cast<int>(fbo->getHeight()))
            .texture;
    }
    // Zero marks a target not yet uploaded.
    unsigned& texture = textures[command.target];
    if (texture) return texture;
    if (command.kind == ofDrawCommand::Text) {
        const ofFontAtlas& atlas = static_cast<const ofTrueTypeFont*>(command.target)->atlas();
        // The atlas becomes a one-byte alpha texture; GL_MODULATE in draw multiplies it by the
        // vertex colour, so glyphs take the command's colour and their coverage from the atlas.
        texture = upload(GL_ALPHA, atlas.width, atlas.height, GL_ALPHA, atlas.coverage.data());
    } else {
        const auto* image = static_cast<const ofImage*>(command.target);
        texture = upload(GL_RGBA8, static_cast<int>(image->getWidth()),
                         static_cast<int>(image->getHeight()), GL_RGBA, image->pixels().data());
    }
    return texture;
}

void VertexArrayFloor::add(const ofDrawCommand& command, Pass& pass) {
    const ofColor& c = command.style.color;
    // Every vertex carries the command's colour, so xy grows by two floats and rgba by four bytes
    // in step, and xy.size() / 2 is the vertex count.
    auto vertex = [&c](Batch& b, float x, float y) {
        b.xy.insert(b.xy.end(), {x, y});
        b.rgba.insert(b.rgba.end(), {c.r, c.g, c.b, c.a});
    };
    // Two triangles, six vertices, per rectangle in the untextured triangle batch.
    auto triangles = [&](float left, float top, float right, float bottom) {
        Batch& b = batch(pass, GL_TRIANGLES, 0);
        for (auto [x, y] : {std::pair{left, top},
                            {right, top},
                            {right, bottom},
                            {left, top},
                            {right, bottom},
                            {left, bottom}}) {
            vertex(b, x, y);
        }
    };
    auto textured = [&](unsigned texture, float x, float y, float w, float h, float s0, float t0,
                        float s1, float t1) {
        Batch& b = batch(pass, GL_QUADS, texture);
        vertex(b, x, y);
        vertex(b, x + w, y);
        vertex(b, x + w, y + h);
        vertex(b, x, y + h);
        // Texture coordinates follow the four corners in the same order as the vertices.
        b.st.insert(b.st.end(), {s0, t0, s1, t0, s1, t1, s0, t1});
    };
    const std::vector<ofVec2f>& p = command.points;
    const ofRectangle& r = command.rect;
    switch (command.kind) {
        case ofDrawCommand::Line: {
            Batch& lines = batch(pass, GL_LINES, 0);
            vertex(lines, p[0].x, p[0].y);
            vertex(lines, p[1].x, p[1].y);
            break;
        }
        case ofDrawCommand::Polyline: {
            Batch& lines = batch(pass, GL_LINES, 0);
            // Open, n points give n - 1 segments; closed, the last wraps by modulo: three points
            // give (0,1), (1,2), (2,0). The size check stops p.size() - 1 from wrapping when p is
            // empty.
            const size_t segments = command.closed ? p.size() : p.size() - 1;
            for (size_t i = 0; i < segments && p.size() > 1; ++i) {
                vertex(lines, p[i].x, p[i].y);
                vertex(lines, p[(i + 1) % p.size()].x, p[(i + 1) % p.size()].y);
            }
            break;
        }
        case ofDrawCommand::Circle: {
            const int n = segmentsOf(command.radius);
            // A filled circle is a fan laid out as separate triangles of centre and two rim
            // points; an outline is n rim segments. With n = 16 each step is 22.5 degrees.
            Batch& b = batch(pass, command.style.bFill ? GL_TRIANGLES : GL_LINES, 0);
            for (int i = 0; i < n; ++i) {
                const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
                const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
                if (command.style.bFill) vertex(b, p[0].x, p[0].y);
                vertex(b, p[0].x + command.radius * std::cos(a0),
                       p[0].y + command.radius * std::sin(a0));
                vertex(b, p[0].x + command.radius * std::cos(a1),
                       p[0].y + command.radius * std::sin(a1));
            }
            break;
        }
        case ofDrawCommand::Rectangle: {
            // Negative sizes are turned round: x 10 with width -4 gives left 6, right 10.
            const float left = std::min(r.x, r.x + r.width), right = std::max(r.x, r.x + r.width);
            const float top = std::min(r.y, r.y + r.height), bottom = std::max(r.y, r.y + r.height);
            if (command.style.bFill) {
                triangles(left, top, right, bottom);
                break;
            }
            // The outline is four strips of lineWidth centred on the edges: top and bottom span
            // the corners, the sides fill between them. lineWidth 2 on 0..10 gives a top strip x
            // -1..11, y -1..1, and a left strip x -1..1, y 1..9.
            const float h = command.style.lineWidth / 2;
            triangles(left - h, top - h, right + h, top + h);
            triangles(left - h, bottom - h, right + h, bottom + h);
            triangles(left - h, top + h, left + h, bottom - h);
            triangles(right - h, top + h, right + h, bottom - h);
            break;
        }
        case ofDrawCommand::Text: {
            const auto* font = static_cast<const ofTrueTypeFont*>(command.target);
            const unsigned texture = textureFor(command);
            const float aw = static_cast<float>(font->atlas().width);
            const float ah = static_cast<float>(font->atlas().height);
            // Coordinates are the glyph's atlas rectangle over the atlas size: atlasX 64, width 8
            // in a 256-wide atlas give s from 0.25 to 0.28125.
            for (const ofPlacedGlyph& g : font->layout(command.text, p[0].x, p[0].y)) {
                const ofGlyph& m = *g.glyph;
                textured(texture, g.x, g.y, static_cast<float>(m.width),
                         static_cast<float>(m.height), static_cast<float>(m.atlasX) / aw,
                         static_cast<float>(m.atlasY) / ah,
                         static_cast<float>(m.atlasX + m.width) / aw,
                         static_cast<float>(m.atlasY + m.height) / ah);
            }
            break;
        }
        case ofDrawCommand::Image:
        case ofDrawCommand::Fbo:
            textured(textureFor(command), r.x, r.y, r.width, r.height, 0, 0, 1, 1);
            break;
        default:
            break;
    }
}

void VertexArrayFloor::draw(const Pass& pass) {
    if (pass.clears) {
        glClearColor(pass.clearColor[0], pass.clearColor[1], pass.clearColor[2],
                     pass.clearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Every line batch is drawn one pixel wide, whatever width was recorded.
    glLineWidth(1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (const Batch& b : pass.batches) {
        glVertexPointer(2, GL_FLOAT, 0, b.xy.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, b.rgba.data());
        if (b.texture) {
            // Texturing is switched on only around a textured batch, so untextured batches sample
            // nothing.
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, b.st.data());
        }
        glDrawArrays(b.mode, 0, static_cast<GLsizei>(b.xy.size() / 2));
        if (b.texture) {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisable(GL_TEXTURE_2D);
        }
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void VertexArrayFloor::drawOffScreen() {
    for (const Pass& pass : offScreenPasses) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.target->framebuffer);
        // Each pass gets a viewport and y-down orthographic view of its image's size; these stay
        // set after the window's framebuffer is bound again.
        glViewport(0, 0, pass.target->width, pass.target->height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, pass.target->width, pass.target->height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        draw(pass);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws into whatever framebuffer and view are current.
void VertexArrayFloor::drawOnScreen() { draw(onScreen); }
