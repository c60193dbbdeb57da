/*
 * Builds a strip chart. The constructor only zeroes its numbers; setup gives it a frame, fonts,
 * icons, the five-control Options panel and the colours derived from one main colour. setup must
 * run before draw or add. It seeds the label list, the time step of 1, the series limit and the
 * extremes that the first add overwrites, and it fixes the resize floors from the finished panel's
 * size. setColor can be called again later, and each call rebuilds the palette and recolours every
 * control and the panel.
 */
#include "ofxStripChart.h"

#include "ofUtils.h"

namespace {
const char* const kFontPath = "ofxStripChart/font.ttf";
const char* const kExpandIconPath = "ofxStripChart/expand.png";
const char* const kMoveIconPath = "ofxStripChart/move.png";
const int kNameFontSize = 12;
const int kLabelFontSize = 9;
// Both the starting series limit and the slider's starting value; 32 and 512 below are the
// slider's range.
const int kDefaultLength = 128;
const int kMinBufSize = 32;
const int kMaxBufSize = 512;
const unsigned char kPanelAlpha = 160;

// Loads with antialiasing, the full character set, no contours and the default dpi.
void loadFont(ofTrueTypeFont& font, int size) {
    font.load(ofToDataPath(kFontPath), size, true, true, false, 0.3f, 0);
}

template <typename Control>
void colorControl(Control& control, const ofColor& text, const ofColor& background,
                  const ofColor& fill) {
    control.setTextColor(text);
    control.setBackgroundColor(background);
    control.setFillColor(fill);
}
}  // namespace

ofxStripChart::ofxStripChart()
    : maxLengthOfData(0),
      bGrabbed(false),
      bMoving(false),
      bExpanding(false),
      xScale(0),
      minHeight(0),
      minWidth(0),
      maxValue(0),
      minValue(0),
      bPrevMousePressed(false) {}

ofxStripChart::~ofxStripChart() = default;

void ofxStripChart::setup(int x, int y, int w, int h) {
    graphRect.set(x, y, w, h);
    xScale = 1.0f;
    maxLengthOfData = kDefaultLength;
    setColor(ofColor::white);
    // Sentinels that last only until an add leaves a sample in some series, which replaces both.
    maxValue = -100000.0f;
    minValue = 100000.0f;
    name = "noname";
    labels.resize(1);

    loadFont(nameFont, kNameFontSize);
    loadFont(labelFont, kLabelFontSize);
    expandIcon.load(ofToDataPath(kExpandIconPath));
    moveIcon.load(ofToDataPath(kMoveIconPath));

    // Attached before the controls are set up, so setting up the slider passes its first value
    // through the same path as every later one.
    saveCsvButton.addListener(this, &ofxStripChart::saveCSV);
    bufSizeSlider.addListener(this, &ofxStripChart::setMaxLengthOfData);
    clearButton.addListener(this, &ofxStripChart::clear);

    guiSize.set(100, 16);
    // The panel's place here does not last: draw pins it to the frame's top-right corner every
    // frame.
    gui.setup("", "settings.xml", 10, 10);
    gui.setSize(guiSize.x, guiSize.y);
    // Process-wide and never restored: the first graph's panel keeps the toolkit's 18-pixel
    // header, every panel built afterwards, the application's own included, gets 16.
    ofxBaseGui::setDefaultHeight(static_cast<int>(guiSize.y));
    ofxBaseGui::setDefaultWidth(static_cast<int>(guiSize.x));
    gui.setName("Options");

    gui.add(bufSizeSlider.setup("BufSize", kDefaultLength, kMinBufSize, kMaxBufSize));
    gui.add(saveCsvButton.setup("Save CSV", guiSize.x, guiSize.y));
    gui.add(pauseToggle.setup("Pause", false, guiSize.x, guiSize.y));
    gui.add(noDrawToggle.setup("No draw", false, guiSize.x, guiSize.y));
    gui.add(clearButton.setup("Clear", guiSize.x, guiSize.y));

    // Taken after all five controls are added. The width floor keeps the move area, which is the
    // frame's width less the panel's, at least 100 pixels wide.
    minHeight = gui.getHeight() + 20;
    minWidth = gui.getWidth() + 100;
}

void ofxStripChart::setColor(ofColor c) {
    colors.clear();
    colors.push_back(c);
    // Ten entries: c, then nine light colours. draw takes colors[i % colors.size()], so series 10
    // is drawn in c again.
    for (const ofColor* named :
         {&ofColor::lightBlue, &ofColor::lightPink, &ofColor::lightGreen, &ofColor::lightSalmon,
          &ofColor::lightYellow, &ofColor::lightSeaGreen, &ofColor::lightGray,
          &ofColor::lightGoldenRodYellow, &ofColor::lightGrey}) {
        colors.push_back(*named);
    }

    mainColor = c;
    backgroundColor = c.getInverted();
    backgroundColor.a = kPanelAlpha;
    // Halfway between c and its inverse. For white, the background is black and the fill a mid
    // grey, both at alpha 160.
    fillColor = c.getLerped(c.getInverted(), 0.5f);
    fillColor.a = kPanelAlpha;

    colorControl(bufSizeSlider, mainColor, backgroundColor, fillColor);
    colorControl(saveCsvButton, mainColor, backgroundColor, fillColor);
    colorControl(clearButton, mainColor, backgroundColor, fillColor);
    colorControl(pauseToggle, mainColor, backgroundColor, fillColor);
    colorControl(noDrawToggle, mainColor, backgroundColor, fillColor);
    gui.setTextColor(mainColor);
    gui.setFillColor(fillColor);
    gui.setBackgroundColor(backgroundColor);
    gui.setHeaderBackgroundColor(backgroundColor);
}
