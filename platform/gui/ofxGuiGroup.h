#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ofParameter.h"
#include "ofParameterGroup.h"
#include "ofxBaseGui.h"

// Controls stacked under a header. The header height and the width are the process-wide
// defaults current at setup; the group is header + 1 high, plus each control's height + 1.
// The group's parameter group holds the controls' parameters in order: what its settings file
// stores.
class ofxGuiGroup : public ofxBaseGui {
public:
    ofxGuiGroup* setup(const std::string& name = "", const std::string& filename = "settings.xml",
                       float x = 10, float y = 10);

    // Places the control below the last one. The group refers to it: it must outlive the group
    // and stay where it is.
    void add(ofxBaseGui* element);
    // A float slider bound to the parameter, of the default size current now, owned by the group.
    void add(ofParameter<float>& parameter);

    void setPosition(float x, float y) override;
    // The width as given; the height follows from the header and the controls.
    void setSize(float width, float height) override;

    std::size_t getNumControls() const;
    ofxBaseGui* getControl(std::size_t index) const;
    float getHeaderHeight() const;
    const std::string& getFilename() const;

    ofAbstractParameter& getParameter() override { return parameters; }
    const ofAbstractParameter& getParameter() const override { return parameters; }

    bool mousePressed(const ofMouseEventArgs& args) override;
    bool mouseDragged(const ofMouseEventArgs& args) override;
    bool mouseReleased(const ofMouseEventArgs& args) override;

protected:
    void render() override;

    float headerHeight = 0;
    std::string filename;

private:
    void updateHeight();

    ofParameterGroup parameters;
    std::vector<ofxBaseGui*> collection;
    std::vector<std::unique_ptr<ofxBaseGui>> ownedControls;
    ofxBaseGui* activeControl = nullptr;
};
