#include "ofXml.h"

#include <sys/stat.h>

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

// How a load ended: the document, or why there is none.
enum class Loaded {
    Document,
    // Missing, not a regular file, unreadable, empty or not XML: nothing a save could keep.
    Unusable,
    // There, but beyond what a load takes; it may still hold what a user keeps (written by an
    // older version of the program, which took larger and deeper files, or by hand).
    TooLarge,
    TooDeep,
    // A stop request came: nothing is known of the file.
    Stopped,
};

Loaded parseInto(pugi::xml_document& document, const std::string& text) {
    if (text.size() > ofMaxSettingsFileBytes) {
        return Loaded::TooLarge;
    }
    if (ofGetStopRequest() != 0) {
        return Loaded::Stopped;
    }
    Loaded loaded = Loaded::Document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default)) {
        loaded = Loaded::Unusable;
    } else if (elementDepth(document) > ofMaxSettingsFileDepth) {
        loaded = Loaded::TooDeep;
    }
    return ofGetStopRequest() != 0 ? Loaded::Stopped : loaded;
}

// Asked once the read has refused the file.
bool isLargerThanALoadReads(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<unsigned long long>(info.st_size) > ofMaxSettingsFileBytes;
}

Loaded loadInto(pugi::xml_document& document, const std::string& path) {
    std::string bytes;
    if (ofReadFileBytes(path, bytes, ofMaxSettingsFileBytes)) {
        return parseInto(document, bytes);
    }
    if (ofGetStopRequest() != 0) {
        return Loaded::Stopped;
    }
    return isLargerThanALoadReads(path) ? Loaded::TooLarge : Loaded::Unusable;
}

// Whatever gave no document leaves an empty one; a failed parse keeps what it read up to the
// error.
Loaded emptyUnlessLoaded(pugi::xml_document& document, Loaded loaded) {
    if (loaded != Loaded::Document) {
        document.reset();
    }
    return loaded;
}

}  // namespace

ofXml::ofXml()
    : document(std::make_shared<pugi::xml_document>()), node(document->internal_object()) {}

ofXml::ofXml(std::shared_ptr<pugi::xml_document> document_, pugi::xml_node_struct* node_)
    : document(std::move(document_)), node(node_) {}

bool ofXml::load(const std::string& path) {
    return emptyUnlessLoaded(*document, loadInto(*document, path)) == Loaded::Document;
}

bool ofXml::loadForSave(const std::string& path) {
    switch (emptyUnlessLoaded(*document, loadInto(*document, path))) {
        case Loaded::Document:
        case Loaded::Unusable:
            return true;
        case Loaded::TooLarge:
            return ofRefuseSettingsSave(path, "the file there is larger than the " +
                                                  std::to_string(ofMaxSettingsFileBytes) +
                                                  " bytes a load reads; it stays as it is");
        case Loaded::TooDeep:
            return ofRefuseSettingsSave(path, "the file there is nested deeper than the " +
                                                  std::to_string(ofMaxSettingsFileDepth) +
                                                  " levels a load takes; it stays as it is");
        case Loaded::Stopped:
            break;
    }
    return false;
}

bool ofXml::parse(const std::string& text) {
    return emptyUnlessLoaded(*document, parseInto(*document, text)) == Loaded::Document;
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
