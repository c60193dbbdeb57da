#pragma once

#include <memory>

struct GLFWwindow;
class ofBaseApp;
class ofGLRenderer;

// The program's one window (GLFW): an OpenGL 2.1 context with 4x multisampling, double
// buffering and vertical sync, created hidden. It turns GLFW's key and mouse callbacks into the
// application's events and owns the GL renderer.
class ofAppGLFWWindow {
public:
    ofAppGLFWWindow();
    ~ofAppGLFWWindow();
    ofAppGLFWWindow(const ofAppGLFWWindow&) = delete;
    ofAppGLFWWindow& operator=(const ofAppGLFWWindow&) = delete;

    // Opens the hidden window and installs its renderer as the current one.
    bool setup(int width, int height);
    void setApp(ofBaseApp* app) { eventTarget = app; }

    void show();
    void setShape(int width, int height);
    int getFramebufferWidth() const;
    int getFramebufferHeight() const;
    bool closeRequested() const;
    bool escapePressed() const { return escape; }

    void startFrame();
    // Swaps the buffers (paced to about 60 a second where the display cannot sync) and
    // handles the pending events.
    void finishFrame();

private:
    static ofAppGLFWWindow* from(GLFWwindow* window);
    static void onChar(GLFWwindow* window, unsigned int codepoint);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onCursor(GLFWwindow* window, double x, double y);
    static void onButton(GLFWwindow* window, int button, int action, int mods);
    static void onFramebufferSize(GLFWwindow* window, int width, int height);

    void keyPressed(int key);
    void paceFrame();
    void toFramebufferPixels(double& x, double& y) const;

    GLFWwindow* window = nullptr;
    std::unique_ptr<ofGLRenderer> renderer;
    ofBaseApp* eventTarget = nullptr;
    bool swapControl = false;
    bool escape = false;
    double nextFrameTime = 0;
};
