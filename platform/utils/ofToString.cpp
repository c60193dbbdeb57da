/*
 * Converts numbers to text, and reads a saturating integer prefix by hand, with small helpers for
 * white space and digit values.
 */
#include <climits>
#include <cstdio>

#include "ofUtils.h"

namespace {

std::string formatGeneral(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Space, and tab through carriage return: tab, LF, VT, FF and CR.
bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // 99 is above either base, so any other character ends the digit loop.
    return 99;
}

}  // namespace

std::string ofToString(float value) { return formatGeneral(value); }
std::string ofToString(double value) { return formatGeneral(value); }
std::string ofToString(int value) { return std::to_string(value); }
std::string ofToString(unsigned long value) { return std::to_string(value); }

int ofToIntPrefix(const std::string& text, bool allowHex) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i++] == '-';
    }
    int base = 10;
    // A hex digit is required after 0x: for "0x" or "0xg" the base stays 10, reading stops at the
    // x, and the result is 0.
    if (allowHex && i + 2 < text.size() && text[i] == '0' &&
        (text[i + 1] == 'x' || text[i + 1] == 'X') && digitValue(text[i + 2]) < 16) {
        base = 16;
        i += 2;
    }
    // Accumulate in a wider type and saturate, so any number of digits is safe.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; i < text.size() && digitValue(text[i]) < base; ++i) {
        magnitude = magnitude * base + digitValue(text[i]);
        // Clamping after every digit keeps magnitude below limit * 16 + 16, far inside long long.
        if (magnitude > limit) {
            magnitude = limit;
        }
    }
    // For a negative number limit is 2147483648, so "-99999999999" gives INT_MIN; negating before
    // the cast keeps it in range.
    return static_cast<int>(negative ? -magnitude : magnitude);
}
