// The panel settings reader on arbitrary bytes: it takes what pugixml parses within the size and
// depth limits, the values a load assigns are those the reading rules give for the text in the
// file, and a save merged into whatever parsed prints a document that, unless a save refuses it
// for its size, parses again, reads back the values saved and prints the same again.
#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <string>

#include "ofParameter.h"
#include "ofParameterGroup.h"
#include "ofSettingsFile.h"
#include "ofXml.h"

namespace {

struct Groups {
    Groups() {
        settings.setName("settings");
        settings.add(threshold.set("Threshold", 5.f, 0.f, 10.f));
        options.setName("Options");
        options.add(bufSize.set("BufSize", 512, 32, 512));
        options.add(saveCsv);
        options.add(pause.set("Pause", false));
        options.add(noDraw.set("No draw", false));
        saveCsv.setName("Save CSV");
    }
    ofParameter<float> threshold;
    ofParameter<int> bufSize;
    ofParameter<void> saveCsv;
    ofParameter<bool> pause;
    ofParameter<bool> noDraw;
    ofParameterGroup settings;
    ofParameterGroup options;
};

// Independent statement of the rules, from the C library.
int expectedInt(const char* text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    const char* digits = p + (*p == '+' || *p == '-');
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') &&
                     std::isxdigit(static_cast<unsigned char>(digits[2]));
    long long value = std::strtoll(p, nullptr, hex ? 16 : 10);
    if (!hex && !std::isdigit(static_cast<unsigned char>(*digits))) value = 0;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float expectedFloat(const char* text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const double value = strtod_l(text, nullptr, c);
    if (std::fabs(value) >= 0x1.ffffffp127)
        return std::copysign(INFINITY, static_cast<float>(value));
    return static_cast<float>(value);
}

bool sameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// The text a load reads for a value, found with pugixml directly; null when nothing is read.
const char* storedText(const pugi::xml_document& doc, const char* group, const char* value) {
    pugi::xml_node g;
    for (pugi::xml_node n = doc.first_child(); n && !g; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), group) == 0) g = n;
    }
    for (pugi::xml_node n = g.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), value) == 0) {
            return n.child_value();
        }
    }
    return nullptr;
}

// The save writes a value into its element's first child when that is text or CDATA.
bool written(const pugi::xml_document& doc, const char* group, const char* value) {
    pugi::xml_node g;
    for (pugi::xml_node n = doc.first_child(); n && !g; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), group) == 0) g = n;
    }
    for (pugi::xml_node n = g.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), value) == 0) {
            const pugi::xml_node_type first = n.first_child().type();
            return first == pugi::node_pcdata || first == pugi::node_cdata;
        }
    }
    return false;
}

// The depth of the deepest element, top-level elements at 1, walked without recursion.
int elementDepth(const pugi::xml_document& doc) {
    int deepest = 0;
    int depth = 1;
    pugi::xml_node node = doc.first_child();
    while (node) {
        if (node.type() == pugi::node_element) deepest = std::max(deepest, depth);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
        } else {
            while (node && !node.next_sibling()) {
                node = node.parent();
                --depth;
            }
            node = node ? node.next_sibling() : node;
        }
    }
    return deepest;
}

// One line a node, indented by at most 16 tabs; escaping grows text at most six-fold.
std::size_t maxSavedBytes(std::size_t read) { return 32 * read + 4096; }

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    pugi::xml_document reference;
    const bool parsed = size <= ofMaxSettingsFileBytes &&
                        reference.load_buffer(bytes.data(), bytes.size()) &&
                        elementDepth(reference) <= ofMaxSettingsFileDepth;

    Groups groups;
    ofXml xml;
    check(xml.parse(bytes) == parsed);
    ofDeserialize(xml, groups.settings);
    ofDeserialize(xml, groups.options);

    const char* text = parsed ? storedText(reference, "settings", "Threshold") : nullptr;
    check(sameFloat(groups.threshold.get(), text ? expectedFloat(text) : 5.f));
    text = parsed ? storedText(reference, "Options", "BufSize") : nullptr;
    check(groups.bufSize.get() == (text ? expectedInt(text) : 512));
    text = parsed ? storedText(reference, "Options", "No_draw") : nullptr;
    check(groups.noDraw.get() == (text && std::strchr("1tTyY", text[0]) && text[0] != '\0'));

    ofSerialize(xml, groups.settings);
    ofSerialize(xml, groups.options);
    const std::string saved = xml.toString();
    check(saved.size() <= maxSavedBytes(size));

    // What was saved reads back as the values saved, wherever the save could write them.
    pugi::xml_document savedReference;
    check(static_cast<bool>(savedReference.load_buffer(saved.data(), saved.size())));
    if (saved.size() > ofMaxSettingsFileBytes) return 0;
    Groups again;
    ofXml reloaded;
    check(reloaded.parse(saved));
    check(reloaded.toString() == saved);
    ofDeserialize(reloaded, again.settings);
    ofDeserialize(reloaded, again.options);
    if (written(savedReference, "settings", "Threshold")) {
        check(again.threshold.toString() == groups.threshold.toString());
    }
    if (written(savedReference, "Options", "BufSize")) {
        check(again.bufSize.get() == groups.bufSize.get());
    }
    if (written(savedReference, "Options", "Pause")) {
        check(again.pause.get() == groups.pause.get());
    }
    return 0;
}
