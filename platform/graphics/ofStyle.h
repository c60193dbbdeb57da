#pragma once

#include "ofColor.h"

enum ofPolyWindingMode {
    OF_POLY_WINDING_ODD = 0,
    OF_POLY_WINDING_NONZERO,
    OF_POLY_WINDING_POSITIVE,
    OF_POLY_WINDING_NEGATIVE,
    OF_POLY_WINDING_ABS_GEQ_TWO
};

// The global drawing state: it persists across calls and frames until set again.
struct ofStyle {
    ofColor color{255, 255, 255, 255};
    bool bFill = true;
    float lineWidth = 1;
    ofPolyWindingMode polyMode = OF_POLY_WINDING_ODD;

    bool operator==(const ofStyle& o) const {
        return color == o.color && bFill == o.bFill && lineWidth == o.lineWidth &&
               polyMode == o.polyMode;
    }
};
