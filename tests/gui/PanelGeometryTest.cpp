#include "GuiFixture.h"
#include "OptionsPanel.h"
#include "ofxGui.h"

using PanelGeometry = GuiFixture;

TEST_F(PanelGeometry, FirstOptionsPanelHasTheStartDefaultsHeaderLaterOnesTheNewOne) {
    OptionsPanel first;
    EXPECT_EQ(first.heightBeforeControls, 19);
    EXPECT_EQ(first.gui.getHeaderHeight(), 18);
    EXPECT_EQ(first.gui.getWidth(), 100);
    EXPECT_EQ(first.gui.getHeight(), 104);
    EXPECT_EQ(first.gui.getName(), "Options");
    EXPECT_EQ(first.bufSizeValues, std::vector<int>{128});

    // Controls stack below the header, one pixel apart, at their own size.
    ASSERT_EQ(first.gui.getNumControls(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const ofRectangle& shape = first.gui.getControl(i)->getShape();
        EXPECT_EQ(shape, ofRectangle(10, 10 + 19 + 17 * i, 100, 16)) << i;
    }

    OptionsPanel later(300, 40);
    EXPECT_EQ(later.heightBeforeControls, 17);
    EXPECT_EQ(later.gui.getHeaderHeight(), 16);
    EXPECT_EQ(later.gui.getHeight(), 102);
    EXPECT_EQ(later.gui.getControl(0)->getShape(), ofRectangle(300, 57, 100, 16));
}

TEST_F(PanelGeometry, PanelBuiltAfterTheGraphsTakesTheirDefaults) {
    ofxBaseGui::setDefaultWidth(100);
    ofxBaseGui::setDefaultHeight(16);
    ofxPanel gui;
    ofParameter<float> threshold;
    gui.setup("settings", "settings.xml", 10, 10);
    gui.add(threshold.set("Threshold", 5, 0, 10));
    EXPECT_EQ(gui.getWidth(), 100);
    EXPECT_EQ(gui.getHeight(), 16 + 1 + 16 + 1);
    EXPECT_EQ(gui.getControl(0)->getShape(), ofRectangle(10, 27, 100, 16));
    EXPECT_EQ(gui.getControl(0)->getName(), "Threshold");

    // The slider is bound: it shows what the program assigns.
    threshold = 7.5f;
    EXPECT_EQ(static_cast<float>(*static_cast<ofxSlider<float>*>(gui.getControl(0))), 7.5f);
}

TEST_F(PanelGeometry, StartDefaultsAndSizeChanges) {
    EXPECT_EQ(ofxBaseGui::getDefaultWidth(), 200);
    EXPECT_EQ(ofxBaseGui::getDefaultHeight(), 18);
    ofxSlider<float> slider;
    slider.setup("x", 1, 0, 2);
    EXPECT_EQ(slider.getWidth(), 200);
    EXPECT_EQ(slider.getHeight(), 18);
    EXPECT_EQ(slider.getBorderColor(), ofColor(120, 100));

    ofxPanel gui;
    gui.setup();
    EXPECT_EQ(gui.getPosition(), ofVec3f(10, 10, 0));
    EXPECT_EQ(gui.getFilename(), "settings.xml");
    gui.add(&slider);
    gui.setSize(150, 500);
    EXPECT_EQ(gui.getWidth(), 150);
    EXPECT_EQ(gui.getHeight(), 18 + 1 + 18 + 1) << "the height follows the controls";

    gui.setPosition(400, 300);
    EXPECT_EQ(slider.getShape(), ofRectangle(400, 319, 200, 18));
}
