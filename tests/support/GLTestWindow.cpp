/*
 * Renders one frame in a GLFW window and reads it back for pixel checks. After the constructor
 * opens the window, the order is startFrame(), draw, then readBack(), which copies the back buffer
 * into a top-down RGBA array; pixel() and savePng() read only that array.
 */
#include "GLTestWindow.h"

#include <FreeImage.h>
#include <GL/glew.h>

#include <algorithm>

GLTestWindow::GLTestWindow(int width, int height)
    : window(std::make_unique<ofAppGLFWWindow>()), w(width), h(height) {
    // If setup fails, open stays false and w, h keep the requested size; otherwise the framebuffer
    // size, which the reads must cover, replaces it.
    open = window->setup(width, height);
    if (open) {
        w = window->getFramebufferWidth();
        h = window->getFramebufferHeight();
    }
}

GLTestWindow::~GLTestWindow() = default;

void GLTestWindow::startFrame() { window->startFrame(); }

void GLTestWindow::readBack() {
    // Reading a multisampled buffer directly gives unresolved edges: resolve it into a
    // single-sample buffer first.
    GLuint colour = 0, resolved = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    // The source is the default framebuffer's back buffer; blitting it into the single-sample
    // target resolves the samples, which needs equal rectangles.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    std::vector<unsigned char> bottomUp(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &resolved);
    glDeleteRenderbuffers(1, &colour);

    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 4;
    // GL gives rows bottom-up, so row y takes GL row h - 1 - y: with h = 420 the top row comes
    // from GL row 419.
    for (int y = 0; y < h; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<long>((h - 1 - y) * row), row,
                    rgba.begin() + static_cast<long>(y * row));
    }
}

ofColor GLTestWindow::pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * w + x) * 4;
    // Out-of-range coordinates, and reads before any readBack, give transparent black.
    if (x < 0 || y < 0 || x >= w || y >= h || i + 3 >= rgba.size()) return ofColor(0, 0, 0, 0);
    return ofColor(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

bool GLTestWindow::savePng(const std::string& path) const {
    FIBITMAP* bitmap = FreeImage_Allocate(w, h, 24);
    if (bitmap == nullptr) return false;
    for (int y = 0; y < h; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y);  // FreeImage rows run bottom-up
        for (int x = 0; x < w; ++x) {
            const ofColor c = pixel(x, y);
            row[x * 3 + FI_RGBA_RED] = c.r;
            row[x * 3 + FI_RGBA_GREEN] = c.g;
            row[x * 3 + FI_RGBA_BLUE] = c.b;
        }
    }
    const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str()) != 0;
    // Freed whether or not saving succeeded.
    FreeImage_Unload(bitmap);
    return saved;
}
