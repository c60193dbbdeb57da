/*
 * Converts parameter values to and from settings-file text. Float writing and reading are pinned
 * to the C locale, so the decimal point never follows the user's locale.
 */
#include "ofParameterText.h"

#include <locale.h>
#include <stdlib.h>

#include <limits>
#include <locale>
#include <sstream>

#include "ofUtils.h"

std::string ofParameterToText(int value) { return std::to_string(value); }

std::string ofParameterToText(float value) {
    std::ostringstream out;
    // The classic locale writes "." and the default precision gives six significant digits.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string ofParameterToText(bool value) { return value ? "1" : "0"; }

namespace {

locale_t cLocale() {
    // Created once and kept for the program's life, so strtod_l reads "." whatever the process
    // locale is.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

}  // namespace

int ofParameterIntFromText(const std::string& text) { return ofToIntPrefix(text, true); }

float ofParameterFloatFromText(const std::string& text) {
    const double value = strtod_l(text.c_str(), nullptr, cLocale());
    // Values that round beyond the float range become infinite, as IEEE narrowing does;
    // the cast itself would be undefined for them.
    const double overflow = 0x1.ffffffp127;
    // 0x1.ffffffp127 lies halfway between FLT_MAX and 2^128, and round-to-nearest from there gives
    // infinity.
    if (value >= overflow) {
        return std::numeric_limits<float>::infinity();
    }
    if (value <= -overflow) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

bool ofParameterBoolFromText(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    const char c = text[0];
    // Anything else, including "0", "false" or " 1", reads as false.
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}
