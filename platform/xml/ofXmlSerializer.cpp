/*
 * Mirrors a parameter tree onto child elements of the same escaped names, recursing into groups in
 * index order. Saving reuses or appends elements, loading skips missing ones.
 */
#include "ofAbstractParameter.h"
#include "ofParameterGroup.h"
#include "ofXml.h"

void ofSerialize(ofXml& xml, const ofAbstractParameter& parameter) {
    if (!parameter.isSerializable()) {
        return;
    }
    const std::string name = parameter.getEscapedName();
    // An element needs a name; a nameless parameter has nowhere to go.
    if (name.empty()) {
        return;
    }
    // Reusing the existing element keeps the file's other children, so a save merges instead of
    // rewriting.
    ofXml element = xml.getChild(name);
    if (!element) {
        element = xml.appendChild(name);
    }
    if (auto group = dynamic_cast<const ofParameterGroup*>(&parameter)) {
        for (std::size_t i = 0; i < group->size(); ++i) {
            ofSerialize(element, group->get(i));
        }
    } else {
        // Leaves an element whose first child is an element unchanged.
        element.setValue(parameter.toString());
    }
}

void ofDeserialize(const ofXml& xml, ofAbstractParameter& parameter) {
    if (!parameter.isSerializable()) {
        return;
    }
    const ofXml element = xml.getChild(parameter.getEscapedName());
    if (!element) {
        return;
    }
    if (auto group = dynamic_cast<ofParameterGroup*>(&parameter)) {
        for (std::size_t i = 0; i < group->size(); ++i) {
            ofDeserialize(element, group->get(i));
        }
    } else {
        // An element with no text child gives an empty string, which fromString still receives.
        parameter.fromString(element.getValue());
    }
}
