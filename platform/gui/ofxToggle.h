#pragma once

#include <string>

#include "ofParameter.h"
#include "ofxBaseGui.h"

// A check box with a label; a press flips it.
class ofxToggle : public ofxBaseGui {
public:
    ofxToggle* setup(const std::string& name, bool value, float width = defaultWidth,
                     float height = defaultHeight);

    // Assigning notifies the listeners, also when the value does not change.
    ofxToggle& operator=(bool value);
    operator bool() const;

    template <class Listener, class Arg>
    void addListener(Listener* listener, void (Listener::*method)(Arg)) {
        value.addListener(listener, method);
    }

    ofAbstractParameter& getParameter() override { return value; }
    const ofAbstractParameter& getParameter() const override { return value; }

    bool mousePressed(const ofMouseEventArgs& args) override;

protected:
    void render() override;

private:
    ofParameter<bool> value;
};
