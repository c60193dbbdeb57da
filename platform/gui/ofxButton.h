#pragma once

#include <string>

#include "ofParameter.h"
#include "ofxBaseGui.h"

// A push button with a label. Its listeners run once per click, when the button that pressed
// it is released (wherever the pointer is then). It holds no value to store.
class ofxButton : public ofxBaseGui {
public:
    ofxButton* setup(const std::string& name, float width = defaultWidth,
                     float height = defaultHeight);

    template <class Listener>
    void addListener(Listener* listener, void (Listener::*method)()) {
        trigger.addListener(listener, method);
    }

    ofAbstractParameter& getParameter() override { return trigger; }
    const ofAbstractParameter& getParameter() const override { return trigger; }

    bool mousePressed(const ofMouseEventArgs& args) override;
    bool mouseReleased(const ofMouseEventArgs& args) override;

protected:
    void render() override;

private:
    ofParameter<void> trigger;
    bool pressed = false;
};
