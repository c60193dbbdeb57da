/*
 * Opens a hidden GLFW window with an OpenGL context, loads the GL entry points through GLEW and
 * installs its own GL renderer as the current one. Each GLFW callback finds the window object
 * through the user pointer set in setup. The callbacks turn key, cursor, button and resize events
 * into calls on the application; mouse events are first offered to the listeners in ofEvents. In
 * each pass the frame loop calls startFrame, draws, then calls finishFrame. finishFrame swaps,
 * sleeps to about 60 frames a second when no swap-control extension was found, and polls the
 * events for the next pass. setup must succeed before any other method is called, since each of
 * them uses the window.
 */
#include "ofAppGLFWWindow.h"

#include <GL/glew.h>
// GLEW first: it must come before any other GL header.
#include <GLFW/glfw3.h>

#include <chrono>
#include <thread>

#include "ofBaseApp.h"
#include "ofGLRenderer.h"
#include "ofLog.h"

namespace {

// Target length of one frame when finishFrame paces with sleeps instead of vertical sync.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
// Passed to the renderer's startFrame in every frame as the background.
const ofColor kBackground(200, 200, 200, 255);

// Installed before glfwInit, so failures during initialisation are logged too.
void onGlfwError(int code, const char* description) {
    ofLogError("ofAppGLFWWindow") << "GLFW error " << code << ": " << description;
}

// GUI panels first; an event none of them took goes on to the application, if there is one.
void deliverMouse(ofMouseEventArgs& args, ofBaseApp* app) {
    // ofNotifyMouseEvent records position and buttons even when a listener consumes the event, so
    // ofGetMouseX, ofGetMouseY and ofGetMousePressed stay current with or without an application.
    if (ofNotifyMouseEvent(args) || !app) {
        return;
    }
    // Coordinates are truncated toward zero for the application, e.g. 10.9 becomes 10.
    const int mx = static_cast<int>(args.x), my = static_cast<int>(args.y);
    switch (args.type) {
        case ofMouseEventArgs::Pressed:
            app->mousePressed(mx, my, args.button);
            break;
        case ofMouseEventArgs::Dragged:
            app->mouseDragged(mx, my, args.button);
            break;
        case ofMouseEventArgs::Released:
            app->mouseReleased(mx, my, args.button);
            break;
        case ofMouseEventArgs::Moved:
            app->mouseMoved(mx, my);
            break;
    }
}

// Keys that send no character but reach keyPressed with their ASCII code.
int controlKeyCode(int key) {
    switch (key) {
        case GLFW_KEY_ESCAPE:
            return 27;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return 13;
        case GLFW_KEY_TAB:
            return 9;
        case GLFW_KEY_BACKSPACE:
            return 8;
        case GLFW_KEY_DELETE:
            return 127;
        default:
            // -1 makes onKey ignore the key; printable keys reach keyPressed through onChar
            // instead.
            return -1;
    }
}

// Buttons are numbered in the X order: 0 left, 1 middle, 2 right (GLFW swaps the last two).
int buttonNumber(int glfwButton) {
    if (glfwButton == GLFW_MOUSE_BUTTON_RIGHT) {
        return 2;
    }
    if (glfwButton == GLFW_MOUSE_BUTTON_MIDDLE) {
        return 1;
    }
    // Left and the extra buttons keep GLFW's number, e.g. GLFW_MOUSE_BUTTON_4 (3) stays 3.
    return glfwButton;
}

// Bit mask of held buttons in buttonNumber's numbering, as ofMouseState keeps it: left and right
// held gives 0b101 = 5.
int mouseButtonsDown(GLFWwindow* window) {
    int down = 0;
    for (int b = GLFW_MOUSE_BUTTON_1; b <= GLFW_MOUSE_BUTTON_LAST; ++b) {
        if (glfwGetMouseButton(window, b) == GLFW_PRESS) {
            down |= 1 << buttonNumber(b);
        }
    }
    return down;
}

}  // namespace

ofAppGLFWWindow::ofAppGLFWWindow() = default;

