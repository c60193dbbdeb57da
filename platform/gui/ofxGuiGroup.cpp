/*
 * Stacks controls under a header and lays them out top to bottom. add positions a control from the
 * group's current height and then grows the group. Moving the group moves every control by the
 * same offset. The group routes mouse input: the control that took the press receives the drags
 * and the release that follow. Every control's parameter joins the group's parameter group, which
 * the base class saves and loads.
 */
#include "ofxGuiGroup.h"

#include "ofGraphics.h"
#include "ofxGuiText.h"
#include "ofxSlider.h"

namespace {

const float textPadding = 4;
const float spacing = 1;

}  // namespace

ofxGuiGroup* ofxGuiGroup::setup(const std::string& name, const std::string& file, float x,
                                float y) {
    parameters.setName(name);
    filename = file;
    headerHeight = static_cast<float>(defaultHeight);
    b.set(x, y, static_cast<float>(defaultWidth), 0);
    updateHeight();
    return this;
}

void ofxGuiGroup::add(ofxBaseGui* element) {
    // The control is placed at the group's current bottom before updateHeight counts it. With an
    // 18-pixel header, the first 18-pixel control sits at y+19, the group becomes 38 high, and the
    // next control goes to y+38.
    element->setPosition(b.x, b.y + b.height);
    collection.push_back(element);
    parameters.add(element->getParameter());
    updateHeight();
}

void ofxGuiGroup::add(ofParameter<float>& parameter) {
    // The slider takes the default width and height current at this call.
    auto slider = std::make_unique<ofxSlider<float>>();
    slider->setup(parameter);
    add(slider.get());
    // Ownership moves after add has stored the raw pointer. That pointer stays valid because the
    // slider itself lives on the heap.
    ownedControls.push_back(std::move(slider));
}

void ofxGuiGroup::setPosition(float x, float y) {
    // The offset is computed from the old corner, so the controls must be shifted before the base
    // class overwrites b.
    const float dx = x - b.x;
    const float dy = y - b.y;
    for (ofxBaseGui* element : collection) {
        element->setPosition(element->getShape().x + dx, element->getShape().y + dy);
    }
    ofxBaseGui::setPosition(x, y);
}

void ofxGuiGroup::setSize(float width, float) {
    b.width = width;
    updateHeight();
}

void ofxGuiGroup::updateHeight() {
    // Header plus a 1-pixel gap, then each control's height plus a 1-pixel gap. The result depends
    // only on the controls' current heights.
    b.height = headerHeight + spacing;
    for (const ofxBaseGui* element : collection) {
        b.height += element->getHeight() + spacing;
    }
}

std::size_t ofxGuiGroup::getNumControls() const { return collection.size(); }
ofxBaseGui* ofxGuiGroup::getControl(std::size_t index) const { return collection.at(index); }
float ofxGuiGroup::getHeaderHeight() const { return headerHeight; }
const std::string& ofxGuiGroup::getFilename() const { return filename; }

bool ofxGuiGroup::mousePressed(const ofMouseEventArgs& args) {
    for (ofxBaseGui* element : collection) {
        // Only the first control that contains the point gets the press. The group returns true
        // even when the press lands in a gap.
        if (element->getShape().inside(args.x, args.y)) {
            // Remembering the control lets drags and the release go to it even after the pointer
            // leaves its rectangle.
            activeControl = element;
            element->mousePressed(args);
            break;
        }
    }
    return true;
}

bool ofxGuiGroup::mouseDragged(const ofMouseEventArgs& args) {
    return activeControl && activeControl->mouseDragged(args);
}

bool ofxGuiGroup::mouseReleased(const ofMouseEventArgs& args) {
    ofxBaseGui* released = activeControl;
    // activeControl is cleared before forwarding, so a later drag reaches no control.
    activeControl = nullptr;
    return released && released->mouseReleased(args);
}

void ofxGuiGroup::render() {
    ofFill();
    // The border colour shows in the gaps between header and controls.
    ofSetColor(borderColor);
    ofDrawRectangle(b);
    ofSetColor(headerBackgroundColor);
    // The header is painted over the top of the border-coloured rectangle. Each control then
    // paints its own area, leaving the 1-pixel gaps in the border colour.
    ofDrawRectangle(b.x, b.y, b.width, headerHeight);
    ofSetColor(textColor);
    ofxGuiDrawText(getName(), b.x + textPadding,
                   ofxGuiTextBaseline(ofRectangle(b.x, b.y, b.width, headerHeight)));
    for (ofxBaseGui* element : collection) {
        element->draw();
    }
}
