/*
 * Keeps the installed renderer; while none is installed, or after null is set, drawing goes to a
 * recording renderer built on first use.
 */
#include "ofBaseRenderer.h"

#include "ofRecordingRenderer.h"

namespace {

ofBaseRenderer* installed = nullptr;

ofBaseRenderer& fallback() {
    static ofRecordingRenderer renderer;
    return renderer;
}

}  // namespace

ofBaseRenderer& ofGetCurrentRenderer() { return installed ? *installed : fallback(); }

void ofSetCurrentRenderer(ofBaseRenderer* renderer) { installed = renderer; }