ofAppGLFWWindow::~ofAppGLFWWindow() {
    // The current renderer is cleared only when it is this window's, so later drawing falls back
    // to the recording renderer instead of reaching a deleted object; the renderer goes before the
    // window and its context.
    if (ofGLRenderer* gl = renderer.get()) {
        if (&ofGetCurrentRenderer() == gl) {
            ofSetCurrentRenderer(nullptr);
        }
    }
    renderer.reset();
    if (window) {
        glfwDestroyWindow(window);
    }
    glfwTerminate();
}

bool ofAppGLFWWindow::setup(int width, int height) {
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) {
        ofLogError("ofAppGLFWWindow") << "setup(): GLFW could not start (no display?)";
        return false;
    }
    // A 2.1 context with 4 samples and double buffering; the window stays hidden until the frame
    // loop shows it after the first update.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    // Nothing is drawn with a depth or stencil test. Without those buffers a software
    // rasteriser clears and stores half as many bytes a sample in every frame.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(width, height, "", nullptr, nullptr);
    if (!window) {
        ofLogError("ofAppGLFWWindow")
            << "setup(): could not open a " << width << " x " << height << " window";
        return false;
    }
    // GLEW needs a current context to look up entry points, so this comes before glewInit;
    // glewExperimental makes it query every entry point, not only those of advertised extensions.
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK) {
        ofLogError("ofAppGLFWWindow")
            << "setup(): GLEW: " << reinterpret_cast<const char*>(glewGetErrorString(glewStatus));
        return false;
    }
    // Asks for one refresh per swap. Without one of these GLX extensions that request has no
    // effect, so a false swapControl makes finishFrame pace with sleeps.
    glfwSwapInterval(1);
    swapControl = glfwExtensionSupported("GLX_EXT_swap_control") ||
                  glfwExtensionSupported("GLX_MESA_swap_control") ||
                  glfwExtensionSupported("GLX_SGI_swap_control");

    // On a high-density display the window is shaped so its framebuffer has the asked size.
    setShape(width, height);

    // The user pointer goes in before any callback, since each callback reaches this object
    // through from().
    glfwSetWindowUserPointer(window, this);
    glfwSetCharCallback(window, onChar);
    glfwSetKeyCallback(window, onKey);
    glfwSetCursorPosCallback(window, onCursor);
    glfwSetMouseButtonCallback(window, onButton);
    glfwSetFramebufferSizeCallback(window, onFramebufferSize);

    renderer = std::make_unique<ofGLRenderer>();
    ofSetCurrentRenderer(renderer.get());
    // Pacing starts from now; paceFrame adds one frame to this before comparing.
    nextFrameTime = glfwGetTime();
    return true;
}

void ofAppGLFWWindow::show() { glfwShowWindow(window); }

// The size is scaled by the window-to-framebuffer ratio: an 800 x 600 window on a 1600 x 1200
// framebuffer, asked for 1024 x 768, is set to 512 x 384. Integer division truncates, so asking
// 1025 at that ratio gives 512 and a 1024-pixel framebuffer.
void ofAppGLFWWindow::setShape(int width, int height) {
    int windowWidth = 0, windowHeight = 0, fbWidth = 0, fbHeight = 0;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    // With no framebuffer size to compare with, the size is used as asked.
    if (fbWidth <= 0 || fbHeight <= 0) {
        glfwSetWindowSize(window, width, height);
        return;
    }
    glfwSetWindowSize(window, width * windowWidth / fbWidth, height * windowHeight / fbHeight);
}

int ofAppGLFWWindow::getFramebufferWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    return w;
}

int ofAppGLFWWindow::getFramebufferHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    return h;
}

bool ofAppGLFWWindow::closeRequested() const { return glfwWindowShouldClose(window); }

void ofAppGLFWWindow::startFrame() {
    // Framebuffer size in pixels, which on a high-density display differs from the window size.
    renderer->startFrame(getFramebufferWidth(), getFramebufferHeight(), kBackground);
}

void ofAppGLFWWindow::finishFrame() {
    glfwSwapBuffers(window);
    if (!swapControl) {
        paceFrame();
    }
    // Events are handled after the swap, so callbacks run between frames and the next update sees
    // their effects.
    glfwPollEvents();
}

