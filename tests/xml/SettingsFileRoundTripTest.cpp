// Whatever the settings readers accept, a save of it is accepted by them again. The files at the
// readers' limits, flat and nested, go through load, save and load unchanged; a save that would
// write more than a load takes is refused, and the old file stays with one error line saying why.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <functional>
#include <string>

#include "SettingsFileShapes.h"
#include "TempFolder.h"
#include "ofParameter.h"
#include "ofParameterGroup.h"
#include "ofSettingsFile.h"
#include "ofStopRequest.h"
#include "ofXml.h"
#include "ofxXmlSettings.h"

namespace {

const char* const framePaths[] = {"settings:x", "settings:y", "settings:w", "settings:h"};
const double frame[] = {11, 22, 333, 244};

// The application panel's group, "Threshold" at 2.5 as the file holds it.
struct PanelValues {
    PanelValues() {
        group.setName("settings");
        group.add(threshold.set("Threshold", 2.5f, 0.f, 10.f));
    }
    ofParameter<float> threshold;
    ofParameterGroup group;
};

struct Reader {
    const char* what;
    SettingsLayout layout;
    // Whether a load takes the text.
    std::function<bool(const std::string&)> parses;
    // The values a load reads from the file, or "refused".
    std::function<std::string(const std::string&)> read;
    // Loads the file and saves the values it holds, as a release of the mouse or a press on the
    // save icon does; the result of the save.
    std::function<bool(const std::string&)> resave;
};

const Reader readers[] = {
    {"position file", positionFileLayout(),
     [](const std::string& text) { return ofxXmlSettings().loadFromBuffer(text); },
     [](const std::string& path) {
         ofxXmlSettings xml;
         if (!xml.loadFile(path)) return std::string("refused");
         std::string values;
         for (const char* tag : framePaths) values += std::to_string(xml.getValue(tag, -1)) + " ";
         return values;
     },
     [](const std::string& path) {
         ofxXmlSettings xml;
         xml.loadFile(path);
         for (int i = 0; i < 4; ++i) xml.setValue(framePaths[i], frame[i]);
         return xml.saveFile(path);
     }},
    {"panel settings", panelSettingsLayout(),
     [](const std::string& text) { return ofXml().parse(text); },
     [](const std::string& path) {
         ofXml xml;
         if (!xml.load(path)) return std::string("refused");
         PanelValues values;
         values.threshold = -1;
         ofDeserialize(xml, values.group);
         return values.threshold.toString();
     },
     [](const std::string& path) {
         ofXml xml;
         if (!xml.loadForSave(path)) return false;
         PanelValues values;
         ofSerialize(xml, values.group);
         return xml.save(path);
     }},
};

std::string valuesHeld(const Reader& reader) {
    return reader.layout.values.find("Threshold") != std::string::npos ? "2.5" : "11 22 333 244 ";
}

// The one line a refused save logs.
void expectOneErrorLine(const std::string& errors, const std::string& path) {
    EXPECT_EQ(errors.rfind("[ error ] ofFile: couldn't save \"" + path + "\": ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

enum class Outcome {
    Unchanged,   // saved byte for byte as it was
    Reprinted,   // saved in the printed layout, which a second save leaves as it is
    Kept,        // the save is refused: the old file stays and one error line says why
    Unreadable,  // beyond the limits: the load refuses it
};

struct Case {
    const char* what;
    int depth;
    std::size_t size;  // 0: a single filler
    bool printed;
    Outcome outcome;
};

}  // namespace

TEST(SettingsFileRoundTrip, FilesAtTheLimitsLoadSaveAndLoadAgain) {
    const std::size_t largest = ofMaxSettingsFileBytes;
    const int deepest = ofMaxSettingsFileDepth;
    const Case cases[] = {
        {"a small flat file", 2, 0, true, Outcome::Unchanged},
        {"the largest flat file", 2, largest, true, Outcome::Unchanged},
        {"the deepest file", deepest, 0, true, Outcome::Unchanged},
        {"the largest of the deepest files", deepest, largest, true, Outcome::Unchanged},
        {"a small file packed on one line", deepest, 0, false, Outcome::Reprinted},
        {"the largest flat file packed on one line", 2, largest, false, Outcome::Kept},
        {"the largest deepest file packed on one line", deepest, largest, false, Outcome::Kept},
        {"one byte more than the largest", 2, largest + 1, true, Outcome::Unreadable},
        {"one level deeper than the deepest", deepest + 1, 0, true, Outcome::Unreadable},
    };
    for (const Reader& reader : readers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reader.what) + ", " + c.what);
            TempFolder folder;
            const std::string file = settingsFile(reader.layout, c.depth, c.size, c.printed);
            const std::string path = folder.write("settings.xml", file);
            if (c.outcome == Outcome::Unreadable) {
                EXPECT_EQ(reader.read(path), "refused");
                EXPECT_FALSE(reader.parses(file));
                continue;
            }
            ASSERT_EQ(reader.read(path), valuesHeld(reader));

            testing::internal::CaptureStderr();
            const bool saved = reader.resave(path);
            const std::string errors = testing::internal::GetCapturedStderr();
            const std::string written = TempFolder::read(path);
            EXPECT_EQ(saved, c.outcome != Outcome::Kept) << errors;
            EXPECT_EQ(reader.read(path), valuesHeld(reader)) << written.size() << " bytes";
            if (c.outcome == Outcome::Kept) {
                EXPECT_TRUE(written == file) << "the old file did not stay";
                expectOneErrorLine(errors, path);
                EXPECT_NE(errors.find(std::to_string(largest)), std::string::npos)
                    << "the line names the limit: " << errors;
                continue;
            }
            EXPECT_EQ(errors, "");
            EXPECT_LE(written.size(), largest);
            if (c.outcome == Outcome::Unchanged) {
                EXPECT_TRUE(written == file)
                    << written.size() << " bytes written of " << file.size();
            }
            EXPECT_TRUE(reader.resave(path));
            EXPECT_TRUE(TempFolder::read(path) == written) << "a second save changed the file";
        }
    }
}

