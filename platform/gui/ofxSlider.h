#pragma once

#include <string>

#include "ofParameter.h"
#include "ofxBaseGui.h"

// A horizontal slider for an int or float parameter: the label at the left, the value at the
// right, a bar filled up to the value. A press or a drag sets the value from the pointer,
// within the range; the program may assign any value.
template <typename Type>
class ofxSlider : public ofxBaseGui {
public:
    ofxSlider* setup(const std::string& name, Type value, Type min, Type max,
                     float width = defaultWidth, float height = defaultHeight);
    // Bound to the parameter: the slider shows and sets its value.
    ofxSlider* setup(const ofParameter<Type>& parameter, float width = defaultWidth,
                     float height = defaultHeight);

    ofxSlider& operator=(Type value);
    operator const Type&() const;

    template <class Listener, class Arg>
    void addListener(Listener* listener, void (Listener::*method)(Arg)) {
        value.addListener(listener, method);
    }

    ofAbstractParameter& getParameter() override { return value; }
    const ofAbstractParameter& getParameter() const override { return value; }

    bool mousePressed(const ofMouseEventArgs& args) override;
    bool mouseDragged(const ofMouseEventArgs& args) override;
    bool mouseReleased(const ofMouseEventArgs& args) override;

protected:
    void render() override;

private:
    void setValueFromPointer(float x);

    ofParameter<Type> value;
    bool dragging = false;
};

extern template class ofxSlider<int>;
extern template class ofxSlider<float>;
