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
//
//   main.cpp              the entry point: the window and the application handed to the loop
//   ofApp.cpp             setup, draw (spectrum, graphs, panel, fading result word), keyPressed
//   gestureDetection.cpp  update: the graphs fed, gestures started, ended and decided
//   bandAverage.cpp       the mean power of one frequency band of the spectrum
//   gestureList.cpp       a gesture's list of band values, folded when it grows too long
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
