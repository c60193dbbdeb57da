// The position-file reader on arbitrary bytes: no crash, no hang, and the numbers read are the
// whole-number prefixes of the element texts. Whatever loaded from UTF-8 text, writing the frame
// into it prints a document that loads again with the frame in it. (TinyXML steps over invalid
// UTF-8 sequences by their lead byte and can swallow a quote; such a file may not survive.)
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ofxXmlSettings.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

int expectedWholeNumber(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool validUtf8(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size;) {
        const uint8_t lead = data[i];
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        if (length == 0 || i + length > size) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

const char* const paths[] = {"settings:x", "settings:y", "settings:w", "settings:h"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ofxXmlSettings xml;
    const bool loaded = xml.loadFromBuffer(std::string(reinterpret_cast<const char*>(data), size));
    for (const char* path : paths) {
        // Missing only when two different defaults both come back.
        const std::string text = xml.getValue(path, std::string("a"));
        const bool missing = text == "a" && xml.getValue(path, std::string("b")) == "b";
        const int value = xml.getValue(path, -7);
        if (missing) {
            check(value == -7);
        } else {
            check(loaded);
            // strtoll also reads a whole-number prefix after white space and a sign; text with an
            // embedded NUL ends there for both.
            check(value == expectedWholeNumber(text));
        }
    }

    if (!validUtf8(data, size)) return 0;
    const double frame[] = {-40, 300, 500, 250};
    for (int i = 0; i < 4; ++i) xml.setValue(paths[i], frame[i]);
    const std::string saved = xml.toString();
    ofxXmlSettings reloaded;
    check(reloaded.loadFromBuffer(saved));
    for (int i = 0; i < 4; ++i) check(reloaded.getValue(paths[i], 0) == frame[i]);
    return 0;
}
