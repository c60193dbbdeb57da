#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StripChartFixture.h"
#include "ofSystemUtils.h"

namespace {

// Sets the TZ variable for one test and puts the earlier one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            saved = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved;
};

// The dialog answers with a chosen file in the data folder, or cancels when no name is given;
// every request is remembered.
class CsvExport : public StripChartFixture {
protected:
    void SetUp() override {
        StripChartFixture::SetUp();
        ofSetClockForTesting([] { return std::chrono::system_clock::time_point(); });
        ofSetSaveDialogHandler([this](const std::string& proposed, const std::string& message) {
            proposedNames.push_back(proposed);
            messages.push_back(message);
            ofFileDialogResult result;
            if (!chosenName.empty()) {
                result.bSuccess = true;
                result.fileName = chosenName;
                result.filePath = (dataRoot / chosenName).string();
            }
            return result;
        });
        graph.setup(0, 0, 500, 250);
    }

    void TearDown() override {
        ofSetSaveDialogHandler(nullptr);
        ofSetClockForTesting(nullptr);
        StripChartFixture::TearDown();
    }

    // Runs the export and returns what it printed.
    std::string exportCsv() {
        ::testing::internal::CaptureStdout();
        graph.saveCSV();
        return ::testing::internal::GetCapturedStdout();
    }

    std::string exported() const { return readFile(dataRoot / chosenName); }

    ofxStripChart graph;
    std::string chosenName = "out.csv";
    std::vector<std::string> proposedNames;
    std::vector<std::string> messages;
};

TEST_F(CsvExport, WritesNewestFirstWithAgesAndTrailingCommas) {
    graph.add(0.5f);
    graph.add(0.25f);
    graph.add(0.00001f);

    const std::string printed = exportCsv();

    EXPECT_EQ(exported(), "0,1e-05,\n1,0.25,\n2,0.5,\n");
    EXPECT_EQ(printed, "out.csv\n" + (dataRoot / "out.csv").string() + "\n");

    // An age is the count of newer samples times the horizontal unit.
    graph.xScale = 0.25f;
    exportCsv();
    EXPECT_EQ(exported(), "0,1e-05,\n0.25,0.25,\n0.5,0.5,\n");
}

// The timestamp is local time: the clock is pinned to 14:03:27.045 UTC on 17 May 2019 and the
// time zone to two hours east of UTC.
TEST_F(CsvExport, ProposesNameWithTimestampAndAsksToChooseADirectory) {
    const ScopedTimeZone zone("TST-2");
    const std::chrono::system_clock::time_point moment(std::chrono::seconds(1558101807) +
                                                       std::chrono::milliseconds(45));
    graph.setName("Power Spectrum 100 to 1000[Hz]");
    ofSetClockForTesting([moment] { return moment; });
    exportCsv();
    ofSetClockForTesting([moment] { return moment + std::chrono::milliseconds(1000); });
    exportCsv();

    ASSERT_EQ(proposedNames.size(), 2u);
    EXPECT_EQ(proposedNames[0], "Power Spectrum 100 to 1000[Hz]-2019-05-17-16-03-27-045.csv");
    EXPECT_EQ(proposedNames[1], "Power Spectrum 100 to 1000[Hz]-2019-05-17-16-03-28-045.csv");
    EXPECT_EQ(messages[0], "Choose save directory");
}

TEST_F(CsvExport, FullSeriesWritesOneRowPerSample) {
    graph.setBufSize(512);
    for (int i = 0; i < 600; ++i) {
        graph.add(static_cast<float>(i));
    }

    exportCsv();

    std::istringstream rows(exported());
    std::string row;
    int count = 0;
    while (std::getline(rows, row)) {
        EXPECT_EQ(row, std::to_string(count) + "," + std::to_string(599 - count) + ",");
        ++count;
    }
    EXPECT_EQ(count, 512);
}

TEST_F(CsvExport, NumbersUseTheShortestDefaultForm) {
    graph.add({1234567.0f, -0.5f}, 2);
    graph.add({0.000123456789f, std::numeric_limits<float>::infinity()}, 2);

    exportCsv();

    EXPECT_EQ(exported(), "0,0.000123457,inf,\n1,1.23457e+06,-0.5,\n");
}

TEST_F(CsvExport, ClearedGraphWritesAnEmptyFileOverAnOldOne) {
    writeFile(dataRoot / chosenName, "old contents\n");
    graph.add(1.0f);
    graph.clear();

    exportCsv();

    EXPECT_TRUE(std::filesystem::exists(dataRoot / chosenName));
    EXPECT_EQ(exported(), "");
}

TEST_F(CsvExport, CancelPrintsTwoEmptyLinesAndWritesNothing) {
    chosenName.clear();
    graph.add(1.0f);

    EXPECT_EQ(exportCsv(), "\n\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataRoot),
                            std::filesystem::directory_iterator()),
              1);
}

// Rows follow series 0 and pair samples by their index from the oldest; a shorter series leaves
// its fields empty and the newest samples of a longer one are not written.
TEST_F(CsvExport, UnequalSeriesLeaveMissingFieldsEmpty) {
    graph.add({1.0f, 10.0f, 100.0f}, 2);
    graph.add(2.0f);
    graph.add(3.0f);
    graph.add(std::vector<float>{4.0f, 40.0f}, 2);

    exportCsv();

    EXPECT_EQ(exported(), "0,4,,,\n1,3,,,\n2,2,40,,\n3,1,10,100,\n");
}

}  // namespace
