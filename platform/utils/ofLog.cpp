/*
 * Builds and writes each ofLog line when its object is destroyed, errors to standard error and
 * other levels to standard output.
 */
#include "ofLog.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex logMutex;

const char* tag(ofLogLevel level) {
    switch (level) {
        case OF_LOG_NOTICE:
            return "[notice ]";
        case OF_LOG_WARNING:
            return "[warning]";
        case OF_LOG_ERROR:
            // Error, and any value outside the enum, get the error tag below.
            break;
    }
    return "[ error ]";
}

}  // namespace

ofLog::ofLog(ofLogLevel level_, const std::string& module_) : level(level_), module(module_) {}

ofLog::~ofLog() {
    std::string line = std::string(tag(level)) + " " + module + ": " + message.str() + "\n";
    FILE* out = level == OF_LOG_ERROR ? stderr : stdout;
    // One write per line, so lines from two threads never interleave.
    std::lock_guard<std::mutex> lock(logMutex);
    std::fwrite(line.data(), 1, line.size(), out);
    // Flushed at once, so the line is out before the call returns.
    std::fflush(out);
}
