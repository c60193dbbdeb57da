#include <cstdio>
#include <cstdlib>

#include "GuiFixture.h"
#include "ofxGui.h"

using PanelGeometry = GuiFixture;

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

    // A control resized after it was added counts at the panel's next resize.
    slider.setSize(200, 30);
    gui.setSize(150, 16);
    EXPECT_EQ(gui.getHeight(), 18 + 1 + 30 + 1);
}

// The fixture sets the start defaults back for every case, so only a new process shows what the
// platform starts with: the statement runs in a fresh run of this test program.
TEST(PanelGeometryDeathTest, AProcessStartsWithControlsTwoHundredByEighteen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ofxSlider<float> slider;
            slider.setup("Threshold", 5, 0, 10);
            ofxPanel panel;
            panel.setup("settings", "settings.xml", 10, 10);
            std::fprintf(stderr, "slider %gx%g, panel %g wide with a %g header\n",
                         slider.getWidth(), slider.getHeight(), panel.getWidth(),
                         panel.getHeaderHeight());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "slider 200x18, panel 200 wide with a 18 header");
}
