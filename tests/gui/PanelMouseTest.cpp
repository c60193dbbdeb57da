#include "GuiFixture.h"
#include "OptionsPanel.h"
#include "ofxGui.h"

namespace {

// Points inside the controls of an options panel at (10, 10) with an 18-pixel header.
const float inside = 50;
const float bufSizeY = 37, saveCsvY = 54, pauseY = 71, clearY = 105;

}  // namespace

class PanelMouse : public GuiFixture {
protected:
    void drawAt(uint64_t frame) {
        ofSetFrameNum(frame);
        options.gui.draw();
    }
    OptionsPanel options;
};

TEST_F(PanelMouse, ClicksCountOnlyWhenDrawnInThisOrThePreviousFrame) {
    EXPECT_FALSE(click(inside, pauseY)) << "never drawn";
    EXPECT_FALSE(options.pause);

    drawAt(5);
    EXPECT_TRUE(click(inside, pauseY));
    EXPECT_TRUE(options.pause);
    ofSetFrameNum(6);
    EXPECT_TRUE(click(inside, pauseY));
    EXPECT_FALSE(options.pause);
    ofSetFrameNum(7);
    EXPECT_FALSE(click(inside, pauseY));
    EXPECT_FALSE(click(inside, clearY));
    EXPECT_FALSE(options.pause);
    EXPECT_EQ(options.clearClicks, 0);
}

TEST_F(PanelMouse, PressesOutsideThePanelAreNotTaken) {
    drawAt(1);
    for (const auto& p : {ofVec2f(5, 50), ofVec2f(110, 50), ofVec2f(50, 114), ofVec2f(10, 50)}) {
        EXPECT_FALSE(click(p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(options.pause);
    EXPECT_EQ(options.bufSizeValues.size(), 1u);
}

TEST_F(PanelMouse, SliderFollowsThePointerWithinItsRange) {
    drawAt(1);
    EXPECT_TRUE(press(10 + 50, bufSizeY));
    EXPECT_EQ(static_cast<int>(options.bufSize), 272);
    EXPECT_TRUE(drag(400, 300));
    EXPECT_EQ(static_cast<int>(options.bufSize), 512);
    drag(-50, bufSizeY);
    EXPECT_EQ(static_cast<int>(options.bufSize), 32);
    EXPECT_TRUE(release(-50, bufSizeY));
    EXPECT_FALSE(drag(60, bufSizeY)) << "the drag ended with the release";
    EXPECT_EQ(options.bufSizeValues, (std::vector<int>{128, 272, 512, 32}));
}

TEST_F(PanelMouse, ButtonsFireOncePerClickOnRelease) {
    drawAt(1);
    press(inside, saveCsvY);
    EXPECT_EQ(options.saveCsvClicks, 0);
    drag(inside, clearY);
    release(500, 500);
    EXPECT_EQ(options.saveCsvClicks, 1);
    EXPECT_EQ(options.clearClicks, 0);
    click(inside, clearY, 2);
    EXPECT_EQ(options.clearClicks, 1);
    release(inside, clearY);
    EXPECT_EQ(options.clearClicks, 1);
}

TEST_F(PanelMouse, HeaderDragsThePanelWithItsControls) {
    drawAt(1);
    EXPECT_TRUE(press(30, 15));
    drag(130, 65);
    release(130, 65);
    EXPECT_EQ(options.gui.getPosition(), ofVec3f(110, 60, 0));
    EXPECT_EQ(options.pause.getShape(), ofRectangle(110, 60 + 19 + 2 * 17, 100, 16));
    drag(300, 300);
    EXPECT_EQ(options.gui.getPosition(), ofVec3f(110, 60, 0));
}

TEST_F(PanelMouse, IconsSitAtTheRightEndOfTheHeaderLoadLeftOfSave) {
    const ofRectangle save = options.gui.getSaveIconShape();
    const ofRectangle load = options.gui.getLoadIconShape();
    EXPECT_LT(load.x + load.width, save.x);
    EXPECT_LE(save.x + save.width, 110);
    EXPECT_GT(save.x + save.width, 100);
    for (const ofRectangle& icon : {save, load}) {
        EXPECT_GE(icon.y, 10);
        EXPECT_LE(icon.y + icon.height, 10 + 18);
        EXPECT_GE(icon.width, 8);
    }
    EXPECT_GT(load.x, 10 + 50) << "room for the name on the left";
}
