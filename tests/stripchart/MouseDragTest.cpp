#include <filesystem>
#include <string>
#include <vector>

#include "StripChartFixture.h"

namespace {

// A first graph at (100, 100), 500 x 250, with its 100 x 104 panel: the move area is
// x 100..500, y 100..350; the resize strip x 500..600, y 204..350 (both open).
class MouseDrag : public StripChartFixture {
protected:
    void SetUp() override {
        StripChartFixture::SetUp();
        installAssets();
        graph.setup(100, 100, 500, 250);
        graph.setName("graph");
    }

    // One frame: the mouse as the window left it, then the graph's drawing.
    void frame(int x, int y, bool pressed) { frameWithButtons(x, y, pressed ? 1 : 0); }
    // buttons: one bit a button held, bit 0 the left one.
    void frameWithButtons(int x, int y, int buttons) {
        setMouse(x, y, buttons);
        recorder.commands.clear();
        graph.draw();
    }

    int imagesDrawn() const {
        int count = 0;
        for (const ofDrawCommand& c : recorder.commands) {
            count += c.kind == ofDrawCommand::Image;
        }
        return count;
    }

    ofxStripChart graph;
};

TEST_F(MouseDrag, PressInTheBodyMovesByThePointerMotion) {
    frame(200, 200, true);
    EXPECT_EQ(graph.graphRect, ofRectangle(100, 100, 500, 250)) << "the press frame moves nothing";
    EXPECT_TRUE(graph.bMoving);

    frame(210, 215, true);
    EXPECT_EQ(graph.graphRect, ofRectangle(110, 115, 500, 250));
    frame(-500, 215, true);
    EXPECT_EQ(graph.graphRect, ofRectangle(-600, 115, 500, 250)) << "no bound on the place";

    frame(0, 0, false);
    EXPECT_EQ(graph.graphRect, ofRectangle(-600, 115, 500, 250))
        << "the release frame moves nothing";
    EXPECT_FALSE(graph.bGrabbed);
    EXPECT_FALSE(graph.bMoving);
    EXPECT_NE(readFile(positionFile("graph")).find("<x>-600.000000000</x>"), std::string::npos);
}

// Two series, so the last trace before the mouse handling is drawn in palette entry 1.
TEST_F(MouseDrag, MoveAndResizeIconsSitAtThePointerInTheMainColour) {
    graph.setColor(ofColor(10, 20, 30, 255));
    graph.add({1.0f, 2.0f}, 2);
    ASSERT_TRUE(graph.moveIcon.isAllocated());
    ASSERT_TRUE(graph.expandIcon.isAllocated());

    const auto expectIconAt = [&](const ofImage& icon, float x, float y) {
        int drawn = 0;
        for (const ofDrawCommand& c : recorder.commands) {
            if (c.kind == ofDrawCommand::Image) {
                ++drawn;
                EXPECT_EQ(c.target, &icon);
                EXPECT_EQ(c.rect.x + c.rect.width, x);
                EXPECT_EQ(c.rect.y + c.rect.height, y);
                EXPECT_EQ(c.style.color, ofColor(10, 20, 30, 255));
            }
        }
        EXPECT_EQ(drawn, 1);
    };
    frame(200, 200, true);
    expectIconAt(graph.moveIcon, 200, 200);
    frame(220, 230, true);
    expectIconAt(graph.moveIcon, 220, 230);
    frame(220, 230, false);
    EXPECT_EQ(imagesDrawn(), 0);

    frame(550, 300, true);
    expectIconAt(graph.expandIcon, 550, 300);
    frame(560, 310, true);
    expectIconAt(graph.expandIcon, 560, 310);
}

// The latch is set wherever the press is first seen, so a drag can only begin in that frame.
TEST_F(MouseDrag, PressOutsideThenDraggedInMovesNothing) {
    frame(50, 50, true);
    frame(200, 200, true);
    frame(300, 250, true);

    EXPECT_EQ(graph.graphRect, ofRectangle(100, 100, 500, 250));
    EXPECT_EQ(imagesDrawn(), 0);
    EXPECT_FALSE(std::filesystem::exists(positionFile("graph")));
    frame(300, 250, false);
    EXPECT_TRUE(std::filesystem::exists(positionFile("graph")));
}

TEST_F(MouseDrag, PressOnPanelOutlineOrDividerStartsNothing) {
    const struct {
        const char* where;
        int x, y;
    } presses[] = {
        {"panel box", 550, 150},     {"left outline", 100, 200},   {"top outline", 300, 100},
        {"divider line", 500, 300},  {"strip top edge", 550, 204}, {"bottom outline", 550, 350},
        {"right outline", 600, 300},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.where);
        frame(press.x, press.y, true);
        frame(press.x + 30, press.y + 40, true);
        EXPECT_FALSE(graph.bGrabbed);
        EXPECT_EQ(graph.graphRect, ofRectangle(100, 100, 500, 250));
        frame(press.x + 30, press.y + 40, false);
    }
}

