/*
 * Adds mouse handling and file icons to a group. setup registers the panel as a mouse listener,
 * and the destructor removes it. mouseEvent screens presses so only presses inside a drawn panel
 * get through, while drags and releases always pass. A press then goes, in this order, to the load
 * icon, the save icon, the header (which starts a drag that moves the whole panel), or the group's
 * controls. The icon rectangles are derived from the panel's rectangle and header height each time
 * they are needed, so they follow a moved or resized panel.
 */
#include "ofxPanel.h"

#include <algorithm>

#include "ofGraphics.h"

namespace {

const float iconMargin = 3;
const float iconGap = 4;

// Icons are small; a press a pixel or two beside one still counts.
bool hits(const ofRectangle& icon, float x, float y) {
    // With slack 2, a 12-pixel icon accepts presses in a 16-pixel square around the same centre.
    const float slack = 2;
    return ofRectangle(icon.x - slack, icon.y - slack, icon.width + 2 * slack,
                       icon.height + 2 * slack)
        .inside(x, y);
}

// A folder: body with a tab on its top-left.
void drawLoadIcon(const ofRectangle& r) {
    ofNoFill();
    ofDrawRectangle(r.x, r.y + 2, r.width, r.height - 2);
    ofFill();
    // The tab is drawn filled, over the body's top-left, at 45% of the icon width.
    ofDrawRectangle(r.x, r.y, r.width * 0.45f, 2);
}

// A floppy disk: outline with its shutter at the top and its label at the bottom.
void drawSaveIcon(const ofRectangle& r) {
    ofNoFill();
    ofDrawRectangle(r);
    ofFill();
    ofDrawRectangle(r.x + r.width * 0.25f, r.y, r.width * 0.5f, r.height * 0.35f);
    ofDrawRectangle(r.x + 2, r.y + r.height * 0.6f, r.width - 4, r.height * 0.4f - 1);
}

}  // namespace

ofxPanel::~ofxPanel() { ofRemoveMouseListener(this); }

ofxPanel* ofxPanel::setup(const std::string& name, const std::string& file, float x, float y) {
    ofxGuiGroup::setup(name, file, x, y);
    ofAddMouseListener(this);
    return this;
}

ofRectangle ofxPanel::getSaveIconShape() const {
    // The side never drops below 4. With an 18-pixel header and a 200-pixel width, side 12 puts
    // the save icon at (x+185, y+3).
    const float side = std::max(4.f, headerHeight - 2 * iconMargin);
    return ofRectangle(b.x + b.width - iconMargin - side, b.y + (headerHeight - side) / 2, side,
                       side);
}

ofRectangle ofxPanel::getLoadIconShape() const {
    ofRectangle load = getSaveIconShape();
    // The load icon sits one side plus a 4-pixel gap to the left: x+169 in the example above.
    load.x -= load.width + iconGap;
    return load;
}

bool ofxPanel::mouseEvent(ofMouseEventArgs& args) {
    switch (args.type) {
        case ofMouseEventArgs::Pressed:
            // Only presses are screened. A drag or release that started on the panel still reaches
            // it after the pointer leaves the panel.
            if (!isGuiDrawing() || !b.inside(args.x, args.y)) {
                return false;
            }
            return mousePressed(args);
        case ofMouseEventArgs::Dragged:
            return mouseDragged(args);
        case ofMouseEventArgs::Released:
            return mouseReleased(args);
        case ofMouseEventArgs::Moved:
            break;
    }
    return false;
}

bool ofxPanel::mousePressed(const ofMouseEventArgs& args) {
    if (hits(getLoadIconShape(), args.x, args.y)) {
        loadFromFile(filename);
        return true;
    }
    if (hits(getSaveIconShape(), args.x, args.y)) {
        saveToFile(filename);
        return true;
    }
    // The press is already inside b, so this region is the part of the header that is not an icon.
    if (args.y < b.y + headerHeight) {
        draggingHeader = true;
        // The offset from the panel's corner to the pointer keeps the grabbed point under the
        // pointer while dragging.
        grabOffset.set(args.x - b.x, args.y - b.y);
        return true;
    }
    return ofxGuiGroup::mousePressed(args);
}

bool ofxPanel::mouseDragged(const ofMouseEventArgs& args) {
    if (draggingHeader) {
        // setPosition is the group's version, so the controls move with the panel.
        setPosition(args.x - grabOffset.x, args.y - grabOffset.y);
        return true;
    }
    return ofxGuiGroup::mouseDragged(args);
}

bool ofxPanel::mouseReleased(const ofMouseEventArgs& args) {
    if (draggingHeader) {
        draggingHeader = false;
        return true;
    }
    return ofxGuiGroup::mouseReleased(args);
}

void ofxPanel::render() {
    ofxGuiGroup::render();
    // The icons are drawn after the group, on top of the header, in the text colour as 1-pixel
    // outlines with filled details.
    ofSetColor(textColor);
    ofSetLineWidth(1);
    drawLoadIcon(getLoadIconShape());
    drawSaveIcon(getSaveIconShape());
}
