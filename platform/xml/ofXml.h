#pragma once

#include <memory>
#include <string>

class ofAbstractParameter;
// pugixml's own types, declared so that this header need not include pugixml.
namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

// An XML document, or one element within it, over pugixml. Copies refer to the same document.
// Files are parsed with the reader's default options: elements, attributes, text and CDATA are
// kept; comments, processing instructions, the declaration and white-space-only text are not.
// Files are written as UTF-8 with the declaration <?xml version="1.0"?>, one tab per level and
// LF line ends.
class ofXml {
public:
    ofXml();

    // The whole document; false (and an empty document) when the file is missing, is not a
    // regular file within the limits of ofSettingsFile.h, does not parse, or a stop request came
    // during the load. Paths are used as given.
    bool load(const std::string& path);
    // As load, for a save that merges values into the file: true with the file's document, or an
    // empty one for a file that is missing or does not parse, which the save replaces. False when
    // the save must leave the file as it is: a stop request came, or the file is larger or nested
    // deeper than a load takes, so that the save would lose what it holds; the latter logs one
    // error line saying why.
    bool loadForSave(const std::string& path);
    bool parse(const std::string& text);
    // Replaces the file whole (ofSaveSettingsFile); false when it cannot be written, and when the
    // printed document would be more than a load takes (the old file stays, one error line).
    bool save(const std::string& path) const;
    std::string toString() const;

    // Refers to a document or an element (false for a missing child).
    explicit operator bool() const;
    std::string getName() const;
    // The first child element of that name, or a reference to nothing.
    ofXml getChild(const std::string& name) const;
    ofXml appendChild(const std::string& name);
    // The content of the first text or CDATA child; empty when there is none.
    std::string getValue() const;
    // Replaces the first child's text when that child is text or CDATA, adds a text child when
    // there is no child; an element whose first child is an element is left alone (false).
    bool setValue(const std::string& text);

private:
    ofXml(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node);

    std::shared_ptr<pugi::xml_document> document;
    // pugixml's handle of the node: null for a missing child.
    pugi::xml_node_struct* node = nullptr;
};

// Merges a value, or a group with its stored values in order, into the first child element of
// xml named by the escaped name, appending elements that are missing.
void ofSerialize(ofXml& xml, const ofAbstractParameter& parameter);
// Reads a value, or a group's values, from the first child element of xml with the escaped
// name; whatever is missing leaves its parameter alone. Every value read is assigned.
void ofDeserialize(const ofXml& xml, ofAbstractParameter& parameter);