TEST_F(MouseDrag, ResizeStopsAtTheFloorsAndGrowsBackAtOnce) {
    frame(550, 300, true);
    EXPECT_TRUE(graph.bExpanding);
    frame(580, 320, true);
    EXPECT_EQ(graph.graphRect, ofRectangle(100, 100, 530, 270)) << "the top-left corner stays";

    frame(0, 0, true);
    EXPECT_EQ(graph.graphRect, ofRectangle(100, 100, 200, 124));

    frame(10, 5, true);
    EXPECT_EQ(graph.graphRect, ofRectangle(100, 100, 210, 129));
    frame(10, 5, false);
}

TEST_F(MouseDrag, EveryReleaseWritesEveryGraphsFile) {
    ofxStripChart other;
    other.setup(700, 500, 300, 200);
    other.setName("other [1]");

    const auto bothFrames = [&](int x, int y, bool pressed) {
        setMouse(x, y, pressed);
        graph.draw();
        other.draw();
    };
    bothFrames(5, 5, true);
    bothFrames(5, 5, false);

    EXPECT_TRUE(std::filesystem::exists(positionFile("graph")));
    EXPECT_TRUE(std::filesystem::exists(positionFile("other [1]")));
}

// Any button drags; with two held, the press lasts until the last one is released.
TEST_F(MouseDrag, AnyButtonDragsUntilTheLastIsReleased) {
    const int left = 1 << 0;
    const int right = 1 << 2;
    frameWithButtons(200, 200, right);
    frameWithButtons(210, 205, right);
    EXPECT_EQ(graph.graphRect, ofRectangle(110, 105, 500, 250));

    frameWithButtons(220, 210, right | left);
    frameWithButtons(230, 215, left);
    EXPECT_EQ(graph.graphRect, ofRectangle(130, 115, 500, 250));
    EXPECT_FALSE(std::filesystem::exists(positionFile("graph")));

    frameWithButtons(230, 215, 0);
    EXPECT_TRUE(std::filesystem::exists(positionFile("graph")));
}

TEST_F(MouseDrag, PressAndReleaseBetweenFramesAreNotSeen) {
    frame(200, 200, false);
    ofMouseEventArgs press{ofMouseEventArgs::Pressed, 200, 200, 0};
    ofNotifyMouseEvent(press);
    ofMouseEventArgs release{ofMouseEventArgs::Released, 200, 200, 0};
    ofNotifyMouseEvent(release);
    frame(200, 200, false);

    EXPECT_FALSE(graph.bPrevMousePressed);
    EXPECT_FALSE(std::filesystem::exists(positionFile("graph")));
}

// A stored frame of zero size: the move area is empty and the resize strip lies left of and
// below the corner; a resize there brings the frame to the floors in its first held frame.
TEST_F(MouseDrag, ZeroSizedFrameCanBeGrabbedByItsResizeStrip) {
    graph.graphRect.set(300, 300, 0, 0);

    frame(250, 350, true);
    frame(251, 351, true);

    EXPECT_FALSE(graph.bMoving);
    EXPECT_EQ(graph.graphRect, ofRectangle(300, 300, 200, 124));
}

// A stored width below the panel's: the move area then lies left of the frame and overlaps the
// resize strip; a press in both resizes and shows both icons, the move icon first.
TEST_F(MouseDrag, FrameNarrowerThanThePanelResizesAndShowsBothIcons) {
    graph.graphRect.set(300, 100, 50, 250);

    frame(275, 250, true);
    EXPECT_TRUE(graph.bMoving);
    EXPECT_TRUE(graph.bExpanding);
    frame(285, 260, true);

    EXPECT_EQ(graph.graphRect, ofRectangle(300, 100, 200, 260));
    std::vector<const void*> icons;
    for (const ofDrawCommand& c : recorder.commands) {
        if (c.kind == ofDrawCommand::Image) {
            icons.push_back(c.target);
        }
    }
    EXPECT_EQ(icons, (std::vector<const void*>{&graph.moveIcon, &graph.expandIcon}));
}

}  // namespace
