/*
 * Mouse tests for an ofxPanel driven through GuiFixture's synthetic events. KitPanel builds a
 * panel of five controls whose listeners record every slider value and count button clicks.
 * PanelMouse draws the panel at a chosen frame number before sending events, because a panel only
 * takes events in the frame it was last drawn in or the one after. The cases cover which presses
 * are taken, how a slider's value follows the pointer's x, buttons firing on release, dragging the
 * panel by its header, and where the icons sit.
 */
#include <vector>

#include "GuiFixture.h"
#include "ofxGui.h"

namespace {

// A panel at (10, 10), 100 wide with an 18-pixel header, holding five 100 x 16 controls one
// pixel apart: an int slider from 32 to 512 at 128, a button, two toggles and a second button.
struct KitPanel {
    KitPanel() {
        // Listeners are attached before setup, so the slider's starting value 128 is recorded as
        // the first entry of levelValues.
        level.addListener(this, &KitPanel::onLevel);
        fire.addListener(this, &KitPanel::onFire);
        reset.addListener(this, &KitPanel::onReset);
        // Only the width is set; each control is given its height explicitly, and the header keeps
        // the default height of 18.
        ofxBaseGui::setDefaultWidth(100);
        gui.setup("Kit", "settings.xml", 10, 10);
        gui.add(level.setup("Level", 128, 32, 512, 100, 16));
        gui.add(fire.setup("Fire", 100, 16));
        gui.add(hold.setup("Hold", false, 100, 16));
        gui.add(mute.setup("Mute", false, 100, 16));
        gui.add(reset.setup("Reset", 100, 16));
    }
    KitPanel(const KitPanel&) = delete;
    KitPanel& operator=(const KitPanel&) = delete;

    void onLevel(int& value) { levelValues.push_back(value); }
    void onFire() { ++fireClicks; }
    void onReset() { ++resetClicks; }

    ofxPanel gui;
    ofxSlider<int> level;
    ofxButton fire;
    ofxToggle hold;
    ofxToggle mute;
    ofxButton reset;

    std::vector<int> levelValues;
    int fireClicks = 0;
    int resetClicks = 0;
};

// Points inside the controls.
const float inside = 50;
// The header covers y 10 to 27. Below it each control takes 16 rows plus a 1-row gap, starting at
// 29: Level 29 to 44, Fire 46 to 61, Hold 63 to 78, Mute 80 to 95 and Reset 97 to 112. Each
// constant is a row inside one of these.
const float levelY = 37, fireY = 54, holdY = 71, resetY = 105;

}  // namespace

class PanelMouse : public GuiFixture {
protected:
    void drawAt(uint64_t frame) {
        // The frame number is set first, so the panel counts as drawn in that frame.
        ofSetFrameNum(frame);
        panel.gui.draw();
    }
    KitPanel panel;
};

TEST_F(PanelMouse, ClicksCountOnlyWhenDrawnInThisOrThePreviousFrame) {
    EXPECT_FALSE(click(inside, holdY)) << "never drawn";
    EXPECT_FALSE(panel.hold);

    drawAt(5);
    EXPECT_TRUE(click(inside, holdY));
    EXPECT_TRUE(panel.hold);
    // Frame 6 follows the draw in frame 5, so clicks still count; in frame 7 they do not.
    ofSetFrameNum(6);
    EXPECT_TRUE(click(inside, holdY));
    EXPECT_FALSE(panel.hold);
    ofSetFrameNum(7);
    EXPECT_FALSE(click(inside, holdY));
    EXPECT_FALSE(click(inside, resetY));
    EXPECT_FALSE(panel.hold);
    EXPECT_EQ(panel.resetClicks, 0);
}

