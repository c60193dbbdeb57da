#pragma once

#include <initializer_list>

#include "ofxGui.h"

// A panel in black text on translucent white at 100 x 16: a slider at half its range, a button
// and two toggles, the first on.
struct DarkOnLightPanel {
    DarkOnLightPanel(float x, float y) {
        ofxBaseGui::setDefaultWidth(100);
        ofxBaseGui::setDefaultHeight(16);
        gui.setup("Kit", "settings.xml", x, y);
        gui.add(slider.setup("Level", 272, 32, 512));
        gui.add(button.setup("Fire"));
        gui.add(hold.setup("Hold", true));
        gui.add(mute.setup("Mute", false));
        for (ofxBaseGui* e :
             std::initializer_list<ofxBaseGui*>{&gui, &slider, &button, &hold, &mute}) {
            e->setTextColor(ofColor(0));
            e->setBackgroundColor(ofColor(255, 160));
            e->setFillColor(ofColor(127, 160));
        }
        gui.setHeaderBackgroundColor(ofColor(255, 160));
    }
    DarkOnLightPanel(const DarkOnLightPanel&) = delete;
    DarkOnLightPanel& operator=(const DarkOnLightPanel&) = delete;

    ofxPanel gui;
    ofxSlider<int> slider;
    ofxButton button;
    ofxToggle hold;
    ofxToggle mute;
};
