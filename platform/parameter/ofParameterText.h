#pragma once

#include <string>

// Text forms of parameter values as the settings file stores them.
//  int: decimal; float: "%g" with 6 significant digits, "C" locale; bool: "0" or "1".
std::string ofParameterToText(int value);
std::string ofParameterToText(float value);
std::string ofParameterToText(bool value);

// Reading rules, forgiving by design: any text gives a value.
//  int: leading white space, optional sign, decimal digits or 0x/0X and hex digits, stops at the
//       first other character; no digits give 0; out of range gives the nearest end of the range.
//  float: strtod in the "C" locale narrowed to float; no number gives 0.
//  bool: true when the first character is one of 1 t T y Y.
int ofParameterIntFromText(const std::string& text);
float ofParameterFloatFromText(const std::string& text);
bool ofParameterBoolFromText(const std::string& text);

template <typename T>
T ofParameterFromText(const std::string& text);
template <>
inline int ofParameterFromText<int>(const std::string& text) {
    return ofParameterIntFromText(text);
}
template <>
inline float ofParameterFromText<float>(const std::string& text) {
    return ofParameterFloatFromText(text);
}
template <>
inline bool ofParameterFromText<bool>(const std::string& text) {
    return ofParameterBoolFromText(text);
}
