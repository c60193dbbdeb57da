// The position-file reader on arbitrary bytes: no crash, no hang, nothing beyond the size limit
// taken, and the numbers read are the whole-number prefixes of the element texts. Whatever loaded
// from UTF-8 text, writing the frame into it prints a document that, unless a save refuses it for
// its size, loads again with the frame in it and prints the same again. (TinyXML steps over
// invalid UTF-8 sequences by their lead byte and can swallow a quote; a save refuses such a file
// when it would not load again.) The nesting depth worked out before parsing is the one TinyXML
// builds, and printing grows a file by at most a bounded factor.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TinyXmlTreeDepth.h"
#include "ofSettingsFile.h"
#include "ofxXmlSettings.h"
#include "ofxXmlSettingsNesting.h"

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

// Deep enough to cover the readers' bound many times over, shallow enough for TinyXML's own
// recursive parse under the sanitizers.
constexpr int checkedDepth = 1000;

// One line a node, each indented by at most 16 levels of four spaces, and a node takes at least
// two bytes of the file on average (text between elements needs an element beside it); text
// grows at most six-fold by escaping. The frame adds a few short lines.
std::size_t maxSavedBytes(std::size_t read) { return 44 * read + 4096; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ofxXmlSettings xml;
    const bool loaded = xml.loadFromBuffer(std::string(reinterpret_cast<const char*>(data), size));
    check(!loaded || size <= ofMaxSettingsFileBytes);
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

    std::string text(reinterpret_cast<const char*>(data), size);
    text.append(4, '\0');
    const int scanned = tinyXmlNestingDepth(text.c_str(), checkedDepth);
    if (scanned <= checkedDepth) {
        TiXmlDocument raw;
        raw.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
        check(tinyXmlTreeDepth(raw) == scanned);
    }

    const double frame[] = {-40, 300, 500, 250};
    for (int i = 0; i < 4; ++i) xml.setValue(paths[i], frame[i]);
    const std::string saved = xml.toString();
    check(saved.size() <= maxSavedBytes(size));
    if (!validUtf8(data, size) || saved.size() > ofMaxSettingsFileBytes) return 0;
    ofxXmlSettings reloaded;
    check(reloaded.loadFromBuffer(saved));
    for (int i = 0; i < 4; ++i) check(reloaded.getValue(paths[i], 0) == frame[i]);
    check(reloaded.toString() == saved);
    return 0;
}
