#pragma once

#include <cstdint>
#include <string>

#include "ofAbstractParameter.h"
#include "ofColor.h"
#include "ofEvents.h"
#include "ofRectangle.h"
#include "ofVec.h"

// Base of every GUI element: a rectangle, five colours, a name (that of its parameter) and the
// process-wide default size that elements and panels built afterwards take (200 x 18 at start).
class ofxBaseGui {
public:
    ofxBaseGui();
    virtual ~ofxBaseGui() = default;
    ofxBaseGui(const ofxBaseGui&) = delete;
    ofxBaseGui& operator=(const ofxBaseGui&) = delete;

    static void setDefaultWidth(int width);
    static void setDefaultHeight(int height);
    static int getDefaultWidth();
    static int getDefaultHeight();

    // Draws the element and leaves the drawing style (colour, fill mode) as it found it.
    void draw();

    // The element's values in the settings file (only .xml is supported). A load that fails is
    // silent; a save that fails leaves the old file as it was (ofXml::loadForSave, ofXml::save).
    void saveToFile(const std::string& filename);
    void loadFromFile(const std::string& filename);

    virtual void setPosition(float x, float y);
    ofVec3f getPosition() const;
    virtual void setSize(float width, float height);
    float getWidth() const;
    float getHeight() const;
    const ofRectangle& getShape() const;

    std::string getName() const;
    void setName(const std::string& name);

    void setTextColor(const ofColor& color);
    void setBackgroundColor(const ofColor& color);
    void setFillColor(const ofColor& color);
    void setHeaderBackgroundColor(const ofColor& color);
    const ofColor& getTextColor() const;
    const ofColor& getBackgroundColor() const;
    const ofColor& getFillColor() const;
    const ofColor& getHeaderBackgroundColor() const;
    const ofColor& getBorderColor() const;

    virtual ofAbstractParameter& getParameter() = 0;
    virtual const ofAbstractParameter& getParameter() const = 0;

    // Mouse input as the holding panel passes it on; true when the element took the event.
    // A press reaches the element only when it lies inside it.
    virtual bool mousePressed(const ofMouseEventArgs&) { return false; }
    virtual bool mouseDragged(const ofMouseEventArgs&) { return false; }
    virtual bool mouseReleased(const ofMouseEventArgs&) { return false; }

protected:
    static int defaultWidth;
    static int defaultHeight;

    virtual void render() = 0;
    // Drawn in the current or the previous frame: only then does it take clicks.
    bool isGuiDrawing() const;

    ofRectangle b;
    ofColor textColor{255};
    ofColor backgroundColor{0};
    ofColor fillColor{128};
    ofColor headerBackgroundColor{80};
    ofColor borderColor{120, 100};

private:
    bool drawnOnce = false;
    uint64_t lastDrawnFrame = 0;
};
