#include "ofxXmlSettingsNesting.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// TinyXML keeps its lexing primitives for its own classes; deriving gives this scanner the same
// rules for white space, names, text, entities and multi-byte characters.
class NestingScanner : private TiXmlBase {
public:
    NestingScanner(int limit_) : limit(limit_) {}

    int depthOf(const char* p) {
        TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        if (u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
            encoding = TIXML_ENCODING_UTF8;
        }
        p = SkipWhiteSpace(p, encoding);
        while (p && *p && deepest <= limit) {
            const Kind kind = identify(p, encoding);
            if (kind == Kind::None) {
                break;
            }
            if (kind == Kind::Element) {
                p = element(p, encoding);
            } else if (kind == Kind::Declaration) {
                TiXmlDeclaration declaration;
                p = declaration.Parse(p, nullptr, encoding);
                if (encoding == TIXML_ENCODING_UNKNOWN) {
                    encoding = encodingOf(declaration);
                }
            } else {
                p = leaf(kind, p, encoding);
            }
            p = p ? SkipWhiteSpace(p, encoding) : p;
        }
        return deepest;
    }

private:
    enum class Kind { None, Declaration, Comment, CData, Unknown, Element };

    // TinyXML's choice of node at a '<'.
    static Kind identify(const char* p, TiXmlEncoding encoding) {
        p = SkipWhiteSpace(p, encoding);
        if (!p || *p != '<') {
            return Kind::None;
        }
        if (StringEqual(p, "<?xml", true, encoding)) {
            return Kind::Declaration;
        }
        if (StringEqual(p, "<!--", false, encoding)) {
            return Kind::Comment;
        }
        if (StringEqual(p, "<![CDATA[", false, encoding)) {
            return Kind::CData;
        }
        if (StringEqual(p, "<!", false, encoding)) {
            return Kind::Unknown;
        }
        const unsigned char next = static_cast<unsigned char>(p[1]);
        if (IsAlpha(next, encoding) || next == '_') {
            return Kind::Element;
        }
        return Kind::Unknown;
    }

    // The encoding a top-level declaration settles, as the document's parser decides it.
    static TiXmlEncoding encodingOf(const TiXmlDeclaration& declaration) {
        const char* name = declaration.Encoding();
        if (*name == 0 || StringEqual(name, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
            StringEqual(name, "UTF8", true, TIXML_ENCODING_UNKNOWN)) {
            return TIXML_ENCODING_UTF8;
        }
        return TIXML_ENCODING_LEGACY;
    }

    // A node without children, parsed by TinyXML's own class; null where TinyXML stops.
    static const char* leaf(Kind kind, const char* p, TiXmlEncoding encoding) {
        switch (kind) {
            case Kind::Declaration: {
                TiXmlDeclaration node;
                return node.Parse(p, nullptr, encoding);
            }
            case Kind::Comment: {
                TiXmlComment node;
                return node.Parse(p, nullptr, encoding);
            }
            case Kind::CData: {
                TiXmlText node("");
                return node.Parse(p, nullptr, encoding);
            }
            default: {
                TiXmlUnknown node;
                return node.Parse(p, nullptr, encoding);
            }
        }
    }

    // A start tag at p: its name and attributes. Sets `opened` when the element has content
    // (no "/>"); null where TinyXML stops.
    static const char* startTag(const char* p, TiXmlEncoding encoding, std::string& name,
                                bool& opened) {
        p = SkipWhiteSpace(p + 1, encoding);
        p = ReadName(p, &name, encoding);
        std::vector<std::string> attributes;
        while (p && *p) {
            p = SkipWhiteSpace(p, encoding);
            if (!p || !*p) {
                return nullptr;
            }
            if (*p == '/') {
                opened = false;
                return p[1] == '>' ? p + 2 : nullptr;
            }
            if (*p == '>') {
                opened = true;
                return p + 1;
            }
            TiXmlAttribute attribute;
            p = attribute.Parse(p, nullptr, encoding);
            // TinyXML refuses an attribute that the element already has.
            if (std::find(attributes.begin(), attributes.end(), attribute.NameTStr()) !=
                attributes.end()) {
                return nullptr;
            }
            attributes.push_back(attribute.NameTStr());
        }
        return nullptr;
    }

    // An element and everything in it, one level at a time on an explicit stack; null where
    // TinyXML stops.
    const char* element(const char* p, TiXmlEncoding encoding) {
        std::vector<std::string> open;
        bool atStartTag = true;
        while (true) {
            if (atStartTag) {
                std::string name;
                bool opened = false;
                deepest = std::max(deepest, static_cast<int>(open.size()) + 1);
                if (deepest > limit) {
                    return nullptr;
                }
                p = startTag(p, encoding, name, opened);
                if (!p || !*p) {
                    return nullptr;
                }
                if (opened) {
                    open.push_back(name);
                } else if (open.empty()) {
                    return p;
                }
            }
            atStartTag = false;
            // The content of the innermost open element, up to its end tag or a child element.
            const char* withWhiteSpace = p;
            p = SkipWhiteSpace(p, encoding);
            while (p && *p && !atStartTag) {
                if (*p != '<') {
                    TiXmlText text("");
                    p = text.Parse(IsWhiteSpaceCondensed() ? p : withWhiteSpace, nullptr, encoding);
                } else if (StringEqual(p, "</", false, encoding)) {
                    const std::string endTag = "</" + open.back();
                    if (!StringEqual(p, endTag.c_str(), false, encoding)) {
                        return nullptr;
                    }
                    p = SkipWhiteSpace(p + endTag.size(), encoding);
                    if (!p || *p != '>') {
                        return nullptr;
                    }
                    ++p;
                    open.pop_back();
                    if (open.empty()) {
                        return p;
                    }
                } else {
                    const Kind kind = identify(p, encoding);
                    if (kind == Kind::Element) {
                        atStartTag = true;
                        break;
                    }
                    if (kind == Kind::None) {
                        return nullptr;
                    }
                    p = leaf(kind, p, encoding);
                }
                withWhiteSpace = p;
                p = p ? SkipWhiteSpace(p, encoding) : p;
            }
            if (!atStartTag) {
                return nullptr;
            }
        }
    }

    // The base class asks for these; the scanner is no node and is never printed or parsed.
    void Print(FILE*, int) const override {}
    const char* Parse(const char*, TiXmlParsingData*, TiXmlEncoding) override { return nullptr; }

    int limit;
    int deepest = 0;
};

}  // namespace

int tinyXmlNestingDepth(const char* text, int limit) {
    NestingScanner scanner(limit);
    return scanner.depthOf(text);
}
