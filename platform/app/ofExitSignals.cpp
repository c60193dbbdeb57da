#include "ofExitSignals.h"

#include <csignal>

#include "ofStopRequest.h"

namespace {

constexpr int kExitSignals[] = {SIGTERM, SIGQUIT, SIGINT, SIGHUP, SIGABRT};

void onExitSignal(int signal) {
    // Only async-signal-safe work here: the loop notices the request after its current pass, a
    // read or save in progress at its next chunk.
    for (int s : kExitSignals) {
        std::signal(s, SIG_DFL);
    }
    ofRequestStop(signal);
}

}  // namespace

void ofInstallExitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onExitSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kExitSignals) {
        sigaction(s, &action, nullptr);
    }
}

int ofGetExitSignal() { return ofGetStopRequest(); }
