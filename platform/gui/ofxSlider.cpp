/*
 * A horizontal slider for int or float parameters. A press starts a drag, and every press or drag
 * sets the value from the pointer's x position across the slider's width, mapped linearly onto the
 * parameter's min to max. The fill bar and the right-aligned value text are recomputed from the
 * parameter each time the slider is drawn.
 */
#include "ofxSlider.h"

#include <algorithm>
#include <cmath>

#include "ofGraphics.h"
#include "ofxGuiText.h"

namespace {

const float textPadding = 4;

int valueAt(float t, int min, int max) {
    // The arithmetic is done in double and rounded to nearest, so max - min cannot overflow int.
    // Example: min 0, max 10, t 0.46 gives 4.6, which becomes 5.
    return static_cast<int>(std::lround(min + t * (static_cast<double>(max) - min)));
}
float valueAt(float t, float min, float max) { return min + t * (max - min); }

}  // namespace

template <typename Type>
ofxSlider<Type>* ofxSlider<Type>::setup(const std::string& name, Type initial, Type min, Type max,
                                        float width, float height) {
    b.width = width;
    b.height = height;
    value.set(name, initial, min, max);
    return this;
}

template <typename Type>
ofxSlider<Type>* ofxSlider<Type>::setup(const ofParameter<Type>& parameter, float width,
                                        float height) {
    b.width = width;
    b.height = height;
    // The slider edits the parameter it is given instead of holding its own value.
    value.makeReferenceTo(parameter);
    return this;
}

template <typename Type>
ofxSlider<Type>& ofxSlider<Type>::operator=(Type newValue) {
    value = newValue;
    return *this;
}

template <typename Type>
ofxSlider<Type>::operator const Type&() const {
    return value.get();
}

template <typename Type>
void ofxSlider<Type>::setValueFromPointer(float x) {
    // Example: x 10, width 200, pointer at 110 gives t 0.5. Pointers beyond either end give 0 or
    // 1, and a zero width always gives min.
    const float t = b.width > 0 ? std::clamp((x - b.x) / b.width, 0.f, 1.f) : 0.f;
    value = valueAt(t, value.getMin(), value.getMax());
}

template <typename Type>
bool ofxSlider<Type>::mousePressed(const ofMouseEventArgs& args) {
    dragging = true;
    setValueFromPointer(args.x);
    return true;
}

template <typename Type>
bool ofxSlider<Type>::mouseDragged(const ofMouseEventArgs& args) {
    if (!dragging) {
        return false;
    }
    setValueFromPointer(args.x);
    return true;
}

template <typename Type>
bool ofxSlider<Type>::mouseReleased(const ofMouseEventArgs&) {
    // The release is reported as taken only if a drag was in progress.
    const bool wasDragging = dragging;
    dragging = false;
    return wasDragging;
}

template <typename Type>
void ofxSlider<Type>::render() {
    ofFill();
    ofSetColor(backgroundColor);
    ofDrawRectangle(b);

    const double range = static_cast<double>(value.getMax()) - value.getMin();
    // A zero range shows an empty bar instead of dividing by zero.
    const double t = range != 0 ? (value.get() - static_cast<double>(value.getMin())) / range : 0;
    // Values beyond the range (or not a number) are shown at the nearest end.
    const double filled = std::isnan(t) ? 0 : std::clamp(t, 0.0, 1.0);
    ofSetColor(fillColor);
    ofDrawRectangle(b.x, b.y, b.width * static_cast<float>(filled), b.height);

    ofSetColor(textColor);
    const float baseline = ofxGuiTextBaseline(b);
    ofxGuiDrawText(value.getName(), b.x + textPadding, baseline);
    const std::string text = value.toString();
    // The value text ends 4 pixels before the right edge, measured with the GUI font. Without the
    // font its width is 0.
    ofxGuiDrawText(text, b.x + b.width - textPadding - ofxGuiTextWidth(text), baseline);
}

// The member definitions exist only in this file, so only int and float sliders can be used.
template class ofxSlider<int>;
template class ofxSlider<float>;
