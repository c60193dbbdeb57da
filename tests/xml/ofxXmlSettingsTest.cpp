/*
 * Tests ofxXmlSettings, the reader for position files. It covers colon-separated tag paths in
 * setValue and getValue, how numbers are written and read, writing a loaded document back, and
 * loads that fail. Each test gets its own temporary folder from mkdtemp, and the destructor
 * removes it with everything inside. write always puts its bytes in graph.xml, so each call
 * replaces the previous file, and read returns a file's raw bytes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <string>

#include "FreshPositionFile.h"
#include "ofxXmlSettings.h"

namespace fs = std::filesystem;

namespace {

class PositionFile : public ::testing::Test {
protected:
    PositionFile() {
        std::string pattern = (fs::temp_directory_path() / "xmlsettings-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a mutable string
        // passed through data().
        folder = mkdtemp(pattern.data());
    }
    ~PositionFile() override { fs::remove_all(folder); }

    std::string write(const std::string& bytes) const {
        const std::string path = (folder / "graph.xml").string();
        // Binary mode writes CR LF pairs and the embedded NUL of the binary case exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Sets x, y, w, h in that order; elements missing from the file are appended in this order.
    static void setFrame(ofxXmlSettings& xml, float x, float y, float w, float h) {
        xml.setValue("settings:x", x);
        xml.setValue("settings:y", y);
        xml.setValue("settings:w", w);
        xml.setValue("settings:h", h);
    }

    fs::path folder;
};

}  // namespace

TEST_F(PositionFile, FreshFileBytes) {
    ofxXmlSettings xml;
    setFrame(xml, 234, 300, 500, 250);
    const std::string path = (folder / "Sound Volume.xml").string();
    ASSERT_TRUE(xml.saveFile(path));
    EXPECT_EQ(read(path), kFreshPositionFile);
    // The fresh file is 123 bytes.
    EXPECT_EQ(read(path).size(), 123u);
}

TEST_F(PositionFile, NumbersAreWrittenInFixedPointWithNineDecimals) {
    ofxXmlSettings xml;
    xml.setValue("settings:x", -40.0);
    xml.setValue("settings:y", 0.1f);
    xml.setValue("settings:w", 1e20);
    EXPECT_EQ(xml.getValue("settings:x", std::string()), "-40.000000000");
    // 0.1f is widened to double before formatting, so its float error shows in the ninth decimal.
    EXPECT_EQ(xml.getValue("settings:y", std::string()), "0.100000001");
    EXPECT_EQ(xml.getValue("settings:w", std::string()), "100000000000000000000.000000000");
    EXPECT_EQ(xml.setValue("settings:count", 7, 0), 0);
    // An int is written without decimals.
    EXPECT_EQ(xml.getValue("settings:count", std::string()), "7");

    // A point, and no digit grouping, whatever the program's locale.
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // std::locale::global returns the old locale, which is restored before the check so later code
    // runs without the comma locale.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    xml.setValue("settings:h", 1234.5);
    std::locale::global(previous);
    EXPECT_EQ(xml.getValue("settings:h", std::string()), "1234.500000000");
}

TEST_F(PositionFile, PathsTakeTheFirstElementOfEachStepAndTheWhichthOfTheLast) {
    ofxXmlSettings xml;
    ASSERT_TRUE(xml.loadFromBuffer("<settings><x>1</x></settings>"));
    // Index 1 under settings:x names a second x, which is appended. The missing frame step is
    // created on the way.
    xml.setValue("settings:x", 2, 1);
    xml.setValue("settings:frame:w", 3);
    const std::string set = xml.toString();
    EXPECT_EQ(set,
              "<settings>\n    <x>1</x>\n    <x>2</x>\n    <frame>\n        <w>3</w>\n"
              "    </frame>\n</settings>\n");
    EXPECT_EQ(xml.getValue("settings:frame:w", 0), 3);

    // A nameless element would make the file unreadable at the next start.
    for (const char* tag : {"", ":x", "settings:", "settings::x"}) xml.setValue(tag, 9);
    // None of these writes changes the text, as the check below confirms.
    xml.setValue("settings:x", 9, -1);
    EXPECT_EQ(xml.toString(), set) << "an empty step or a negative index names no element";
}

TEST_F(PositionFile, ReadForm) {
    const struct {
        const char* content;
        int expected;
    } cases[] = {{"<x>234.000000000</x>", 234},
                 {"<x>12.75</x>", 12},
                 {"<x>-3.5</x>", -3},
                 {"<x>  +7px</x>", 7},
                 {"<x>abc</x>", 0},
                 {"<x>.5</x>", 0},
                 {"<x>99999999999</x>", 2147483647},
                 {"<x>-99999999999</x>", -2147483647 - 1},
                 {"<x>0x10</x>", 0},
                 {"<x/>", -1},
                 {"<x><b>4</b></x>", -1},
                 {"<y>4</y>", -1},
                 {"<x>&#52;2</x>", 42}};
    for (const auto& c : cases) {
        ofxXmlSettings xml;
        // An int read takes the leading integer: "12.75" gives 12, "  +7px" gives 7 and ".5" gives
        // 0. Out-of-range values saturate, and "0x10" gives 0. An element with no text, with only
        // child elements, or missing altogether gives the default of -1.
        ASSERT_TRUE(xml.loadFromBuffer(std::string("<settings>") + c.content + "</settings>"));
        EXPECT_EQ(xml.getValue("settings:x", -1), c.expected) << c.content;
    }
    ofxXmlSettings xml;
    ASSERT_TRUE(xml.loadFromBuffer("<settings><x>1.5e2</x><x>8</x></settings>"));
    // A double read accepts the exponent, so 1.5e2 gives 150. Index 1 reads the second x, and
    // index 2 is past the end and gives the default.
    EXPECT_EQ(xml.getValue("settings:x", 0.0), 150.0);
    EXPECT_EQ(xml.getValue("settings:x", 0, 1), 8);
    EXPECT_EQ(xml.getValue("settings:x", 0, 2), 0);
    EXPECT_EQ(xml.getValue("settings::x", 5), 5);
    EXPECT_EQ(xml.getValue("", 5), 5);
}

TEST_F(PositionFile, LoadedDocumentIsWrittenBackWhole) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string path =
        write(bom +
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
              "<!-- graph frame,\r\n  by hand\r-->\r\n"
              "<settings unit=\"px\">\r\n"
              "  <y>7</y>\r\n"
              "  <x keep=\"1\">12.75</x>\r\n"
              "  <note>hand &amp; made</note>\r\n"
              "</settings>\r\n"
              "<other/>\r\n");
    ofxXmlSettings xml;
    ASSERT_TRUE(xml.loadFile(path));
    EXPECT_EQ(xml.getValue("settings:x", 0), 12);
    setFrame(xml, 12, 7, 500, 250);
    ASSERT_TRUE(xml.saveFile(path));
    // The byte-order mark, the declaration, the comment, the attributes and the other top-level
    // element are all kept. CR LF becomes LF and indentation becomes four spaces. The existing y
    // and x are updated in place, and w and h are appended after note.
    EXPECT_EQ(read(path), bom +
                              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                              "<!-- graph frame,\n  by hand\n-->\n"
                              "<settings unit=\"px\">\n"
                              "    <y>7.000000000</y>\n"
                              "    <x keep=\"1\">12.000000000</x>\n"
                              "    <note>hand &amp; made</note>\n"
                              "    <w>500.000000000</w>\n"
                              "    <h>250.000000000</h>\n"
                              "</settings>\n"
                              "<other />\n");

    ASSERT_TRUE(xml.loadFromBuffer("<settings/>"));
    EXPECT_EQ(xml.toString(), "<settings />\n") << "a later load without a mark writes none";
}

TEST_F(PositionFile, MissingSettingsIsAppendedAfterOtherElements) {
    ofxXmlSettings xml;
    ASSERT_TRUE(xml.loadFromBuffer("<frame><x>1</x></frame>"));
    // With no settings root the read gives its default; setFrame then appends a settings element
    // after frame.
    EXPECT_EQ(xml.getValue("settings:x", 0), 0);
    setFrame(xml, 234, 300, 500, 250);
    EXPECT_EQ(xml.toString(), "<frame>\n    <x>1</x>\n</frame>\n" + kFreshPositionFile);
}

TEST_F(PositionFile, UnreadableFilesLeaveAnEmptyDocument) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"white space", " \n\t "},
                 {"not XML", "x = 234\ny = 300\n"},
                 {"truncated", kFreshPositionFile.substr(0, 60)},
                 {"binary", std::string("\0\x01\xff<settings>", 14)},
                 {"deeply nested", deep},
                 // Would be saved as a declaration that reads back without the settings.
                 // A multi-byte lead byte at the very end of a name.
                 {"lead byte at the end", "<settings><x\xdc"},
                 {"declaration quote never closed",
                  "<?xml encoding=\"UTF-8&quot;\n<settings><x>1</x></settings>\n<o/> ?>\n"}};
    for (const auto& c : cases) {
        ofxXmlSettings xml;
        // Loading the fresh file first shows that a failed load also clears what an earlier load
        // held.
        ASSERT_TRUE(xml.loadFromBuffer(kFreshPositionFile));
        EXPECT_FALSE(xml.loadFile(write(c.bytes))) << c.name;
        EXPECT_EQ(xml.toString(), "") << c.name;
        EXPECT_EQ(xml.getValue("settings:x", -1), -1) << c.name;
    }
    ofxXmlSettings xml;
    EXPECT_FALSE(xml.loadFile((folder / "missing.xml").string()));
    EXPECT_FALSE(xml.loadFile(folder.string())) << "a folder is not a file";
}

TEST_F(PositionFile, SaveIntoMissingFolderFails) {
    ofxXmlSettings xml;
    setFrame(xml, 1, 2, 3, 4);
    EXPECT_FALSE(xml.saveFile((folder / "missing" / "graph.xml").string()));
    // saveFile does not create the missing folder.
    EXPECT_FALSE(fs::exists(folder / "missing"));
}
