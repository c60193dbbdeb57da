#include <algorithm>
#include <initializer_list>

#include "DarkOnLightPanel.h"
#include "GuiFixture.h"
#include "ofGraphics.h"
#include "ofxGui.h"

namespace {

const ofDrawCommand* findRect(const std::vector<ofDrawCommand>& commands, const ofRectangle& r) {
    for (const auto& c : commands) {
        if (c.kind == ofDrawCommand::Rectangle && c.rect == r) return &c;
    }
    return nullptr;
}

const ofDrawCommand* findText(const std::vector<ofDrawCommand>& commands, const std::string& t) {
    for (const auto& c : commands) {
        if (c.kind == ofDrawCommand::Text && c.text == t) return &c;
    }
    return nullptr;
}

}  // namespace

using PanelDraw = GuiFixture;

TEST_F(PanelDraw, DrawLeavesColourAndFillModeAsItFoundThem) {
    DarkOnLightPanel panel(20, 30);
    for (bool fill : {true, false}) {
        ofSetColor(10, 20, 30, 40);
        fill ? ofFill() : ofNoFill();
        panel.gui.draw();
        EXPECT_EQ(ofGetStyle().color, ofColor(10, 20, 30, 40));
        EXPECT_EQ(ofGetStyle().bFill, fill);
    }
}

TEST_F(PanelDraw, HeaderControlsAndIconsInTheirColours) {
    DarkOnLightPanel panel(20, 30);
    // A graph leaves fill off when its readout drew nothing; the panel must not follow it.
    ofNoFill();
    panel.gui.draw();
    const auto& commands = renderer.commands;

    const ofDrawCommand* border = findRect(commands, ofRectangle(20, 30, 100, 85));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->style.color, ofColor(120, 100));
    EXPECT_TRUE(border->style.bFill);
    const ofDrawCommand* header = findRect(commands, ofRectangle(20, 30, 100, 16));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->style.color, ofColor(255, 160));
    EXPECT_TRUE(header->style.bFill);

    // Each control's background covers its shape, in the control's background colour.
    for (const ofxBaseGui* control : std::initializer_list<const ofxBaseGui*>{
             &panel.slider, &panel.button, &panel.hold, &panel.mute}) {
        const ofDrawCommand* background = findRect(commands, control->getShape());
        ASSERT_NE(background, nullptr) << control->getName();
        EXPECT_EQ(background->style.color, ofColor(255, 160)) << control->getName();
        EXPECT_TRUE(background->style.bFill) << control->getName();
    }

    // The slider's bar is filled in proportion to its value: (272 - 32) / 480 = half.
    const ofDrawCommand* bar = findRect(commands, ofRectangle(20, 47, 50, 16));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->style.color, ofColor(127, 160));

    // A toggle that is on has a filled box, one that is off an outline.
    const auto boxIn = [&](float top) {
        return std::find_if(commands.begin(), commands.end(), [&](const ofDrawCommand& c) {
            return c.kind == ofDrawCommand::Rectangle && c.rect.y == top + 3 &&
                   c.rect.width == 10 && c.style.color == ofColor(127, 160);
        });
    };
    ASSERT_NE(boxIn(81), commands.end());
    EXPECT_TRUE(boxIn(81)->style.bFill);
    ASSERT_NE(boxIn(98), commands.end());
    EXPECT_FALSE(boxIn(98)->style.bFill);

    // Icons: drawn in the text colour inside their shapes.
    for (const ofRectangle& icon : {panel.gui.getLoadIconShape(), panel.gui.getSaveIconShape()}) {
        const auto inIcon = std::count_if(commands.begin(), commands.end(), [&](const auto& c) {
            return c.kind == ofDrawCommand::Rectangle && c.style.color == ofColor(0) &&
                   c.rect.x >= icon.x && c.rect.x + c.rect.width <= icon.x + icon.width &&
                   c.rect.y >= icon.y && c.rect.y + c.rect.height <= icon.y + icon.height;
        });
        EXPECT_GE(inIcon, 2);
    }
}

