#pragma once

#include "ofxGui.h"

// A graph's "Options" panel built the way a graph builds it: the panel set up with the defaults
// of the moment and sized 100 x 16, then the defaults changed to 100 x 16, then five controls.
struct OptionsPanel {
    explicit OptionsPanel(float x = 10, float y = 10) {
        bufSize.addListener(this, &OptionsPanel::onBufSize);
        saveCsv.addListener(this, &OptionsPanel::onSaveCsv);
        clear.addListener(this, &OptionsPanel::onClear);
        gui.setup("", "settings.xml", x, y);
        gui.setSize(100, 16);
        heightBeforeControls = gui.getHeight();
        ofxBaseGui::setDefaultHeight(16);
        ofxBaseGui::setDefaultWidth(100);
        gui.setName("Options");
        gui.add(bufSize.setup("BufSize", 128, 32, 512));
        gui.add(saveCsv.setup("Save CSV", 100, 16));
        gui.add(pause.setup("Pause", false, 100, 16));
        gui.add(noDraw.setup("No draw", false, 100, 16));
        gui.add(clear.setup("Clear", 100, 16));
    }
    OptionsPanel(const OptionsPanel&) = delete;
    OptionsPanel& operator=(const OptionsPanel&) = delete;

    void onBufSize(int& value) { bufSizeValues.push_back(value); }
    void onSaveCsv() { ++saveCsvClicks; }
    void onClear() { ++clearClicks; }

    ofxPanel gui;
    ofxSlider<int> bufSize;
    ofxButton saveCsv;
    ofxToggle pause;
    ofxToggle noDraw;
    ofxButton clear;

    float heightBeforeControls = 0;
    std::vector<int> bufSizeValues;
    int saveCsvClicks = 0;
    int clearClicks = 0;
};
