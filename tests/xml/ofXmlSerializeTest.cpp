/*
 * Tests how ofXml with ofSerialize and ofDeserialize saves and loads the program's two parameter
 * groups. A save parses the existing text, merges one group's values into that group's top-level
 * element and prints the result. A load parses the text and reads only the element named after the
 * group. The fixture builds both groups in its constructor and attaches a Recorder to three
 * parameters, so tests can see which values a load reports. Expected texts are assembled from
 * listing1 and optionsElement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ofParameter.h"
#include "ofParameterGroup.h"
#include "ofXml.h"

namespace {

// The printed text of a fresh file holding only the settings group: 71 bytes, tab indentation and
// a final newline. Its declaration line is 22 bytes, so listing1.substr(22) is the settings
// element alone.
const std::string listing1 =
    "<?xml version=\"1.0\"?>\n"
    "<settings>\n"
    "\t<Threshold>5</Threshold>\n"
    "</settings>\n";

// The Options element as a save prints it. The two ofParameter<void> members get no element, and
// "No draw" is written under the name No_draw. It is 85 bytes, so listing2 comes to 71 + 85 = 156.
const std::string optionsElement =
    "<Options>\n"
    "\t<BufSize>512</BufSize>\n"
    "\t<Pause>0</Pause>\n"
    "\t<No_draw>0</No_draw>\n"
    "</Options>\n";

const std::string listing2 = listing1 + optionsElement;

// Keeps every value a listener received, in call order, with one vector per type.
struct Recorder {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<bool> bools;
    void onInt(int& v) { ints.push_back(v); }
    void onFloat(float& v) { floats.push_back(v); }
    void onBool(bool& v) { bools.push_back(v); }
};

// The two groups the program saves: the application's panel and a graph's options panel.
class Serialize : public ::testing::Test {
protected:
    Serialize() {
        threshold.set("Threshold", 5.f, 0.f, 10.f);
        settings.setName("settings");
        settings.add(threshold);

        bufSize.set("BufSize", 512, 32, 512);
        saveCsv.setName("Save CSV");
        pause.set("Pause", false);
        noDraw.set("No draw", false);
        clear.setName("Clear");
        options.setName("Options");
        // Adding through abstract pointers lets the void and typed parameters share one add call;
        // this order gives the element order BufSize, Pause, No_draw.
        for (const ofAbstractParameter* p :
             std::vector<const ofAbstractParameter*>{&bufSize, &saveCsv, &pause, &noDraw, &clear}) {
            options.add(*p);
        }
        // noDraw gets no listener, so a load that sets it leaves the recorder unchanged.
        bufSize.addListener(&recorder, &Recorder::onInt);
        threshold.addListener(&recorder, &Recorder::onFloat);
        pause.addListener(&recorder, &Recorder::onBool);
    }

    // What a save does to a file's content: parse it (an unparsable one gives an empty
    // document), merge the group, print.
    static std::string save(const std::string& file, const ofAbstractParameter& group) {
        // Returning the printed text instead of writing a file lets tests chain saves, feeding one
        // save's output into the next.
        ofXml xml;
        xml.parse(file);
        ofSerialize(xml, group);
        return xml.toString();
    }

    void load(const std::string& file, ofAbstractParameter& group) {
        ofXml xml;
        // A group is read only when the parse succeeds, so unparsable text changes no value and
        // reports nothing.
        if (xml.parse(file)) ofDeserialize(xml, group);
    }

    ofParameter<float> threshold;
    ofParameterGroup settings;
    ofParameter<int> bufSize;
    ofParameter<void> saveCsv;
    ofParameter<bool> pause;
    ofParameter<bool> noDraw;
    ofParameter<void> clear;
    ofParameterGroup options;
    Recorder recorder;
};

}  // namespace

TEST_F(Serialize, FreshFileIsListingOne) {
    const std::string out = save("", settings);
    EXPECT_EQ(out, listing1);
    EXPECT_EQ(out.size(), 71u);
}

TEST_F(Serialize, BothGroupsInEitherSaveOrderGiveListingTwo) {
    // The first save writes settings and the second appends Options after it. Saving either group
    // again onto the combined text leaves it byte for byte the same.
    const std::string both = save(save("", settings), options);
    EXPECT_EQ(both, listing2);
    EXPECT_EQ(both.size(), 156u);
    EXPECT_EQ(save(save(both, settings), options), listing2);
    EXPECT_EQ(save(save(both, options), settings), listing2);
    // Had the graph's panel saved first, its group would come first.
    EXPECT_EQ(save(save("", options), settings),
              "<?xml version=\"1.0\"?>\n" + optionsElement + listing1.substr(22));
}

TEST_F(Serialize, SaveMergesIntoWhatTheFileHolds) {
    const struct {
        const char* name;
        std::string file;
        std::string expected;
    } cases[] = {
        {"other group, extra children, attributes and CDATA kept",
         "<Options a=\"1\"><Extra>q</Extra><Pause><![CDATA[1]]></Pause></Options>"
         "<settings><Threshold>3</Threshold><Note>&lt;hi&gt;</Note></settings>",
         "<?xml version=\"1.0\"?>\n<Options a=\"1\">\n\t<Extra>q</Extra>\n"
         "\t<Pause><![CDATA[1]]></Pause>\n</Options>\n<settings>\n"
         "\t<Threshold>5</Threshold>\n\t<Note>&lt;hi&gt;</Note>\n</settings>\n"},
        {"comment and encoding dropped",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!-- note -->\r\n"
         "<settings>\r\n  <Threshold>1</Threshold>\r\n</settings>\r\n",
         listing1},
        {"byte-order mark, document type and processing instruction dropped",
         "\xEF\xBB\xBF<!DOCTYPE settings>\n<?app "
         "v2?>\n<settings><Threshold>1</Threshold></settings>",
         listing1},
        {"line ends inside a kept value normalised to LF",
         "<settings><Threshold>1</Threshold><Note>a\r\nb\rc</Note></settings>",
         "<?xml version=\"1.0\"?>\n<settings>\n\t<Threshold>5</Threshold>\n"
         "\t<Note>a\nb\nc</Note>\n</settings>\n"},
        {"text that is not XML replaced", "threshold = 5", listing1},
        {"truncated file replaced", "<settings><Threshold>1</Thr", listing1},
        {"empty element filled", "<settings><Threshold/></settings>", listing1},
        {"CDATA value replaced in place",
         "<settings><Threshold><![CDATA[2]]></Threshold></settings>",
         "<?xml "
         "version=\"1.0\"?>\n<settings>\n\t<Threshold><![CDATA[5]]></Threshold>\n</settings>\n"},
        {"element holding an element left alone",
         "<settings><Threshold><x/>7</Threshold></settings>",
         "<?xml version=\"1.0\"?>\n<settings>\n\t<Threshold>\n\t\t<x />7</Threshold>\n"
         "</settings>\n"},
        {"text split by a comment written as the value alone",
         "<settings><Threshold>1<!-- was 2 -->456</Threshold></settings>", listing1},
        {"only the first of duplicates updated",
         "<settings><Threshold>1</Threshold><Threshold>2</Threshold></settings>",
         "<?xml version=\"1.0\"?>\n<settings>\n\t<Threshold>5</Threshold>\n"
         "\t<Threshold>2</Threshold>\n</settings>\n"},
        {"group nested in another element is not the group",
         "<root><settings><Threshold>1</Threshold></settings></root>",
         "<?xml version=\"1.0\"?>\n<root>\n\t<settings>\n\t\t<Threshold>1</Threshold>\n"
         "\t</settings>\n</root>\n" +
             listing1.substr(22)},
    };
    // Each case merges Threshold = 5 into c.file. Other content is kept and reprinted with tabs,
    // while prolog extras are dropped. A settings element that is not top-level does not count, so
    // a new one is appended.
    for (const auto& c : cases) EXPECT_EQ(save(c.file, settings), c.expected) << c.name;
}

TEST_F(Serialize, FloatsAreStoredWithSixSignificantDigits) {
    // 3.1415927 is written as 3.14159, and that rounded text reads back as exactly 3.14159f.
    threshold = 3.1415927f;
    const std::string out = save("", settings);
    EXPECT_NE(out.find("<Threshold>3.14159</Threshold>"), std::string::npos);
    threshold = 0;
    load(out, settings);
    EXPECT_EQ(threshold.get(), 3.14159f);
}

TEST_F(Serialize, LoadAppliesTheReadRulesWithoutClamping) {
    load(
        "<settings><Threshold>12</Threshold></settings>"
        "<Options><BufSize>0x40</BufSize><Pause>yes</Pause><No_draw>true</No_draw></Options>",
        options);
    EXPECT_EQ(bufSize.get(), 64);
    EXPECT_TRUE(pause.get());
    EXPECT_TRUE(noDraw.get());
    // Loading the options group ignores the settings element, so threshold keeps its default of 5.
    EXPECT_EQ(threshold.get(), 5.f) << "a load reads only its own group";

    load("<settings><Threshold>12</Threshold></settings>", settings);
    // 12 is above Threshold's maximum of 10 and is kept as read. An empty element reads as 0.
    EXPECT_EQ(threshold.get(), 12.f);
    load("<settings><Threshold></Threshold></settings>", settings);
    EXPECT_EQ(threshold.get(), 0.f);

    const struct {
        const char* text;
        int bufSize;
        bool pause;
    } cases[] = {{"12.9", 12, true},    {"99999999999", 2147483647, false},
                 {"2000", 2000, false}, {"-7", -7, false},
                 {"", 0, false},        {"on", 0, false},
                 {"2", 2, false},       {"<![CDATA[T]]>", 0, true},
                 {"0xa", 10, false},    {"0XAf", 175, false},
                 {"0x5", 5, false},     {"0xF", 15, false},
                 {"0xg", 0, false},     {"&#13;\n\t\v\f 8", 8, false}};
    // The same text goes into both elements, so one string tests the int rule and the bool rule
    // together. For example, "12.9" gives 12 and true, and "0XAf" gives 175 and false.
    for (const auto& c : cases) {
        const std::string text = c.text;
        load("<Options><BufSize>" + text + "</BufSize><Pause>" + text + "</Pause></Options>",
             options);
        EXPECT_EQ(bufSize.get(), c.bufSize) << text;
        EXPECT_EQ(pause.get(), c.pause) << text;
    }
}

TEST_F(Serialize, LoadNotifiesEveryValueReadAndNothingElse) {
    // No Options element, text that is not XML and empty text each leave the recorder empty.
    load("<settings><Threshold>5</Threshold></settings>", options);
    load("not xml", options);
    load("", options);
    EXPECT_TRUE(recorder.ints.empty() && recorder.bools.empty() && recorder.floats.empty());

    load("<Options><BufSize>512</BufSize></Options>", options);
    // BufSize already held 512, yet the listener still fired.
    EXPECT_EQ(recorder.ints, std::vector<int>{512}) << "unchanged values notify too";
    EXPECT_TRUE(recorder.bools.empty()) << "a missing element leaves its value alone";

    load("<Options><Pause>1</Pause><Pause>0</Pause></Options>", options);
    // Only the first Pause is read; the second one, with value 0, is never reported.
    EXPECT_EQ(recorder.bools, std::vector<bool>{true}) << "the first element of a name counts";
}

TEST_F(Serialize, NestedGroupsAreMergedInsideTheirElement) {
    ofParameterGroup outer;
    outer.setName("outer");
    outer.add(settings);
    // The existing keep child stays in place, and the nested settings group is merged as a child
    // of outer, indented one more level.
    const std::string out = save("<outer><keep/></outer>", outer);
    EXPECT_EQ(out,
              "<?xml version=\"1.0\"?>\n<outer>\n\t<keep />\n\t<settings>\n"
              "\t\t<Threshold>5</Threshold>\n\t</settings>\n</outer>\n");
    threshold = 1;
    load(out, outer);
    EXPECT_EQ(threshold.get(), 5.f);
}

// A failed load of a missing path or a folder empties the document, leaving only the declaration
// in the printed text. Saving into a missing folder fails.
TEST(XmlFile, MissingFilesAndFoldersDoNotLoad) {
    ofXml xml;
    ASSERT_TRUE(xml.parse(listing1));
    EXPECT_FALSE(xml.load("/nonexistent/settings.xml"));
    EXPECT_FALSE(xml.getChild("settings")) << "a failed load leaves an empty document";
    EXPECT_FALSE(xml.load("/tmp"));
    EXPECT_EQ(xml.toString(), "<?xml version=\"1.0\"?>\n");
    EXPECT_FALSE(xml.save("/nonexistent/settings.xml"));
}