// Whatever made a document, a save writes it only when a load would take it back: a document
// nested deeper in memory than a load takes is refused with one error line, and no file appears.
TEST(SettingsFileRoundTrip, ADocumentNestedTooDeepInMemoryIsNeverSaved) {
    std::string tag = "settings";
    for (int level = 0; level < ofMaxSettingsFileDepth; ++level) tag += ":a";
    ofxXmlSettings position;
    position.setValue(tag, 1.0);
    ofXml panel;
    ofXml element = panel;
    for (int level = 0; level <= ofMaxSettingsFileDepth; ++level) {
        element = element.appendChild("a");
    }
    element.setValue("1");

    const struct {
        const char* what;
        std::function<bool(const std::string&)> save;
    } saves[] = {
        {"position file", [&](const std::string& path) { return position.saveFile(path); }},
        {"panel settings", [&](const std::string& path) { return panel.save(path); }},
    };
    TempFolder folder;
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        const std::string path = folder.path() + "/settings.xml";
        testing::internal::CaptureStderr();
        EXPECT_FALSE(save.save(path));
        expectOneErrorLine(testing::internal::GetCapturedStderr(), path);
        EXPECT_EQ(TempFolder::read(path), "") << "a file was written";
    }
}

// A stop request ends a load in its parse, and a save before it writes anything; neither says a
// word, and the old file stays.
TEST(SettingsFileRoundTrip, AStopRequestEndsLoadsAndSaves) {
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.what);
        const std::string file =
            settingsFile(reader.layout, ofMaxSettingsFileDepth, ofMaxSettingsFileBytes, true);
        TempFolder folder;
        const std::string path = folder.write("settings.xml", file);
        ASSERT_TRUE(reader.parses(file));

        ofRequestStop(SIGTERM);
        const bool parsed = reader.parses(file);
        testing::internal::CaptureStderr();
        const bool saved = reader.resave(path);
        const std::string errors = testing::internal::GetCapturedStderr();
        ofRequestStop(0);

        EXPECT_FALSE(parsed);
        EXPECT_FALSE(saved);
        EXPECT_EQ(errors, "");
        EXPECT_TRUE(TempFolder::read(path) == file);
    }
}

// A stop that arrives while the save checks its document makes the check give up: the save
// writes nothing, says nothing and reports no success.
TEST(SettingsFileRoundTrip, AStopDuringTheReadBackCheckSavesNothing) {
    TempFolder folder;
    const std::string path = folder.write("settings.xml", "<settings/>\n");
    const auto stopInTheCheck = [](const std::string&) {
        ofRequestStop(SIGTERM);
        return false;
    };
    testing::internal::CaptureStderr();
    const bool saved = ofSaveSettingsFile(path, "<settings><x>1</x></settings>\n", stopInTheCheck);
    const std::string errors = testing::internal::GetCapturedStderr();
    ofRequestStop(0);

    EXPECT_FALSE(saved);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(TempFolder::read(path), "<settings/>\n");
}
