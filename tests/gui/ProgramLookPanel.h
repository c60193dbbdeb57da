#pragma once

#include <initializer_list>

#include "ofxGui.h"

// A graph's options panel in the program's colours (black text on translucent white) at
// 100 x 16: a slider at half its range, a button and two toggles, the first on.
struct ProgramLookPanel {
    ProgramLookPanel(float x, float y) {
        ofxBaseGui::setDefaultWidth(100);
        ofxBaseGui::setDefaultHeight(16);
        gui.setup("Options", "settings.xml", x, y);
        gui.add(slider.setup("BufSize", 272, 32, 512));
        gui.add(button.setup("Save CSV"));
        gui.add(pause.setup("Pause", true));
        gui.add(noDraw.setup("No draw", false));
        for (ofxBaseGui* e :
             std::initializer_list<ofxBaseGui*>{&gui, &slider, &button, &pause, &noDraw}) {
            e->setTextColor(ofColor(0));
            e->setBackgroundColor(ofColor(255, 160));
            e->setFillColor(ofColor(127, 160));
        }
        gui.setHeaderBackgroundColor(ofColor(255, 160));
    }
    ProgramLookPanel(const ProgramLookPanel&) = delete;
    ProgramLookPanel& operator=(const ProgramLookPanel&) = delete;

    ofxPanel gui;
    ofxSlider<int> slider;
    ofxButton button;
    ofxToggle pause;
    ofxToggle noDraw;
};
