// Both settings readers bound how deep elements nest, not how many there are: a wide flat file
// loads and is written back whole, a file nested past the bound is unreadable.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <string>

#include "TinyXmlTreeDepth.h"
#include "ofSettingsFile.h"
#include "ofXml.h"
#include "ofxXmlSettings.h"
#include "ofxXmlSettingsNesting.h"

namespace {

// The layout each reader prints, so that a file read and printed again is the same text.
struct Reader {
    const char* what;
    const char* indent;
    std::string declaration;
    std::function<bool(const std::string&, std::string&)> loadAndPrint;
};

template <typename Xml>
bool loadAndPrint(bool (Xml::*load)(const std::string&), const std::string& text,
                  std::string& printed) {
    Xml xml;
    const bool loaded = (xml.*load)(text);
    printed = xml.toString();
    return loaded;
}

const Reader readers[] = {
    {"position file", "    ", "",
     [](const std::string& text, std::string& printed) {
         return loadAndPrint(&ofxXmlSettings::loadFromBuffer, text, printed);
     }},
    {"panel settings", "\t", "<?xml version=\"1.0\"?>\n",
     [](const std::string& text, std::string& printed) {
         return loadAndPrint(&ofXml::parse, text, printed);
     }},
};

std::string wide(const Reader& reader, int siblings) {
    std::string text = reader.declaration + "<settings>\n";
    for (int i = 0; i < siblings; ++i) {
        text += std::string(reader.indent) + "<b>" + std::to_string(i) + "</b>\n";
    }
    return text + "</settings>\n";
}

// Indented as the reader prints it up to a few hundred levels, packed on one line beyond.
std::string nested(const Reader& reader, int depth) {
    if (depth > 200) {
        std::string text = reader.declaration;
        for (int level = 0; level < depth; ++level) text += "<a>";
        for (int level = 0; level < depth; ++level) text += "</a>";
        return text;
    }
    std::string text = reader.declaration;
    for (int level = 0; level < depth; ++level) {
        std::string indent;
        for (int i = 0; i < level; ++i) indent += reader.indent;
        text += indent + (level + 1 < depth ? "<a>\n" : "<a>1</a>\n");
    }
    for (int level = depth - 1; level-- > 0;) {
        std::string indent;
        for (int i = 0; i < level; ++i) indent += reader.indent;
        text += indent + "</a>\n";
    }
    return text;
}

TEST(NestingTest, AWideFlatFileLoadsAndIsWrittenBackWhole) {
    for (const Reader& reader : readers) {
        const std::string text = wide(reader, 2000);
        std::string printed;
        EXPECT_TRUE(reader.loadAndPrint(text, printed)) << reader.what;
        EXPECT_TRUE(printed == text)
            << reader.what << ": " << printed.size() << " bytes printed of " << text.size();
    }
    std::string comment = "<!--";
    for (int i = 0; i < 10000; ++i) comment += "<b";
    std::string printed;
    EXPECT_TRUE(readers[0].loadAndPrint(comment + "-->\n<settings />\n", printed));
    EXPECT_TRUE(readers[1].loadAndPrint(comment + "-->\n<settings />\n", printed));
}

TEST(NestingTest, NestingPastTheBoundIsUnreadable) {
    for (const Reader& reader : readers) {
        std::string printed;
        const std::string deepest = nested(reader, ofMaxSettingsFileDepth);
        EXPECT_TRUE(reader.loadAndPrint(deepest, printed)) << reader.what;
        EXPECT_TRUE(printed == deepest) << reader.what;
        for (int depth : {ofMaxSettingsFileDepth + 1, 4000, 200000}) {
            EXPECT_FALSE(reader.loadAndPrint(nested(reader, depth), printed))
                << reader.what << " " << depth;
            EXPECT_EQ(printed.find("<a"), std::string::npos) << reader.what << " " << depth;
        }
    }
}

// The depth worked out before parsing is the depth TinyXML then builds, also where TinyXML's
// reading is unusual: tags inside comments, CDATA, quoted attributes and unknown nodes, a '<'
// swallowed by a UTF-8 lead byte, a document-type declaration that ends at its first '>', an
// attribute given twice or without a value, an end tag that runs on past the open name, names
// that begin with '_', empty elements before deeper ones, and text with no element at all.
TEST(NestingTest, TheDepthWorkedOutBeforeParsingIsTheDepthTinyXmlBuilds) {
    const struct {
        const char* text;
        int depth;
    } cases[] = {
        {"<a><b><c/></b></a>", 3},
        {"<a><!-- <b><b><b> --><c>1</c></a>", 2},
        {"<a><![CDATA[<b><b><b>]]></a>", 1},
        {"<a x='<b><b>' y=\"></c>\"><c/></a>", 2},
        {"<!DOCTYPE a [ <!ELEMENT a ANY> <a><a><a></a></a></a>", 3},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xe0</a><a><a/></a>", 3},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe0</a><a><a/></a>", 2},
        {"\xef\xbb\xbf<a>\xe0</a><a><a/></a>", 3},
        {"<a>\xe0</a><?xml version=\"1.0\"?><a>\xe0</a><a/>", 2},
        {"<a><b></c></b></a>", 2},
        {"<a x='1' y=<b x='2'><b/></a>", 1},
        {"<a></a><b><b><b>", 3},
        {"<a>text<b>text</b>text<b><c>&lt;d&gt;</c></b></a>", 3},
        {"plain text, no element", 0},
        {"<a><_b><_c/></_b></a>", 3},
        {"<a><b x></b></a>", 2},
        {"<a><b/><c><d/></c></a>", 3},
        {"<a/><b><c/></b>", 2},
        {"<a><b></bx><c><d/></c></a>", 2},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        text.append(4, '\0');
        const int scanned = tinyXmlNestingDepth(text.c_str(), 64);
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
        const int deepest = tinyXmlTreeDepth(document);
        EXPECT_EQ(scanned, deepest) << c.text;
        EXPECT_EQ(deepest, c.depth) << c.text;
    }
    EXPECT_EQ(tinyXmlNestingDepth("<a><a><a><a>", 2), 3);
    EXPECT_EQ(tinyXmlNestingDepth("<a><a></a></a><b><b><b>", 2), 3)
        << "an element at the limit does not end the scan";
}

}  // namespace
