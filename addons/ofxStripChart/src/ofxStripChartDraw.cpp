#include <cmath>

#include "ofEvents.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "ofxStripChart.h"

// Drawing order of one frame: outline, title, panel place, traces, mouse handling, then, while the
// pointer is strictly inside, the readout and the panel. Nothing is cached between frames, and
// the drawing state is left as the last step set it: fill stays on after a readout.

namespace {
const float kMarkerRadius = 8;
const float kSampleRadius = 2;
const int kReadoutOffsetX = 10;
const int kLineSpacing = 12;
const float kLabelInset = 10;
const float kTickHalfLength = 5;
// A sample this far from the pointer or farther is never the nearest.
const float kSearchDistance = 1000;

// The larger of the maximum and the magnitude of the minimum.
float valueScale(float maxValue, float minValue) {
    const float magnitude = std::fabs(minValue);
    return maxValue > magnitude ? maxValue : magnitude;
}

float valueRatio(float value, float scale) { return scale == 0 ? 0.0f : value / scale; }

// The share of the half height that a value takes, in double precision: the largest magnitude
// sits 10% of the height from the edge.
double valueOffset(float halfHeight, float ratio) { return -0.8 * halfHeight * ratio; }
}  // namespace

float ofxStripChart::valueToY(float value, float scale) const {
    const float halfHeight = graphRect.height / 2;
    const double offset = valueOffset(halfHeight, valueRatio(value, scale));
    return static_cast<float>(offset + graphRect.y + halfHeight);
}

void ofxStripChart::draw() {
    ofNoFill();
    ofSetColor(colors[0]);
    ofSetLineWidth(1);
    ofDrawRectangle(graphRect);

    nameFont.drawString(name, graphRect.x, graphRect.y);

    // Pinned every frame, so a drag of the panel by its own header lasts one frame.
    gui.setPosition(graphRect.x + graphRect.width - guiSize.x, graphRect.y);

    drawTraces();
    basicOperation(gui);

    const int mouseX = ofGetMouseX();
    const int mouseY = ofGetMouseY();
    if (graphRect.inside(mouseX, mouseY)) {
        drawReadout(mouseX, mouseY);
        gui.draw();
    }
}

void ofxStripChart::drawTraces() {
    if (noDrawToggle) {
        return;
    }
    const float scale = valueScale(maxValue, minValue);
    for (size_t i = 0; i < data.size(); ++i) {
        const std::vector<float>& series = data[i];
        if (series.empty()) {
            continue;
        }
        const ofColor& color = colors[i % colors.size()];
        ofSetColor(color);
        ofSetPolyMode(OF_POLY_WINDING_ODD);
        ofBeginShape();
        // Newest sample on the left edge; the offset is a running sum, not k times the step.
        const float step = graphRect.width / static_cast<float>(series.size());
        float offset = 0;
        for (size_t j = series.size(); j-- > 0;) {
            const float x = graphRect.x + offset;
            const float y = valueToY(series[j], scale);
            if (flags[i][j] == 1) {
                ofSetColor(ofColor::red);
                ofDrawCircle(x, y, kMarkerRadius);
                ofSetColor(color);
            }
            ofVertex(x, y);
            offset += step;
        }
        ofEndShape(false);
    }
}

void ofxStripChart::drawReadout(int mouseX, int mouseY) {
    if (data.empty() || noDrawToggle) {
        return;
    }
    const float scale = valueScale(maxValue, minValue);
    for (size_t i = 0; i < data.size(); ++i) {
        drawSeriesReadout(i, mouseX, mouseY, scale);
        drawValueLabel(maxValue, scale);
        drawValueLabel(minValue, scale);
        drawSizeLine(i);
    }
}

void ofxStripChart::drawSeriesReadout(size_t i, int mouseX, int mouseY, float scale) {
    const std::vector<float>& series = data[i];
    const ofColor& color = colors[i % colors.size()];
    ofSetColor(color);
    if (series.empty()) {
        ofFill();
        return;
    }

    // Without any sample nearer than the search distance the newest sample is shown: it is the
    // one that stands at offset 0, so the leader line and the text describe the same sample.
    float bestDistance = kSearchDistance;
    size_t bestIndex = series.size() - 1;
    int bestOffset = 0;
    const float step = graphRect.width / static_cast<float>(series.size());
    float offset = 0;
    for (size_t j = series.size(); j-- > 0;) {
        const float x = graphRect.x + offset;
        const float y = valueToY(series[j], scale);
        ofDrawCircle(x, y, kSampleRadius);
        // Strict: of two samples at the same distance the newer, visited first, stays.
        const float distance = ofDist(mouseX, mouseY, x, y);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestIndex = j;
            bestOffset = static_cast<int>(offset);
        }
        offset += step;
    }

    const int anchorX = mouseX + kReadoutOffsetX;
    const int anchorY = mouseY - kLineSpacing * static_cast<int>(i);
    ofDrawLine(anchorX, anchorY, graphRect.x + bestOffset, valueToY(series[bestIndex], scale));

    ofFill();
    ofSetColor(fillColor);
    const float age = xScale * static_cast<float>(series.size() - 1 - bestIndex);
    const std::string text =
        labels[i] + ":" + ofToString(age) + ", " + ofToString(series[bestIndex]);
    ofDrawRectangle(labelFont.getStringBoundingBox(text, anchorX, anchorY, true));
    ofSetColor(color);
    labelFont.drawString(text, anchorX, anchorY);
}

void ofxStripChart::drawValueLabel(float value, float scale) {
    const std::string text = ofToString(value);
    const ofRectangle bounds = labelFont.getStringBoundingBox(text, 0, 0, true);
    const float width = bounds.width;
    const float height = bounds.height;
    const float halfHeight = graphRect.height / 2;
    const double offset = valueOffset(halfHeight, valueRatio(value, scale));
    const float centre = valueToY(value, scale);
    const float boxTop = static_cast<float>(graphRect.y + halfHeight - height / 2 + offset);
    const float baseline = static_cast<float>(graphRect.y + halfHeight + height / 2 + offset);

    ofSetColor(fillColor);
    ofDrawRectangle(graphRect.x + kLabelInset, boxTop, width, height);
    ofSetColor(colors[0]);
    ofDrawLine(graphRect.x - kTickHalfLength, centre, graphRect.x + kTickHalfLength, centre);
    labelFont.drawString(text, graphRect.x + kLabelInset, baseline);
}

void ofxStripChart::drawSizeLine(size_t i) {
    const std::string text = "data size[" + ofToString(static_cast<int>(i)) +
                             "]: " + ofToString(static_cast<int>(data[i].size()));
    const float x = graphRect.x;
    const float y = graphRect.y + graphRect.height + kLineSpacing * static_cast<int>(i);
    ofSetColor(fillColor);
    ofDrawRectangle(labelFont.getStringBoundingBox(text, x, y, true));
    ofSetColor(colors[0]);
    labelFont.drawString(text, x, y);
}
