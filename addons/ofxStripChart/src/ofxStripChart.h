#pragma once

// A named, movable and resizable scrolling plot of one or more float series.
//
//   ofxStripChart.cpp          construction, geometric set-up, the "Options" panel, colours
//   ofxStripChartPosition.cpp  set-up by name and the per-graph position file
//   ofxStripChartSeries.cpp    adding samples, the per-series limit, extremes
//   ofxStripChartMouse.cpp     moving and resizing with the mouse, polled once a frame
//   ofxStripChartDraw.cpp      outline, traces, hover readout and labels
//   ofxStripChartCsv.cpp       CSV export through the save dialog
//
// A graph that has been set up must stay where it is: its panel points at its controls and the
// control listeners hold its address, so it can be neither copied nor moved.

#include <string>
#include <vector>

#include "ofColor.h"
#include "ofImage.h"
#include "ofRectangle.h"
#include "ofTrueTypeFont.h"
#include "ofVec.h"
#include "ofxGui.h"
#include "ofxXmlSettings.h"

class ofxStripChart {
public:
    ofxStripChart();
    ~ofxStripChart();
    ofxStripChart(const ofxStripChart&) = delete;
    ofxStripChart& operator=(const ofxStripChart&) = delete;

    // Frame at (x, y) with size w x h; sizes are stored as given, negative ones included.
    void setup(int x, int y, int w, int h);
    // A random place (x 200..499, y 200..399), 500 x 250, then the name and its position file.
    void setup(std::string name);
    void setName(std::string name);
    void saveSettings();

    // Rebuilds the palette from c (series i uses entry i % 10) and recolours the panel.
    void setColor(ofColor c);

    void setBufSize(int size);
    void setMaxLengthOfData(int& length);
    // Value i goes to series i with the given marker; 1 marks a highlighted sample.
    void add(std::vector<float> values, int flag);
    void add(float value);
    void add(float value, int flag);
    void clear();

    void setPosition(float x, float y);
    // One frame of mouse handling; reads only the panel's width and height.
    void basicOperation(const ofxPanel& panel);
    void draw();
    void saveCSV();

    int maxLengthOfData;
    std::vector<ofColor> colors;
    ofColor mainColor;
    ofColor backgroundColor;
    ofColor fillColor;
    ofRectangle graphRect;
    ofImage moveIcon;
    ofImage expandIcon;
    bool bGrabbed;
    bool bMoving;
    bool bExpanding;
    std::vector<std::vector<float>> data;
    std::vector<std::vector<int>> flags;
    std::vector<std::string> labels;
    float xScale;
    float minHeight;
    float minWidth;
    float maxValue;
    float minValue;
    std::string name;
    ofTrueTypeFont nameFont;
    ofTrueTypeFont labelFont;
    bool bPrevMousePressed;

private:  // among public members, to keep the declared member order
    ofVec3f prevMouse;
    ofxXmlSettings settingsXml;

public:
    ofxPanel gui;

private:  // as above
    ofVec2f guiSize;

public:
    ofxSlider<int> bufSizeSlider;
    ofxButton saveCsvButton;
    ofxButton clearButton;
    ofxToggle pauseToggle;
    ofxToggle noDrawToggle;

private:
    // Screen y of a value under the scale s; 0 when s is 0.
    float valueToY(float value, float scale) const;
    void drawTraces();
    void drawReadout(int mouseX, int mouseY);
    void drawSeriesReadout(size_t series, int mouseX, int mouseY, float scale);
    void drawValueLabel(float value, float scale);
    void drawSizeLine(size_t series);
    std::string positionFilePath() const;
};
