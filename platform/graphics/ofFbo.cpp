/*
 * Tracks allocation and drawing state for an off-screen image and hands the work to whichever
 * renderer is current at each call. begin pairs a style push with the pop in end, and the active
 * flag keeps those pairs balanced.
 */
#include "ofFbo.h"

#include "ofBaseRenderer.h"
#include "ofGraphics.h"
#include "ofLog.h"

void ofFbo::allocate(int w, int h, int, int) {
    // An image still being drawn into is closed first, so its pushed style is popped.
    if (active) {
        end();
    }
    if (allocated) {
        ofGetCurrentRenderer().releaseFbo(*this);
    }
    allocated = false;
    // The old image is already released, so an empty size leaves the object unallocated.
    if (w <= 0 || h <= 0) {
        ofLogError("ofFbo") << "allocate(): size " << w << " x " << h << " is empty";
        return;
    }
    width = w;
    height = h;
    ofGetCurrentRenderer().allocateFbo(*this);
    allocated = true;
}

void ofFbo::begin() {
    if (!allocated) {
        ofLogWarning("ofFbo") << "begin(): image not allocated";
        return;
    }
    // A second begin is ignored, so it pushes no unmatched style.
    if (active) {
        return;
    }
    ofPushStyle();
    ofGetCurrentRenderer().beginFbo(*this);
    active = true;
}

void ofFbo::end() {
    if (!active) {
        return;
    }
    ofGetCurrentRenderer().endFbo(*this);
    ofPopStyle();
    active = false;
}

void ofFbo::draw(float x, float y, float w, float h) const {
    if (!allocated) {
        return;
    }
    ofGetCurrentRenderer().drawFbo(*this, x, y, w, h);
}
