#pragma once

// The request to end the program, made by a signal handler (hence async-signal-safe) and seen by
// whatever runs long: the frame loop stops, and a file read or save in progress gives up, so a
// signal ends the program even in the middle of a slow load or save.
void ofRequestStop(int signal);
// The number of the signal that asked to stop, or 0.
int ofGetStopRequest();
