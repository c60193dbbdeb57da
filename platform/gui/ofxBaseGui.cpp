/*
 * Base behaviour every GUI element inherits: a rectangle that starts at the process-wide default
 * size, style-preserving drawing, and saving or loading the element's parameter as XML under the
 * data folder. draw records the frame it ran in, and isGuiDrawing compares that frame with the
 * current one, so an element counts as live only while something keeps drawing it. Names live in
 * the parameter that getParameter returns, so renaming an element renames what the settings file
 * stores.
 */
#include "ofxBaseGui.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "ofGraphics.h"
#include "ofLog.h"
#include "ofUtils.h"
#include "ofXml.h"

int ofxBaseGui::defaultWidth = 200;
int ofxBaseGui::defaultHeight = 18;

namespace {

// Returns the extension without its dot, lower-cased: "Settings.XML" gives ".XML", then "XML",
// then "xml". A name without an extension gives an empty string, which then fails the check below.
std::string lowerCaseExtension(const std::string& filename) {
    std::string extension = std::filesystem::path(filename).extension().string();
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    // Each char goes through unsigned char before tolower, because passing a negative char to
    // tolower is undefined.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool isXmlFile(const std::string& filename) {
    const std::string extension = lowerCaseExtension(filename);
    if (extension == "xml") {
        return true;
    }
    // Rejecting the name logs it, so a wrong extension makes save and load do nothing apart from
    // this message.
    ofLogError("ofxGui") << extension << " not recognized, only .xml and .json supported by now";
    return false;
}

}  // namespace

// The default size is read when the element is built, so changing the defaults later leaves
// existing elements as they are.
ofxBaseGui::ofxBaseGui() : b(0, 0, defaultWidth, defaultHeight) {}

void ofxBaseGui::setDefaultWidth(int width) { defaultWidth = width; }
void ofxBaseGui::setDefaultHeight(int height) { defaultHeight = height; }
int ofxBaseGui::getDefaultWidth() { return defaultWidth; }
int ofxBaseGui::getDefaultHeight() { return defaultHeight; }

void ofxBaseGui::draw() {
    // The frame is recorded before render runs, so a click arriving in the same frame or the next
    // one counts as hitting a drawn element.
    lastDrawnFrame = ofGetFrameNum();
    drawnOnce = true;
    // The push and pop bracket render, so colours and fill modes that any subclass sets stay
    // inside the element.
    ofPushStyle();
    render();
    ofPopStyle();
}

bool ofxBaseGui::isGuiDrawing() const {
    const uint64_t now = ofGetFrameNum();
    // Example: drawn in frame 10, the element is live in frames 10 and 11 but not in 12. A current
    // frame lower than the recorded one also counts as not live.
    return drawnOnce && now >= lastDrawnFrame && now - lastDrawnFrame <= 1;
}

void ofxBaseGui::saveToFile(const std::string& filename) {
    if (!isXmlFile(filename)) {
        return;
    }
    const std::string path = ofToDataPath(filename);
    // Whatever else the file holds is kept: a file that does not parse is replaced, one that a
    // load refuses only for its size or depth stays as it is.
    ofXml xml;
    if (!xml.loadForSave(path)) {
        return;
    }
    // The parameter is written into the document just loaded from the same path, and then that
    // document replaces the file.
    ofSerialize(xml, getParameter());
    xml.save(path);
}

void ofxBaseGui::loadFromFile(const std::string& filename) {
    if (!isXmlFile(filename)) {
        return;
    }
    ofXml xml;
    // Deserialization runs only when the file loads, so a missing or unreadable file leaves every
    // value unchanged.
    if (xml.load(ofToDataPath(filename))) {
        ofDeserialize(xml, getParameter());
    }
}

void ofxBaseGui::setPosition(float x, float y) {
    b.x = x;
    b.y = y;
}

ofVec3f ofxBaseGui::getPosition() const { return ofVec3f(b.x, b.y, 0); }

void ofxBaseGui::setSize(float width, float height) {
    b.width = width;
    b.height = height;
}

float ofxBaseGui::getWidth() const { return b.width; }
float ofxBaseGui::getHeight() const { return b.height; }
const ofRectangle& ofxBaseGui::getShape() const { return b; }

std::string ofxBaseGui::getName() const { return getParameter().getName(); }
void ofxBaseGui::setName(const std::string& name) { getParameter().setName(name); }

void ofxBaseGui::setTextColor(const ofColor& color) { textColor = color; }
void ofxBaseGui::setBackgroundColor(const ofColor& color) { backgroundColor = color; }
void ofxBaseGui::setFillColor(const ofColor& color) { fillColor = color; }
void ofxBaseGui::setHeaderBackgroundColor(const ofColor& color) { headerBackgroundColor = color; }
const ofColor& ofxBaseGui::getTextColor() const { return textColor; }
const ofColor& ofxBaseGui::getBackgroundColor() const { return backgroundColor; }
const ofColor& ofxBaseGui::getFillColor() const { return fillColor; }
const ofColor& ofxBaseGui::getHeaderBackgroundColor() const { return headerBackgroundColor; }
const ofColor& ofxBaseGui::getBorderColor() const { return borderColor; }
