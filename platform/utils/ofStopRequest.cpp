/*
 * Keeps the stop signal's number where a handler may safely write it.
 */
#include "ofStopRequest.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t requestedBy = 0;

}  // namespace

void ofRequestStop(int signal) { requestedBy = signal; }

int ofGetStopRequest() { return requestedBy; }
