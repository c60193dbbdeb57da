#pragma once

// SIGTERM, SIGQUIT, SIGINT, SIGHUP and SIGABRT ask the frame loop to stop. The first such
// signal restores the default handling of all five, so a second one ends the process at once.
// Installing unblocks the five in the calling thread, so one that came while they were blocked
// asks to stop at once; once a signal has asked to stop, installing does nothing.
void ofInstallExitSignalHandlers();
// The number of the signal that asked to stop, or 0.
int ofGetExitSignal();
