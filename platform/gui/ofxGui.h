#pragma once

#include "ofParameter.h"
#include "ofParameterGroup.h"
#include "ofxBaseGui.h"
#include "ofxButton.h"
#include "ofxGuiGroup.h"
#include "ofxPanel.h"
#include "ofxSlider.h"
#include "ofxToggle.h"
