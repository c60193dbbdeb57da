#include <cstdio>

#include "ofUtils.h"

namespace {

std::string formatGeneral(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::string ofToString(float value) { return formatGeneral(value); }
std::string ofToString(double value) { return formatGeneral(value); }
std::string ofToString(int value) { return std::to_string(value); }
std::string ofToString(unsigned long value) { return std::to_string(value); }
