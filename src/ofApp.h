#pragma once

#include <string>
#include <vector>

#include "ofBaseApp.h"
#include "ofParameter.h"
#include "ofTrueTypeFont.h"
#include "ofxGui.h"
#include "ofxSoundProbe.h"
#include "ofxStripChart.h"

// Listens to the microphone and tells a tap from a swipe: a gesture is a run of frames whose
// volume lies above the threshold; at its end the low band's total is compared with the high
// band's.
class ofApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;

    ofxSoundProbe soundProbe;
    ofxStripChart volumeGraph;
    ofxStripChart lowBandGraph;
    ofxStripChart highBandGraph;
    ofxPanel gui;
    ofParameter<float> threshold;
    bool bGestureActive;
    std::vector<float> gestureLowBand;
    std::vector<float> gestureHighBand;
    ofTrueTypeFont font;
    std::string resultText;
    float resultAlpha;
};
