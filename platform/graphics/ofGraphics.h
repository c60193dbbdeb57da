#pragma once

#include "ofBaseRenderer.h"
#include "ofColor.h"
#include "ofRectangle.h"
#include "ofStyle.h"

void ofSetColor(int gray);
void ofSetColor(int r, int g, int b, int a = 255);
void ofSetColor(const ofColor& color);
void ofFill();
void ofNoFill();
void ofSetLineWidth(float width);
void ofSetPolyMode(ofPolyWindingMode mode);
const ofStyle& ofGetStyle();
void ofPushStyle();
void ofPopStyle();

void ofDrawLine(float x1, float y1, float x2, float y2);
void ofDrawRectangle(const ofRectangle& rect);
void ofDrawRectangle(float x, float y, float w, float h);
void ofDrawCircle(float x, float y, float radius);

// A shape collects vertices and is drawn as one polyline at ofEndShape, in the style in force
// then; whatever is drawn between begin and end is drawn at once.
void ofBeginShape();
void ofVertex(float x, float y);
void ofEndShape(bool close = false);

// Clears the current target to (brightness, brightness, brightness, alpha).
void ofClear(float brightness, float alpha = 255);
