#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "ofEvents.h"
#include "ofExitSignals.h"

namespace {

struct RecordingListener : ofMouseListener {
    explicit RecordingListener(bool consume_ = false) : consume(consume_) {}
    bool mouseEvent(ofMouseEventArgs& args) override {
        seen.push_back(args.type);
        return consume;
    }
    bool consume;
    std::vector<ofMouseEventArgs::Type> seen;
};

ofMouseEventArgs event(ofMouseEventArgs::Type type, float x, float y, int button = 0) {
    ofMouseEventArgs args;
    args.type = type;
    args.x = x;
    args.y = y;
    args.button = button;
    return args;
}

TEST(EventsTest, MouseStateFollowsEventsButtonByButton) {
    ofGetMouseState() = ofMouseState();
    auto press0 = event(ofMouseEventArgs::Pressed, 10.7f, 20.2f, 0);
    ofNotifyMouseEvent(press0);
    EXPECT_TRUE(ofGetMousePressed());
    EXPECT_TRUE(ofGetMousePressed(0));
    EXPECT_FALSE(ofGetMousePressed(1));
    EXPECT_EQ(ofGetMouseX(), 10);
    EXPECT_EQ(ofGetMouseY(), 20);

    auto press2 = event(ofMouseEventArgs::Pressed, 11, 21, 2);
    auto release0 = event(ofMouseEventArgs::Released, 12, 22, 0);
    ofNotifyMouseEvent(press2);
    ofNotifyMouseEvent(release0);
    EXPECT_TRUE(ofGetMousePressed(-1)) << "held until the last button is released";
    EXPECT_TRUE(ofGetMousePressed(2));
    auto release2 = event(ofMouseEventArgs::Released, 13, 23, 2);
    ofNotifyMouseEvent(release2);
    EXPECT_FALSE(ofGetMousePressed(-1));
    EXPECT_EQ(ofGetMouseX(), 13);
}

TEST(EventsTest, ListenersComeInOrderAndAConsumerStopsTheEvent) {
    RecordingListener first, consumer(true), last;
    ofAddMouseListener(&first);
    ofAddMouseListener(&consumer);
    ofAddMouseListener(&last);
    ofAddMouseListener(&first);  // once only

    auto press = event(ofMouseEventArgs::Pressed, 1, 1);
    EXPECT_TRUE(ofNotifyMouseEvent(press));
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_EQ(consumer.seen.size(), 1u);
    EXPECT_TRUE(last.seen.empty());
    EXPECT_TRUE(ofGetMousePressed()) << "the state follows consumed events too";

    ofRemoveMouseListener(&consumer);
    auto release = event(ofMouseEventArgs::Released, 1, 1);
    EXPECT_FALSE(ofNotifyMouseEvent(release));
    EXPECT_EQ(last.seen, std::vector<ofMouseEventArgs::Type>{ofMouseEventArgs::Released});
    ofRemoveMouseListener(&first);
    ofRemoveMouseListener(&last);
}

TEST(EventsTest, ListenerMayRemoveAnotherWhileHandling) {
    struct Remover : ofMouseListener {
        ofMouseListener* victim = nullptr;
        bool mouseEvent(ofMouseEventArgs&) override {
            ofRemoveMouseListener(victim);
            return false;
        }
    } remover;
    RecordingListener victim;
    remover.victim = &victim;
    ofAddMouseListener(&remover);
    ofAddMouseListener(&victim);
    auto moved = event(ofMouseEventArgs::Moved, 5, 5);
    ofNotifyMouseEvent(moved);
    EXPECT_TRUE(victim.seen.empty());
    ofRemoveMouseListener(&remover);
}

TEST(EventsTest, FrameNumberIsSetAndRead) {
    ofSetFrameNum(41);
    EXPECT_EQ(ofGetFrameNum(), 41u);
    ofSetFrameNum(0);
}

TEST(ExitSignalsTest, FirstSignalAsksToStopAndRestoresDefaultsForAllFive) {
    ofInstallExitSignalHandlers();
    ASSERT_EQ(ofGetExitSignal(), 0);
    for (int s : {SIGTERM, SIGQUIT, SIGINT, SIGHUP, SIGABRT}) {
        struct sigaction current {};
        sigaction(s, nullptr, &current);
        EXPECT_NE(current.sa_handler, SIG_DFL) << s;
    }
    std::raise(SIGHUP);
    EXPECT_EQ(ofGetExitSignal(), SIGHUP);
    for (int s : {SIGTERM, SIGQUIT, SIGINT, SIGHUP, SIGABRT}) {
        struct sigaction current {};
        sigaction(s, nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << s;
    }
}

}  // namespace
