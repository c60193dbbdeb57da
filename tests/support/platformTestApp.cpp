// A small program on the platform layer for the tests: it opens the window, draws each kind of
// primitive every frame and reports its life on standard output, so that a test can drive it
// with keys and signals and check the order of its shutdown.
#include <GL/glew.h>

#include <cstdio>

#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"

namespace {

bool glContextCurrent() { return glGetString(GL_VERSION) != nullptr; }

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void sayMouse(const char* what, int x, int y, int button) {
    std::printf("%s %d %d %d\n", what, x, y, button);
    std::fflush(stdout);
}

// Stands for a GUI panel: it takes the presses and releases left of x = 100 before the app.
class LeftStripListener : public ofMouseListener {
public:
    bool mouseEvent(ofMouseEventArgs& args) override {
        if (args.x >= 100 || args.type == ofMouseEventArgs::Moved) return false;
        sayMouse("listener took", static_cast<int>(args.x), static_cast<int>(args.y), args.button);
        return true;
    }
};

class PlatformTestApp : public ofBaseApp {
public:
    ~PlatformTestApp() override {
        ofRemoveMouseListener(&leftStrip);
        std::printf("app destroyed after %d frames, GL context alive: %d\n",
                    static_cast<int>(ofGetFrameNum()), glContextCurrent() ? 1 : 0);
        std::fflush(stdout);
    }

    void setup() override {
        font.load("ofxStripChart/font.ttf", 12);
        icon.load("ofxStripChart/move.png");
        image.allocate(64, 64);
        ofAddMouseListener(&leftStrip);
    }

    void update() override {
        image.begin();
        ofClear(0, 0);
        ofNoFill();
        ofSetColor(255);
        ofBeginShape();
        for (int i = 0; i < 64; ++i) ofVertex(static_cast<float>(i), static_cast<float>(i % 16));
        ofEndShape(false);
        image.end();
    }

    void draw() override {
        ofSetColor(0, 0, 0, 128);
        image.draw(20, 20, 256, 64);
        ofFill();
        ofDrawRectangle(10, 100, 50, 30);
        ofNoFill();
        ofDrawCircle(100, 120, 12);
        ofDrawLine(0, 0, 200, 200);
        font.drawString("frame " + ofToString(static_cast<int>(ofGetFrameNum())), 10, 180);
        icon.draw(200, 100);
        if (ofGetFrameNum() == 2) say("running");
        // What the frame sees: one state per frame, as the graphs poll it.
        if (ofGetMousePressed(-1) != pressedLastFrame) {
            pressedLastFrame = ofGetMousePressed(-1);
            sayMouse(pressedLastFrame ? "frame sees pressed" : "frame sees released", ofGetMouseX(),
                     ofGetMouseY(), -1);
        }
    }

    void mousePressed(int x, int y, int button) override { sayMouse("mousePressed", x, y, button); }
    void mouseReleased(int x, int y, int button) override {
        sayMouse("mouseReleased", x, y, button);
    }

    void keyPressed(int key) override {
        std::printf("keyPressed %d\n", key);
        std::fflush(stdout);
    }

private:
    LeftStripListener leftStrip;
    bool pressedLastFrame = false;
    ofTrueTypeFont font;
    ofImage icon;
    ofFbo image;
};

}  // namespace

int main() {
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    const int status = ofRunApp(new PlatformTestApp());
    std::printf("ofRunApp returned %d, GL context alive: %d\n", status, glContextCurrent() ? 1 : 0);
    return 0;
}
