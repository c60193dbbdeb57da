#pragma once

#include <chrono>
#include <functional>
#include <string>

// Text forms: floats as a default-formatted stream writes them ("%g", 6 significant digits),
// integers in decimal.
std::string ofToString(float value);
std::string ofToString(double value);
std::string ofToString(int value);
std::string ofToString(unsigned long value);

// The whole number at the start of the text, held at the ends of the int range: leading white
// space, an optional sign, decimal digits (with allowHex also 0x or 0X and hex digits); reading
// stops at the first other character, and no digits give 0.
int ofToIntPrefix(const std::string& text, bool allowHex = false);

// A float r with 0 <= r < max, from the one generator of the process. It is seeded once, at the
// first draw, from the clock and the process id unless ofSeedRandom pinned it first.
float ofRandom(float max);
void ofSeedRandom(unsigned seed);

// Euclidean distance in single precision.
float ofDist(float x1, float y1, float x2, float y2);

// Resolves a name relative to the data folder. Absolute names are returned unchanged. The data
// folder is the executable's folder + "../../../data/" (canonical when it exists) unless
// ofSetDataPathRoot chose another.
std::string ofToDataPath(const std::string& path, bool makeAbsolute = false);
void ofSetDataPathRoot(const std::string& root);
std::string ofGetDataPathRoot();

// Local date and time as "%Y-%m-%d-%H-%M-%S-%i", %i being the milliseconds as three digits.
std::string ofGetTimestampString();

// The one time source of the utilities; tests pin it. An empty function restores the clock.
using ofClock = std::function<std::chrono::system_clock::time_point()>;
void ofSetClockForTesting(ofClock clock);
std::chrono::system_clock::time_point ofGetCurrentTime();
