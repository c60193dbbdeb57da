#include "ofExitSignals.h"

#include <signal.h>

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
    // After a signal the five have their default handling back, so that a second one ends the
    // process at once; installing again would take that away.
    if (ofGetStopRequest() != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = onExitSignal;
    sigemptyset(&action.sa_mask);
    sigset_t exitSignals;
    sigemptyset(&exitSignals);
    for (int s : kExitSignals) {
        sigaction(s, &action, nullptr);
        sigaddset(&exitSignals, s);
    }
    // A signal sent before the handlers were in place (while the libraries were being loaded)
    // can be kept for them only by a launcher that blocks it across the exec: it arrives now. An
    // exit signal that whoever started the program left blocked must not keep it from ending.
    pthread_sigmask(SIG_UNBLOCK, &exitSignals, nullptr);
}

int ofGetExitSignal() { return ofGetStopRequest(); }
