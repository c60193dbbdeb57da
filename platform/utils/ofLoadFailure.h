#pragma once

#include <string>

// Logs "[ error ] module: message" for a data file (a font, an image) that could not be used,
// once: every graph loads the same font and icons, and a missing or broken file is one fault,
// however many times it is loaded. Logs nothing once the program has been asked to stop
// (ofStopRequest): a read given up for the stop is no fault of the file.
void ofLogLoadFailure(const std::string& module, const std::string& message);