void ofAppGLFWWindow::paceFrame() {
    // Example: nextFrameTime 1.0 becomes 1.0167. At now 1.01 the thread sleeps 0.0067 s. At now
    // 1.1 it is more than a frame behind (1.0167 < 1.0833), so it restarts from 1.1.
    nextFrameTime += kFallbackFrameSeconds;
    const double now = glfwGetTime();
    if (nextFrameTime < now - kFallbackFrameSeconds) {
        // Far behind (a long frame): start counting again from now rather than racing.
        nextFrameTime = now;
        return;
    }
    // Less than one frame behind gives no sleep here, and following passes catch up by sleeping
    // less.
    if (nextFrameTime > now) {
        std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameTime - now));
    }
}

ofAppGLFWWindow* ofAppGLFWWindow::from(GLFWwindow* window) {
    return static_cast<ofAppGLFWWindow*>(glfwGetWindowUserPointer(window));
}

// onChar and onKey both end here, so the application sees typed characters as code points and
// control keys as ASCII codes.
void ofAppGLFWWindow::keyPressed(int key) {
    if (eventTarget) {
        eventTarget->keyPressed(key);
    }
    // The program's own Esc handling comes after the application's.
    if (key == 27) {
        // Read by the frame loop through escapePressed, which ends the loop after the current
        // pass; nothing clears the flag.
        escape = true;
    }
}

void ofAppGLFWWindow::onChar(GLFWwindow* window, unsigned int codepoint) {
    // The code point is passed as the key, e.g. 'a' gives 97 and 'é' gives 233.
    from(window)->keyPressed(static_cast<int>(codepoint));
}

void ofAppGLFWWindow::onKey(GLFWwindow* window, int key, int, int action, int) {
    // Presses and key repeats both go on, so holding Backspace sends 8 repeatedly.
    if (action == GLFW_RELEASE) {
        return;
    }
    const int code = controlKeyCode(key);
    if (code >= 0) {
        from(window)->keyPressed(code);
    }
}

// Window coordinates are scaled by framebuffer over window size: on a 2:1 display the cursor at
// (100, 50) becomes (200, 100). A zero window dimension leaves that coordinate unscaled.
void ofAppGLFWWindow::toFramebufferPixels(double& x, double& y) const {
    int windowWidth = 0, windowHeight = 0, fbWidth = 0, fbHeight = 0;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    if (windowWidth > 0) {
        x *= static_cast<double>(fbWidth) / windowWidth;
    }
    if (windowHeight > 0) {
        y *= static_cast<double>(fbHeight) / windowHeight;
    }
}

void ofAppGLFWWindow::onCursor(GLFWwindow* window, double x, double y) {
    ofAppGLFWWindow* self = from(window);
    self->toFramebufferPixels(x, y);
    ofMouseEventArgs args;
    args.x = static_cast<float>(x);
    args.y = static_cast<float>(y);
    // Any held button turns the motion into a drag.
    const int down = mouseButtonsDown(window);
    args.type = down ? ofMouseEventArgs::Dragged : ofMouseEventArgs::Moved;
    // A drag names the lowest button held.
    args.button = down ? __builtin_ctz(static_cast<unsigned>(down)) : 0;
    deliverMouse(args, self->eventTarget);
}

void ofAppGLFWWindow::onButton(GLFWwindow* window, int button, int action, int) {
    if (action != GLFW_PRESS && action != GLFW_RELEASE) {
        return;
    }
    ofAppGLFWWindow* self = from(window);
    double x = 0, y = 0;
    // The button callback carries no position, so the cursor is read and scaled as in onCursor.
    glfwGetCursorPos(window, &x, &y);
    self->toFramebufferPixels(x, y);
    ofMouseEventArgs args;
    args.type = action == GLFW_PRESS ? ofMouseEventArgs::Pressed : ofMouseEventArgs::Released;
    args.x = static_cast<float>(x);
    args.y = static_cast<float>(y);
    args.button = buttonNumber(button);
    deliverMouse(args, self->eventTarget);
}

void ofAppGLFWWindow::onFramebufferSize(GLFWwindow* window, int width, int height) {
    ofAppGLFWWindow* self = from(window);
    if (self->eventTarget) {
        // Sizes are framebuffer pixels, the same units as ofGetWidth and the mouse coordinates.
        self->eventTarget->windowResized(width, height);
    }
}
