#include "ofxXmlSettings.h"

#include <locale.h>
#include <stdlib.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "ofReadFileBytes.h"
#include "ofSettingsFile.h"
#include "ofStopRequest.h"
#include "ofUtils.h"
#include "ofxXmlSettingsNesting.h"

namespace {

// Line ends as TinyXML's own file loader normalises them: CR LF and lone CR become LF.
std::string normaliseLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        }
    }
    return out;
}

std::string printed(const TiXmlDocument& document) {
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (!stream) {
        return std::string();
    }
    document.SaveFile(stream);
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// TinyXML steps over a multi-byte character by its lead byte's length, so a lead byte at the
// very end of the text makes it read past the terminating NUL. Four more NULs keep every such
// step inside the buffer; parsing still ends at the first one. Text nested deeper than the limit
// is not parsed at all (TinyXML parses, prints and frees recursively). Each step is short for text
// within the size limit, and a stop request after either gives the parse up.
bool parse(TiXmlDocument& document, std::string text) {
    text.append(4, '\0');
    if (tinyXmlNestingDepth(text.c_str(), ofMaxSettingsFileDepth) > ofMaxSettingsFileDepth ||
        ofGetStopRequest() != 0) {
        return false;
    }
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    return !document.Error() && ofGetStopRequest() == 0;
}

// Whether printed text is what the reader takes: it loads, and prints again as the same text.
// Both callers have already held the text to the size a load reads.
bool loadsBack(const std::string& text) {
    TiXmlDocument reread;
    return parse(reread, text) && printed(reread) == text;
}

std::vector<std::string> splitPath(const std::string& tag) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = tag.find(':', start);
        steps.push_back(tag.substr(start, colon - start));
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    return steps;
}

bool validPath(const std::vector<std::string>& steps) {
    for (const auto& step : steps) {
        if (step.empty()) {
            return false;
        }
    }
    return true;
}

TiXmlElement* childElement(TiXmlNode* parent, const std::string& name, int which) {
    if (which < 0) {
        return nullptr;
    }
    TiXmlElement* element = parent->FirstChildElement(name.c_str());
    for (int i = 0; element && i < which; ++i) {
        element = element->NextSiblingElement(name.c_str());
    }
    return element;
}

// The element's value text, or null when its first child is not text.
const char* elementText(const TiXmlElement* element) {
    const TiXmlNode* first = element ? element->FirstChild() : nullptr;
    const TiXmlText* text = first ? first->ToText() : nullptr;
    return text ? text->Value() : nullptr;
}

double numberFromText(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(text.c_str(), nullptr, cLocale);
}

std::string fixedNineDecimals(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(9);
    out << value;
    return out.str();
}

}  // namespace

struct ofxXmlSettings::Document {
    const TiXmlElement* find(const std::string& tag, int which) const;
    TiXmlElement* findOrCreate(const std::string& tag, int which);
    void setText(const std::string& tag, const std::string& text, int which);

    TiXmlDocument xml;
};

ofxXmlSettings::ofxXmlSettings() : document(std::make_unique<Document>()) {}

ofxXmlSettings::~ofxXmlSettings() = default;

bool ofxXmlSettings::loadFile(const std::string& path) {
    std::string text;
    if (!ofReadFileBytes(path, text, ofMaxSettingsFileBytes)) {
        document->xml = TiXmlDocument();
        return false;
    }
    return loadFromBuffer(text);
}

bool ofxXmlSettings::loadFromBuffer(const std::string& text) {
    document->xml = TiXmlDocument();
    if (text.empty() || text.size() > ofMaxSettingsFileBytes) {
        return false;
    }
    if (!parse(document->xml, normaliseLineEnds(text))) {
        document->xml = TiXmlDocument();
        return false;
    }
    // TinyXML also takes some malformed text (a declaration whose quote never closes) that it
    // would print in a form that reads back as something else; saving such a document would lose
    // the frame on the next start. Such a file counts as not parsed. A document that prints
    // larger than a load reads is kept: its saves are refused anyway.
    const std::string saved = printed(document->xml);
    if (saved.size() <= ofMaxSettingsFileBytes && !loadsBack(saved)) {
        document->xml = TiXmlDocument();
        return false;
    }
    return true;
}

bool ofxXmlSettings::saveFile(const std::string& path) const {
    return ofSaveSettingsFile(path, printed(document->xml), loadsBack);
}

std::string ofxXmlSettings::toString() const { return printed(document->xml); }

const TiXmlElement* ofxXmlSettings::Document::find(const std::string& tag, int which) const {
    const std::vector<std::string> steps = splitPath(tag);
    if (!validPath(steps)) {
        return nullptr;
    }
    TiXmlNode* node = const_cast<TiXmlDocument*>(&xml);
    for (std::size_t i = 0; node && i < steps.size(); ++i) {
        node = childElement(node, steps[i], i + 1 == steps.size() ? which : 0);
    }
    return node ? node->ToElement() : nullptr;
}

TiXmlElement* ofxXmlSettings::Document::findOrCreate(const std::string& tag, int which) {
    const std::vector<std::string> steps = splitPath(tag);
    if (!validPath(steps) || which < 0) {
        return nullptr;
    }
    TiXmlNode* node = &xml;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        TiXmlNode* parent = node;
        node = childElement(parent, steps[i], i + 1 == steps.size() ? which : 0);
        if (!node) {
            node = parent->LinkEndChild(new TiXmlElement(steps[i].c_str()));
        }
    }
    return node->ToElement();
}

int ofxXmlSettings::getValue(const std::string& tag, int defaultValue, int which) const {
    const char* text = elementText(document->find(tag, which));
    return text ? ofToIntPrefix(text) : defaultValue;
}

double ofxXmlSettings::getValue(const std::string& tag, double defaultValue, int which) const {
    const char* text = elementText(document->find(tag, which));
    return text ? numberFromText(text) : defaultValue;
}

std::string ofxXmlSettings::getValue(const std::string& tag, const std::string& defaultValue,
                                     int which) const {
    const char* text = elementText(document->find(tag, which));
    return text ? std::string(text) : defaultValue;
}

void ofxXmlSettings::Document::setText(const std::string& tag, const std::string& text, int which) {
    TiXmlElement* element = findOrCreate(tag, which);
    if (!element) {
        return;
    }
    element->Clear();
    element->LinkEndChild(new TiXmlText(text.c_str()));
}

void ofxXmlSettings::setValue(const std::string& tag, double value, int which) {
    document->setText(tag, fixedNineDecimals(value), which);
}

int ofxXmlSettings::setValue(const std::string& tag, int value, int which) {
    document->setText(tag, std::to_string(value), which);
    return which;
}
