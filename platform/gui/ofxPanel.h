#pragma once

#include <string>

#include "ofEvents.h"
#include "ofVec.h"
#include "ofxGuiGroup.h"

// A top-level group that takes mouse input itself, before the application. Its header carries
// a load icon and, at the right end, a save icon that read and write its settings file; the
// rest of the header drags the panel. It takes a press only inside its rectangle and only when
// it was drawn in the current or the previous frame.
class ofxPanel : public ofxGuiGroup, public ofMouseListener {
public:
    ofxPanel() = default;
    ~ofxPanel() override;

    ofxPanel* setup(const std::string& name = "", const std::string& filename = "settings.xml",
                    float x = 10, float y = 10);

    ofRectangle getLoadIconShape() const;
    ofRectangle getSaveIconShape() const;

    bool mouseEvent(ofMouseEventArgs& args) override;
    bool mousePressed(const ofMouseEventArgs& args) override;
    bool mouseDragged(const ofMouseEventArgs& args) override;
    bool mouseReleased(const ofMouseEventArgs& args) override;

protected:
    void render() override;

private:
    bool draggingHeader = false;
    ofVec2f grabOffset;
};
