// The frame loop run in-process under a display: the order of the callbacks, the frame count,
// the hidden start, a close request, and what each frame's draw finds and how fast frames come.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ofAppRunner.h"
#include "ofGraphics.h"

namespace {

std::vector<std::string> calls;

bool windowVisible() {
    return glfwGetWindowAttrib(glfwGetCurrentContext(), GLFW_VISIBLE) == GLFW_TRUE;
}

std::string frameCall(const char* name) {
    return std::string(name) + " " + std::to_string(ofGetFrameNum()) +
           (windowVisible() ? " shown" : " hidden");
}

class ClosingApp : public ofBaseApp {
public:
    ~ClosingApp() override {
        calls.push_back(std::string("destroyed") +
                        (glfwGetCurrentContext() ? " with window" : " without window"));
    }
    void setup() override { calls.push_back(frameCall("setup")); }
    void update() override {
        calls.push_back(frameCall("update"));
        // A close request is seen at the start of the next pass.
        if (ofGetFrameNum() == 3) glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
    }
    void draw() override {
        calls.push_back(frameCall("draw") + " " + std::to_string(ofGetWidth()) + "x" +
                        std::to_string(ofGetHeight()));
    }
    void exit() override { calls.push_back("exit"); }
};

TEST(FrameLoopTest, UpdateThenDrawEachFrameUntilTheCloseRequest) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need a display (Xvfb)";
    testing::internal::CaptureStdout();
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "an ordinary window logs nothing";
    EXPECT_EQ(ofRunApp(new ClosingApp()), 0);
    const std::vector<std::string> expected = {
        "setup 0 hidden",        "update 1 hidden", "draw 1 shown 1024x768", "update 2 shown",
        "draw 2 shown 1024x768", "update 3 shown",  "draw 3 shown 1024x768", "exit",
        "destroyed with window",
    };
    EXPECT_EQ(calls, expected);
}

// The size is read anew at every call: a window resized while the loop runs is what the frames
// after it see.
std::vector<std::string> sizesSeen;

class ResizingApp : public ofBaseApp {
public:
    void update() override {
        ++frames;
        if (frames == 2) ofSetWindowShape(801, 601);
        // The window system answers a resize within a few frames; give up after about ten seconds.
        if (frames > 600 || (!sizesSeen.empty() && sizesSeen.back() == "801x601")) {
            glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
        }
    }
    void draw() override {
        const std::string size = std::to_string(ofGetWidth()) + "x" + std::to_string(ofGetHeight());
        if (sizesSeen.empty() || sizesSeen.back() != size) sizesSeen.push_back(size);
    }

private:
    int frames = 0;
};

TEST(FrameLoopTest, FramesFollowAWindowResizedWhileRunning) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need a display (Xvfb)";
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    EXPECT_EQ(ofRunApp(new ResizingApp()), 0);
    EXPECT_EQ(sizesSeen, (std::vector<std::string>{"1024x768", "801x601"}));
}

// What each frame's draw finds: the window cleared to light grey, whatever the frame before drew,
// and the origin at its top-left corner with y downwards.
std::vector<std::string> pixelsSeen;

std::string pixelFromTop(int x, int y) {
    GLubyte rgba[4] = {};
    glReadPixels(x, ofGetHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return std::to_string(rgba[0]) + "," + std::to_string(rgba[1]) + "," + std::to_string(rgba[2]);
}

class PixelApp : public ofBaseApp {
public:
    void update() override {
        if (++frames == 3) glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
    }
    void draw() override {
        const std::string centre = pixelFromTop(ofGetWidth() / 2, ofGetHeight() / 2);
        ofSetColor(255, 0, 0);
        ofFill();
        ofDrawRectangle(0, 0, ofGetWidth() / 2 + 10, ofGetHeight() / 2 + 10);
        pixelsSeen.push_back("centre " + centre + ", top-left " + pixelFromTop(2, 2));
    }

private:
    int frames = 0;
};

TEST(FrameLoopTest, EachFrameStartsClearedWithTheOriginAtTheTopLeft) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need a display (Xvfb)";
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    EXPECT_EQ(ofRunApp(new PixelApp()), 0);
    const std::string expected = "centre 200,200,200, top-left 255,0,0";
    EXPECT_EQ(pixelsSeen, (std::vector<std::string>{expected, expected, expected}));
}

// Frames are paced by the display: by its vertical sync, or, where the display cannot sync (as
// under Xvfb), by the loop itself at about 60 a second, so that it does not spin a core.
double secondsFor30Frames = 0;
bool displaySyncs = false;

class CountingApp : public ofBaseApp {
public:
    void update() override {
        if (frames == 0) {
            start = std::chrono::steady_clock::now();
            displaySyncs = glfwExtensionSupported("GLX_EXT_swap_control") ||
                           glfwExtensionSupported("GLX_MESA_swap_control") ||
                           glfwExtensionSupported("GLX_SGI_swap_control");
        }
        if (++frames == 31) {
            secondsFor30Frames =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
        }
    }

private:
    int frames = 0;
    std::chrono::steady_clock::time_point start;
};

TEST(FrameLoopTest, FramesComeNoFasterThanTheDisplayShowsThem) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need a display (Xvfb)";
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    EXPECT_EQ(ofRunApp(new CountingApp()), 0);
    // A busy machine makes frames slower, never faster: only a lower bound is checked.
    const double fastestDisplay = displaySyncs ? 240 : 60;
    EXPECT_GE(secondsFor30Frames, 0.9 * 30 / fastestDisplay);
}

}  // namespace
