#include "ofExitSignals.h"

#include <csignal>

namespace {

constexpr int kExitSignals[] = {SIGTERM, SIGQUIT, SIGINT, SIGHUP, SIGABRT};

volatile std::sig_atomic_t receivedSignal = 0;

void onExitSignal(int signal) {
    // Only async-signal-safe work here: the loop notices the flag after its current pass.
    for (int s : kExitSignals) {
        std::signal(s, SIG_DFL);
    }
    receivedSignal = signal;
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

int ofGetExitSignal() { return receivedSignal; }
