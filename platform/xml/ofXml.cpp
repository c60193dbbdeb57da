#include "ofXml.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "ofReadFileBytes.h"
#include "ofSettingsFile.h"
#include "ofStopRequest.h"

namespace {

pugi::xml_node firstChildElement(const pugi::xml_node& parent, const std::string& name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            return child;
        }
    }
    return pugi::xml_node();
}

// The depth of the deepest element, top-level elements at 1, without recursion.
int elementDepth(const pugi::xml_document& document) {
    int depth = 0;
    int deepest = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            deepest = std::max(deepest, depth + 1);
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == document) {
                return deepest;
            }
        }
        node = node.next_sibling();
    }
    return deepest;
}

}  // namespace

ofXml::ofXml()
    : document(std::make_shared<pugi::xml_document>()), node(document->internal_object()) {}

ofXml::ofXml(std::shared_ptr<pugi::xml_document> document_, pugi::xml_node_struct* node_)
    : document(std::move(document_)), node(node_) {}

bool ofXml::load(const std::string& path) {
    std::string bytes;
    if (ofReadFileBytes(path, bytes, ofMaxSettingsFileBytes)) {
        return parse(bytes);
    }
    document->reset();
    return false;
}

bool ofXml::parse(const std::string& text) {
    if (text.size() <= ofMaxSettingsFileBytes && ofGetStopRequest() == 0 &&
        document->load_buffer(text.data(), text.size(), pugi::parse_default) &&
        elementDepth(*document) <= ofMaxSettingsFileDepth && ofGetStopRequest() == 0) {
        return true;
    }
    document->reset();
    return false;
}

bool ofXml::save(const std::string& path) const {
    return ofSaveSettingsFile(path, toString(),
                              [](const std::string& text) { return ofXml().parse(text); });
}

std::string ofXml::toString() const {
    std::ostringstream out;
    document->save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

ofXml::operator bool() const { return node != nullptr; }

std::string ofXml::getName() const { return pugi::xml_node(node).name(); }

ofXml ofXml::getChild(const std::string& name) const {
    return ofXml(document, firstChildElement(pugi::xml_node(node), name).internal_object());
}

ofXml ofXml::appendChild(const std::string& name) {
    return ofXml(document, pugi::xml_node(node).append_child(name.c_str()).internal_object());
}

std::string ofXml::getValue() const { return pugi::xml_node(node).child_value(); }

bool ofXml::setValue(const std::string& text) {
    pugi::xml_node element(node);
    pugi::xml_node first = element.first_child();
    if (!first) {
        return element.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    if (first.type() == pugi::node_cdata) {
        return first.set_value(text.c_str());
    }
    if (first.type() != pugi::node_pcdata) {
        return false;
    }
    // Text split by a comment or processing instruction, which the reader drops, is written
    // back as one piece; it would then read as more than this value.
    while (first.next_sibling().type() == pugi::node_pcdata) {
        element.remove_child(first.next_sibling());
    }
    return first.set_value(text.c_str());
}
