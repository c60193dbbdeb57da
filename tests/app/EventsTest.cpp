/*
 * Checks the mouse event path and the exit signal handlers. ofNotifyMouseEvent updates the shared
 * mouse state and calls listeners in the order they were added, until one consumes the event. A
 * listener may remove another during dispatch, and the frame number round-trips. The first exit
 * signal records itself and restores default handling, even when it arrived while blocked.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "ofEvents.h"
#include "ofExitSignals.h"
#include "ofStopRequest.h"

namespace {

// Logs the type of each event it is handed and returns consume, so one built with true stops the
// event at itself.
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
    // The mouse state is shared by the whole process, so it is reset before the test relies on it.
    ofGetMouseState() = ofMouseState();
    auto press0 = event(ofMouseEventArgs::Pressed, 10.7f, 20.2f, 0);
    ofNotifyMouseEvent(press0);
    EXPECT_TRUE(ofGetMousePressed());
    EXPECT_TRUE(ofGetMousePressed(0));
    EXPECT_FALSE(ofGetMousePressed(1));
    // 10.7 and 20.2 read back as 10 and 20: the fraction is dropped.
    EXPECT_EQ(ofGetMouseX(), 10);
    EXPECT_EQ(ofGetMouseY(), 20);

    auto press2 = event(ofMouseEventArgs::Pressed, 11, 21, 2);
    auto release0 = event(ofMouseEventArgs::Released, 12, 22, 0);
    ofNotifyMouseEvent(press2);
    ofNotifyMouseEvent(release0);
    // Button -1 asks whether any button is down; button 2 still is after button 0 is released.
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
    // These listeners live on this test's stack, so each is removed before it goes out of scope.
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
    // The remover is added first, so it runs first and takes the victim out before the victim's
    // turn.
    ofAddMouseListener(&victim);
    auto moved = event(ofMouseEventArgs::Moved, 5, 5);
    ofNotifyMouseEvent(moved);
    EXPECT_TRUE(victim.seen.empty());
    ofRemoveMouseListener(&remover);
}

TEST(EventsTest, FrameNumberIsSetAndRead) {
    ofSetFrameNum(41);
    EXPECT_EQ(ofGetFrameNum(), 41u);
    // The frame number is shared, so it is set back to 0 for later tests.
    ofSetFrameNum(0);
}

TEST(ExitSignalsTest, FirstSignalAsksToStopAndRestoresDefaultsForAllFive) {
    ofInstallExitSignalHandlers();
    // Fails if an earlier test in this process has already recorded an exit signal.
    ASSERT_EQ(ofGetExitSignal(), 0);
    for (int s : {SIGTERM, SIGQUIT, SIGINT, SIGHUP, SIGABRT}) {
        struct sigaction current {};
        sigaction(s, nullptr, &current);
        EXPECT_NE(current.sa_handler, SIG_DFL) << s;
    }
    // std::raise returns only after the handler has run, so the state can be checked right away.
    std::raise(SIGHUP);
    EXPECT_EQ(ofGetExitSignal(), SIGHUP);
    for (int s : {SIGTERM, SIGQUIT, SIGINT, SIGHUP, SIGABRT}) {
        struct sigaction current {};
        sigaction(s, nullptr, &current);
        // After the first signal all five are back to their default action, so a second signal
        // ends the process.
        EXPECT_EQ(current.sa_handler, SIG_DFL) << s;
    }
}

// A signal that came while the five were blocked (as a launcher blocks them across the exec to
// cover the time before the handlers are in place) asks to stop as soon as they are installed.
// Installing again after that keeps the default handling that the first signal restored. In a
// child: the request to stop cannot be taken back in this process.
TEST(ExitSignalsTest, ASignalHeldBackUntilTheHandlersAreInPlaceAsksToStop) {
    for (int held : {SIGTERM, SIGQUIT, SIGINT, SIGHUP, SIGABRT}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ofRequestStop(0);  // as in a fresh process, whatever an earlier test raised
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, held);
            sigprocmask(SIG_BLOCK, &blocked, nullptr);
            // While blocked, the signal stays pending instead of ending the child; the check below
            // needs the installation to take it in.
            std::raise(held);
            ofInstallExitSignalHandlers();
            if (ofGetExitSignal() != held) _exit(1);
            ofInstallExitSignalHandlers();
            struct sigaction current {};
            // Only SIGTERM's handler is checked, whichever signal was held.
            sigaction(SIGTERM, nullptr, &current);
            _exit(current.sa_handler == SIG_DFL ? 0 : 2);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << held << ": ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << held << ": 1 no stop asked, 2 handler installed again";
    }
}

}  // namespace
