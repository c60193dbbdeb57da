/*
 * Tests the behaviour the settings panels depend on: how parameters, groups and controls notify
 * listeners, share values and keep their colours. Listener records every value its callbacks
 * receive, in call order, so each test can check both how many notifications came and in what
 * order. Parameters that are copied, referenced or added to a group share one value with the
 * original. Controls notify during setup and on every assignment. Colours given to a control stay
 * on it, whatever the panel is given.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ofxGui.h"

namespace {

// Each value type has its own vector, so one Listener can be registered on parameters of several
// types without mixing their records.
struct Listener {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<bool> bools;
    std::vector<std::string> namesSeen;
    int clicks = 0;
    // When set, onFloat also records the watched parameter's name at the moment of each
    // notification.
    ofParameter<float>* watched = nullptr;

    void onInt(int& v) { ints.push_back(v); }
    void onFloat(const float& v) {
        floats.push_back(v);
        if (watched) namesSeen.push_back(watched->getName());
    }
    void onBool(bool& v) { bools.push_back(v); }
    void onClick() { ++clicks; }
};

}  // namespace

TEST(Parameter, AssignmentNotifiesEveryListenerEveryTimeWithoutClamping) {
    ofParameter<float> threshold;
    Listener a, b;
    threshold.addListener(&a, &Listener::onFloat);
    threshold.addListener(&b, &Listener::onFloat);
    a.watched = &threshold;

    // Setting name, value and range notifies once with 5. Assigning the same 5 notifies again, and
    // 12 is notified and kept although the range ends at 10, hence {5, 5, 12}.
    threshold.set("Threshold", 5.f, 0.f, 10.f);
    threshold = 5.f;
    threshold = 12.f;
    EXPECT_EQ(a.floats, (std::vector<float>{5, 5, 12}));
    EXPECT_EQ(b.floats, a.floats);
    // The name recorded with the first notification shows that set stores the name before it
    // notifies listeners of the value.
    EXPECT_EQ(a.namesSeen.front(), "Threshold") << "the name is set before the value";
    EXPECT_EQ(static_cast<float>(threshold), 12.f);
    EXPECT_EQ(threshold.getMin(), 0.f);
    EXPECT_EQ(threshold.getMax(), 10.f);
}

TEST(Parameter, CopiesShareValueNameAndListeners) {
    ofParameter<int> original;
    // The copy is made before the original has a name or value, yet it sees both later, and so
    // does its listener.
    ofParameter<int> copy(original);
    Listener listener;
    copy.addListener(&listener, &Listener::onInt);
    original.set("BufSize", 64);
    EXPECT_EQ(copy.get(), 64);
    EXPECT_EQ(copy.getName(), "BufSize");
    EXPECT_EQ(listener.ints, std::vector<int>{64});

    ofParameter<int> other;
    // After makeReferenceTo, an assignment through other changes original.
    other.makeReferenceTo(original);
    other = 7;
    EXPECT_EQ(original.get(), 7);
}

TEST(Parameter, GroupKeepsOrderAndSharesValues) {
    ofParameter<int> bufSize;
    ofParameter<bool> pause;
    ofParameterGroup group;
    group.setName("Options");
    group.add(bufSize);
    group.add(pause);
    ASSERT_EQ(group.size(), 2u);
    // Members are indexed in the order they were added. fromString uses the text read rules, so
    // "0x40" is read as hex and gives 64, and "yes" gives true.
    group.get(0).fromString("0x40");
    group.get(1).fromString("yes");
    EXPECT_EQ(bufSize.get(), 64);
    EXPECT_TRUE(pause.get());
}

TEST(Controls, SetupAndAssignmentNotifyTheirListeners) {
    Listener listener;
    ofxSlider<int> bufSize;
    bufSize.addListener(&listener, &Listener::onInt);
    // Setup itself notifies with the initial 128, so four values are recorded for three
    // assignments. 2000 is kept although the range ends at 512, and assigning it twice notifies
    // twice.
    EXPECT_NE(bufSize.setup("BufSize", 128, 32, 512), nullptr);
    bufSize = 512;
    bufSize = 2000;
    bufSize = 2000;
    EXPECT_EQ(listener.ints, (std::vector<int>{128, 512, 2000, 2000}));
    EXPECT_EQ(static_cast<int>(bufSize), 2000);

    ofxToggle pause;
    pause.addListener(&listener, &Listener::onBool);
    pause.setup("Pause", false);
    // The toggle converts to false, so this assigns true. With the notification from setup and the
    // second true, the record is {false, true, true}.
    pause = !pause;
    pause = true;
    EXPECT_TRUE(pause);
    EXPECT_EQ(listener.bools, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(pause.getName(), "Pause");

    ofxButton clear;
    clear.addListener(&listener, &Listener::onClick);
    clear.setup("Clear", 100, 16);
    EXPECT_EQ(listener.clicks, 0) << "setting up a button runs nothing";
    EXPECT_EQ(clear.getWidth(), 100);
    EXPECT_EQ(clear.getHeight(), 16);
    // A button's parameter reports itself as not serializable.
    EXPECT_FALSE(clear.getParameter().isSerializable());
}

// A graph colours its panel and each control in turn; neither set-up nor the panel's own colours
// may undo what was given to a control.
TEST(Controls, ColoursStayOnTheElementTheyWereSetOn) {
    // Each colour has its own alpha, so any of them copied onto another role is told apart.
    const ofColor text(1, 2, 3, 4), background(5, 6, 7, 8), fill(9, 10, 11, 12);
    ofxToggle pause;
    ofxSlider<int> bufSize;
    ofxButton clear;
    for (ofxBaseGui* control : std::initializer_list<ofxBaseGui*>{&pause, &bufSize, &clear}) {
        control->setTextColor(text);
        control->setBackgroundColor(background);
        control->setFillColor(fill);
    }
    // The colours were set before setup, and setup must leave them in place.
    pause.setup("Pause", false, 100, 16);
    bufSize.setup("BufSize", 128, 32, 512, 100, 16);
    clear.setup("Clear", 100, 16);

    ofxPanel gui;
    gui.setup("Options", "settings.xml", 10, 10);
    gui.add(&bufSize);
    gui.add(&clear);
    gui.add(&pause);
    // The panel's colours are set after the controls were added, and the checks below show that
    // they do not reach the controls.
    gui.setTextColor(ofColor(200));
    gui.setBackgroundColor(ofColor(201));
    gui.setFillColor(ofColor(202));
    gui.setHeaderBackgroundColor(ofColor(203));
    EXPECT_EQ(gui.getTextColor(), ofColor(200));
    EXPECT_EQ(gui.getHeaderBackgroundColor(), ofColor(203));
    for (const ofxBaseGui* control : std::initializer_list<ofxBaseGui*>{&pause, &bufSize, &clear}) {
        EXPECT_EQ(control->getTextColor(), text) << control->getName();
        EXPECT_EQ(control->getBackgroundColor(), background) << control->getName();
        EXPECT_EQ(control->getFillColor(), fill) << control->getName();
    }
}
