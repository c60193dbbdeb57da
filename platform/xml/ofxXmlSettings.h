#pragma once

#include <memory>
#include <string>

// A small XML document addressed by colon-separated paths of element names ("settings:x"),
// over TinyXML. Each path step takes the first child element of that name; `which` picks the
// which-th element of the last step. A loaded document is written back whole: other nodes,
// comments, the declaration, attributes and a UTF-8 byte-order mark stay. Files are printed
// with four spaces per level and LF line ends. Paths are used as given.
class ofxXmlSettings {
public:
    ofxXmlSettings();
    ~ofxXmlSettings();

    // True when the file was read (a regular file within the limits of ofSettingsFile.h), was
    // not empty and parsed; otherwise, and when a stop request came during the load, the
    // document is empty.
    bool loadFile(const std::string& path);
    bool loadFromBuffer(const std::string& text);
    // Replaces the file whole (ofSaveSettingsFile): false when it cannot be written, and when the
    // printed document would be more than a load takes (the old file stays, one error line).
    bool saveFile(const std::string& path) const;
    // The bytes saveFile writes.
    std::string toString() const;

    // The defaultValue when the element is missing or its first child is not text; otherwise
    // the text read as a whole number (int), by strtod in the "C" locale (double) or as is.
    // Text that is no number reads 0.
    int getValue(const std::string& tag, int defaultValue, int which = 0) const;
    double getValue(const std::string& tag, double defaultValue, int which = 0) const;
    std::string getValue(const std::string& tag, const std::string& defaultValue,
                         int which = 0) const;

    // Replaces the element's content with the number (doubles in fixed point with nine decimals,
    // "C" locale), creating missing elements at the end of their parents.
    void setValue(const std::string& tag, double value, int which = 0);
    // As above with the int in decimal; returns which.
    int setValue(const std::string& tag, int value, int which = 0);

private:
    // The TinyXML document, kept out of this header.
    struct Document;
    std::unique_ptr<Document> document;
};