// The bar shows where the value lies in the slider's range; a value beyond the range, as a loaded
// settings file may give, shows at the nearer end.
TEST_F(PanelDraw, SliderBarShowsWhereTheValueLiesInItsRange) {
    const struct {
        float value, min, max, barWidth;
    } rows[] = {{0.25f, 0, 1, 25}, {0.5f, -1, 1, 75}, {12, 0, 10, 100}, {-3, 0, 10, 0}};
    ofxBaseGui::setDefaultWidth(100);
    ofxBaseGui::setDefaultHeight(16);
    for (const auto& row : rows) {
        ofxPanel gui;
        ofParameter<float> value;
        gui.setup("Kit", "settings.xml", 20, 30);
        gui.add(value.set("Value", row.value, row.min, row.max));
        const ofColor fill = gui.getControl(0)->getFillColor();
        renderer.commands.clear();
        gui.draw();
        const ofRectangle bar(20, 47, row.barWidth, 16);
        EXPECT_TRUE(std::any_of(renderer.commands.begin(), renderer.commands.end(),
                                [&](const ofDrawCommand& c) {
                                    return c.kind == ofDrawCommand::Rectangle && c.rect == bar &&
                                           c.style.color == fill;
                                }))
            << row.value << " in " << row.min << " to " << row.max;
    }
}

TEST_F(PanelDraw, LabelsAndValuesInsideTheirControls) {
    DarkOnLightPanel panel(20, 30);
    panel.gui.draw();
    const auto& commands = renderer.commands;
    ASSERT_NE(findText(commands, "Kit"), nullptr) << "the GUI font did not load";

    const struct {
        std::string text;
        ofRectangle control;
    } labels[] = {{"Kit", {20, 30, 100, 16}},  {"Level", {20, 47, 100, 16}},
                  {"272", {20, 47, 100, 16}},  {"Fire", {20, 64, 100, 16}},
                  {"Hold", {20, 81, 100, 16}}, {"Mute", {20, 98, 100, 16}}};
    for (const auto& label : labels) {
        const ofDrawCommand* text = findText(commands, label.text);
        ASSERT_NE(text, nullptr) << label.text;
        EXPECT_EQ(text->style.color, ofColor(0)) << label.text;
        const ofRectangle& box = text->rect;
        EXPECT_GE(box.x, label.control.x + 2) << label.text;
        EXPECT_LE(box.x + box.width, label.control.x + label.control.width - 2) << label.text;
        EXPECT_GE(box.y, label.control.y + 1) << label.text;
        EXPECT_LE(box.y + box.height, label.control.y + label.control.height) << label.text;
        EXPECT_GE(box.height, 6) << label.text << ": legible";
    }
    // The value stands at the right end, clear of the label.
    EXPECT_GT(findText(commands, "272")->rect.x,
              findText(commands, "Level")->rect.x + findText(commands, "Level")->rect.width);
    // The header's name stops short of the icons.
    const ofDrawCommand* name = findText(commands, "Kit");
    EXPECT_LT(name->rect.x + name->rect.width, panel.gui.getLoadIconShape().x);
}

// A panel goes where its graph's frame is, and a position file may put that far outside the int
// range: the labels stay with their controls (to the precision of a float there).
TEST_F(PanelDraw, LabelsStayWithAPanelFarOutsideTheIntRange) {
    for (float y : {3e9f, -3e9f, 2147483647.0f}) {
        renderer.commands.clear();
        DarkOnLightPanel panel(20, y);
        panel.gui.draw();
        for (const char* label : {"Kit", "Level", "Mute"}) {
            const ofDrawCommand* text = findText(renderer.commands, label);
            ASSERT_NE(text, nullptr) << label;
            EXPECT_NEAR(text->rect.y, y, 1024) << label << " at " << y;
        }
    }
}
