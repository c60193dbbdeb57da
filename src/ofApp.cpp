/*
 * Sets up the probe, three strip charts and the settings panel. Each frame draws the spectrum, the
 * charts, the panel and a result word whose alpha drops by one per draw. The space key pauses or
 * resumes the charts.
 */
#include "ofApp.h"

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofUtils.h"

void ofApp::setup() {
    soundProbe.setup(512);

    const char* graphNames[] = {"Sound Volume", "Power Spectrum 100 to 1000[Hz]",
                                "Power Spectrum 3000 to 8000[Hz]"};
    ofxStripChart* graphs[] = {&volumeGraph, &lowBandGraph, &highBandGraph};
    for (int i = 0; i < 3; i++) {
        graphs[i]->setup(graphNames[i]);
        graphs[i]->setColor(ofColor(0, 0, 0, 255));
        graphs[i]->setBufSize(512);
    }

    gui.setup("settings", "settings.xml", 10, 10);
    // The threshold defaults to 5, and the panel slider spans 0 to 10.
    gui.add(threshold.set("Threshold", 5, 0, 10));

    bGestureActive = false;
    font.load(ofToDataPath("ofxStripChart/font.ttf"), 48, true, true, false, 0.3f, 0);
    resultText = "";
    resultAlpha = 0;
}

void ofApp::draw() {
    soundProbe.drawSpectrum(20, 20, ofGetWidth() - 40, 200);
    volumeGraph.draw();
    lowBandGraph.draw();
    highBandGraph.draw();
    gui.draw();

    // From 255 the word takes 255 draws to vanish; the clamp then holds the alpha at 0 instead of
    // letting it go negative.
    resultAlpha = resultAlpha - 1;
    if (resultAlpha <= 0) {
        resultAlpha = 0;
    }
    // The colour is left in force on purpose: the next frame's spectrum is drawn in it, so the
    // spectrum shows only while a result word fades.
    ofSetColor(0, 0, 0, static_cast<int>(resultAlpha));
    font.drawString(resultText, ofGetWidth() / 2, ofGetHeight() / 2);
}

void ofApp::keyPressed(int key) {
    if (key == ' ') {
        for (ofxStripChart* graph : {&volumeGraph, &lowBandGraph, &highBandGraph}) {
            graph->pauseToggle = !graph->pauseToggle;
        }
    }
}