TEST_F(PanelMouse, PressesOutsideThePanelAreNotTaken) {
    drawAt(1);
    // (5, 50) lies left of the panel's x range of 10 to 110, (110, 50) lies at its right end, and
    // (50, 114) lies below Reset.
    for (const auto& p : {ofVec2f(5, 50), ofVec2f(110, 50), ofVec2f(50, 114), ofVec2f(10, 50)}) {
        EXPECT_FALSE(click(p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(panel.hold);
    // The only recorded value is the starting 128, so no click moved the slider.
    EXPECT_EQ(panel.levelValues.size(), 1u);
    EXPECT_FALSE(move(inside, holdY)) << "pointer motion over a panel goes on to the application";
}

TEST_F(PanelMouse, SliderFollowsThePointerWithinItsRange) {
    drawAt(1);
    // x 60 is halfway along 10 to 110, so the value is 32 + 0.5 * (512 - 32) = 272.
    EXPECT_TRUE(press(10 + 50, levelY));
    EXPECT_EQ(static_cast<int>(panel.level), 272);
    // While the button is held the drag stays with the slider even off the panel, and the value
    // clamps to 512 on the right and 32 on the left.
    EXPECT_TRUE(drag(400, 300));
    EXPECT_EQ(static_cast<int>(panel.level), 512);
    drag(-50, levelY);
    EXPECT_EQ(static_cast<int>(panel.level), 32);
    EXPECT_TRUE(release(-50, levelY));
    EXPECT_FALSE(drag(60, levelY)) << "the drag ended with the release";
    EXPECT_EQ(panel.levelValues, (std::vector<int>{128, 272, 512, 32}));
}

// The application's "Threshold" slider: 0 to 10 over 100 pixels, at (10, 27) under a 16-pixel
// header; then a slider from -1 to 1 below it.
TEST_F(PanelMouse, FloatSliderTakesTheValueUnderThePointer) {
    ofxBaseGui::setDefaultHeight(16);
    ofxPanel settings;
    ofParameter<float> threshold;
    settings.setup("settings", "settings.xml", 10, 10);
    settings.add(threshold.set("Threshold", 5, 0, 10));
    ofSetFrameNum(1);
    settings.draw();
    // 35 is the middle row of the slider, which spans y 27 to 42 under the 16-row header.
    const float y = 27 + 8;
    const struct {
        float x;
        float value;
    } points[] = {{10 + 25, 2.5f}, {10 + 75, 7.5f}, {10 + 300, 10}, {0, 0}, {10 + 40, 4}};
    press(points[0].x, y);
    for (const auto& p : points) {
        drag(p.x, y);
        EXPECT_FLOAT_EQ(threshold.get(), p.value) << p.x;
    }
    release(points[4].x, y);

    ofParameter<float> balance;
    settings.add(balance.set("Balance", 0, -1, 1));
    // Balance sits at y 44, one row below Threshold. x 35 is a quarter of the way along, so -1 +
    // 0.25 * 2 = -0.5.
    click(10 + 25, 44 + 8);
    EXPECT_FLOAT_EQ(balance.get(), -0.5f) << "a range that does not start at 0";
}

TEST_F(PanelMouse, ButtonsFireOncePerClickOnRelease) {
    drawAt(1);
    press(inside, fireY);
    EXPECT_EQ(panel.fireClicks, 0);
    // The press is on Fire; dragging over Reset and releasing far away still fires Fire once and
    // never fires Reset.
    drag(inside, resetY);
    release(500, 500);
    EXPECT_EQ(panel.fireClicks, 1);
    EXPECT_EQ(panel.resetClicks, 0);
    // A click with button 2 fires Reset too; the lone release that follows adds no second click.
    click(inside, resetY, 2);
    EXPECT_EQ(panel.resetClicks, 1);
    release(inside, resetY);
    EXPECT_EQ(panel.resetClicks, 1);
}

// The header is 18 rows high: a press on its last row drags the panel, one on the line below it
// does not.
TEST_F(PanelMouse, HeaderDragsThePanelWithItsControls) {
    drawAt(1);
    // y 28 is the first row below the header, so this press does not move the panel.
    press(30, 10 + 18);
    drag(130, 65);
    release(130, 65);
    EXPECT_EQ(panel.gui.getPosition(), ofVec3f(10, 10, 0));

    EXPECT_TRUE(press(30, 15));
    EXPECT_TRUE(drag(130, 65)) << "the drag of a panel is the panel's, not the app's";
    EXPECT_TRUE(release(130, 65));
    // The pointer moved by (100, 50) from (30, 15), and the panel moved by the same amount.
    EXPECT_EQ(panel.gui.getPosition(), ofVec3f(110, 60, 0));
    // Hold's top is the panel's y plus 19 for the header and gap, plus two controls of 17 each.
    EXPECT_EQ(panel.hold.getShape(), ofRectangle(110, 60 + 19 + 2 * 17, 100, 16));
    drag(300, 300);
    EXPECT_EQ(panel.gui.getPosition(), ofVec3f(110, 60, 0));

    // y 77 is the last header row of the panel now at y 60; dragging by (100, 10) moves the panel
    // to (210, 70).
    press(130, 60 + 17);
    drag(230, 60 + 17 + 10);
    release(230, 60 + 17 + 10);
    EXPECT_EQ(panel.gui.getPosition(), ofVec3f(210, 70, 0));
}

TEST_F(PanelMouse, IconsSitAtTheRightEndOfTheHeaderLoadLeftOfSave) {
    const ofRectangle save = panel.gui.getSaveIconShape();
    const ofRectangle load = panel.gui.getLoadIconShape();
    EXPECT_LT(load.x + load.width, save.x);
    // The panel's right end is 10 + 100 = 110.
    EXPECT_LE(save.x + save.width, 110);
    EXPECT_GT(save.x + save.width, 100);
    for (const ofRectangle& icon : {save, load}) {
        EXPECT_GE(icon.y, 10);
        EXPECT_LE(icon.y + icon.height, 10 + 18);
        EXPECT_GE(icon.width, 8);
    }
    EXPECT_GT(load.x, 10 + 50) << "room for the name on the left";
}
