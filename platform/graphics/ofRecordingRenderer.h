#pragma once

#include <string>
#include <vector>

#include "ofBaseRenderer.h"

// One drawing call as the recording renderer saw it, with the style in force at the call.
struct ofDrawCommand {
    enum Kind { Line, Rectangle, Circle, Polyline, Clear, Text, Image, BeginFbo, EndFbo, Fbo };

    Kind kind;
    ofStyle style;
    std::vector<ofVec2f> points;  // Line: its two ends; Polyline: its vertices; Circle: centre
    ofRectangle rect;     // Rectangle; Image and Fbo: the destination; Text: its bounding box
    float radius = 0;     // Circle
    bool closed = false;  // Polyline
    std::string text;     // Text
    ofColor clearColor;   // Clear
    const void* target = nullptr;  // the font, image or fbo used
};

// Records every call instead of drawing; tests install it with ofSetCurrentRenderer.
class ofRecordingRenderer : public ofBaseRenderer {
public:
    void drawLine(float x1, float y1, float x2, float y2) override;
    void drawRectangle(const ofRectangle& rect) override;
    void drawCircle(float x, float y, float radius) override;
    void drawPolyline(const std::vector<ofVec2f>& vertices, bool closed) override;
    void clear(float r, float g, float b, float a) override;
    void drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y) override;
    void drawImage(const ofImage& image, float x, float y, float w, float h) override;
    void allocateFbo(ofFbo& fbo) override;
    void releaseFbo(ofFbo& fbo) override;
    void beginFbo(ofFbo& fbo) override;
    void endFbo(ofFbo& fbo) override;
    void drawFbo(const ofFbo& fbo, float x, float y, float w, float h) override;

    std::vector<ofDrawCommand> commands;
};
