// The settings files at the readers' limits, for each reader (position file: TinyXML; panel
// settings: pugixml), beside a floor: the small file the program writes itself.
// - BM_Load: read and parse the file, as a graph's set-up or a press on the load icon does.
// - BM_Save: what a mouse release does to a position file (the frame into the loaded document,
//   printed, checked, written and flushed) and what a press on the save icon does to the panel
//   settings file (load, merge, print, check, write). A packed file, printed a level a line,
//   would be more than a load takes: its save is refused and the file is left alone.
// - BM_StopDuringLoad: a stop request at a random moment of a load, timed until the load has
//   given up (or ended); the longest such wait is max_ms.
// Each load also reports peak_rss_MB: the peak resident memory of this program run anew to load
// that file and save it once (--peak READER SHAPE), to be read beside the floor's.
//
//   build/bench/settings_file_bench --benchmark_min_time=1

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "SettingsFileShapes.h"
#include "TempFolder.h"
#include "ofParameter.h"
#include "ofParameterGroup.h"
#include "ofSettingsFile.h"
#include "ofStopRequest.h"
#include "ofXml.h"
#include "ofxXmlSettings.h"

namespace {

enum Shape { Floor, LargestFlat, LargestDeepest, PackedFlat, PackedDeepest, ManyAttributes };

// A settings file in the printed layout, at most the largest size, whose one extra element
// carries as many attributes as fit: TinyXML checks each attribute against all those before it.
std::string withManyAttributes(const SettingsLayout& layout) {
    const std::string small = settingsFile(layout, 2, 0, true);
    const std::size_t end = small.rfind("</settings>");
    std::string line = layout.indent + "<c";
    for (int i = 0;; ++i) {
        const std::string next = " a" + std::to_string(i) + "=\"\"";
        if (small.size() + line.size() + next.size() + 4 > ofMaxSettingsFileBytes) break;
        line += next;
    }
    return small.substr(0, end) + line + " />\n" + small.substr(end);
}

std::string fileOfShape(const SettingsLayout& layout, Shape shape) {
    const std::size_t largest = ofMaxSettingsFileBytes;
    const int deepest = ofMaxSettingsFileDepth;
    switch (shape) {
        case Floor:
            return settingsFile(layout, 2, 0, true);
        case LargestFlat:
            return settingsFile(layout, 2, largest, true);
        case LargestDeepest:
            return settingsFile(layout, deepest, largest, true);
        case PackedFlat:
            return settingsFile(layout, 2, largest, false);
        case PackedDeepest:
            return settingsFile(layout, deepest, largest, false);
        case ManyAttributes:
            break;
    }
    return withManyAttributes(layout);
}

const char* const framePaths[] = {"settings:x", "settings:y", "settings:w", "settings:h"};

// A graph's position file: loaded once, saved on every release.
struct PositionFile {
    bool load(const std::string& path) { return xml.loadFile(path); }
    bool save(const std::string& path) {
        const double frame[] = {11, 22, 333, 244};
        for (int i = 0; i < 4; ++i) xml.setValue(framePaths[i], frame[i]);
        return xml.saveFile(path);
    }
    ofxXmlSettings xml;
};

// The application panel's settings file: read afresh on every press.
struct PanelSettings {
    PanelSettings() {
        group.setName("settings");
        group.add(threshold.set("Threshold", 2.5f, 0.f, 10.f));
    }
    bool load(const std::string& path) {
        ofXml xml;
        if (!xml.load(path)) return false;
        ofDeserialize(xml, group);
        return true;
    }
    bool save(const std::string& path) {
        ofXml xml;
        xml.load(path);
        ofSerialize(xml, group);
        return xml.save(path);
    }
    ofParameter<float> threshold;
    ofParameterGroup group;
};

// Standard error is closed while a refused save logs its line on every iteration.
class QuietErrors {
public:
    QuietErrors() : saved(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietErrors() {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

private:
    int saved;
};

const struct {
    const char* name;
    Shape shape;
} shapes[] = {{"floor", Floor},
              {"largest_flat", LargestFlat},
              {"largest_deepest", LargestDeepest},
              {"packed_flat", PackedFlat},
              {"packed_deepest", PackedDeepest},
              {"many_attributes", ManyAttributes}};

// One load and one save of the file in this process, started afresh for it: the kernel's
// high-water mark of resident memory, set back to the current use once the file is written, is
// printed in KiB.
template <typename Reader>
int printPeakOfOneLoadAndSave(const SettingsLayout& layout, Shape shape) {
    TempFolder folder;
    const std::string path = folder.write("settings.xml", fileOfShape(layout, shape));
    std::ofstream("/proc/self/clear_refs") << "5";
    {
        QuietErrors quiet;
        Reader reader;
        reader.load(path);
        reader.save(path);
    }
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("%ld\n", std::stol(line.substr(6)));
            return 0;
        }
    }
    return 1;
}

// The peak resident memory, in MB, of this program run anew with --peak, so that what the
// benchmarks before kept does not count.
double peakMegabytesInAFreshProcess(const std::string& reader, const std::string& shape) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return -1;
    self[length] = '\0';
    FILE* out = popen(("'" + std::string(self) + "' --peak " + reader + " " + shape).c_str(), "r");
    if (!out) return -1;
    long kib = -1;
    if (std::fscanf(out, "%ld", &kib) != 1) kib = -1;
    pclose(out);
    return static_cast<double>(kib) / 1024.0;
}

template <typename Reader>
void BM_Load(benchmark::State& state, const SettingsLayout& layout, const std::string& reader,
             int shape) {
    TempFolder folder;
    const std::string file = fileOfShape(layout, shapes[shape].shape);
    const std::string path = folder.write("settings.xml", file);
    for (auto _ : state) {
        Reader loaded;
        if (!loaded.load(path)) {
            state.SkipWithError("the file did not load");
            break;
        }
    }
    state.counters["file_KiB"] = static_cast<double>(file.size()) / 1024.0;
    state.counters["peak_rss_MB"] = peakMegabytesInAFreshProcess(reader, shapes[shape].name);
}

template <typename Reader>
void BM_Save(benchmark::State& state, const SettingsLayout& layout, const std::string&, int shape) {
    TempFolder folder;
    const std::string path = folder.write("settings.xml", fileOfShape(layout, shapes[shape].shape));
    Reader reader;
    if (!reader.load(path)) {
        state.SkipWithError("the file did not load");
        return;
    }
    bool saved = false;
    {
        QuietErrors quiet;
        for (auto _ : state) saved = reader.save(path);
    }
    state.counters["saved"] = saved;
    state.counters["written_KiB"] = static_cast<double>(TempFolder::read(path).size()) / 1024.0;
}

template <typename Reader>
void BM_StopDuringLoad(benchmark::State& state, const SettingsLayout& layout, const std::string&,
                       int shape) {
    using Clock = std::chrono::steady_clock;
    TempFolder folder;
    const std::string path = folder.write("settings.xml", fileOfShape(layout, shapes[shape].shape));
    const Clock::time_point before = Clock::now();
    Reader().load(path);
    const auto loadTime = Clock::now() - before;
    std::mt19937 random(1);
    std::uniform_int_distribution<long long> moment(0, loadTime.count());
    double longest = 0;
    for (auto _ : state) {
        std::atomic<bool> started{false};
        Clock::time_point ended;
        std::thread loader([&] {
            started = true;
            Reader().load(path);
            ended = Clock::now();
        });
        while (!started) std::this_thread::yield();
        std::this_thread::sleep_for(Clock::duration(moment(random)));
        const Clock::time_point requested = Clock::now();
        ofRequestStop(SIGTERM);
        loader.join();
        ofRequestStop(0);
        const double waited =
            std::max(0.0, std::chrono::duration<double>(ended - requested).count());
        longest = std::max(longest, waited);
        state.SetIterationTime(waited);
    }
    state.counters["max_ms"] = longest * 1000;
}

template <typename Reader>
void registerReader(const std::string& reader, const SettingsLayout& layout) {
    for (int shape = 0; shape < static_cast<int>(std::size(shapes)); ++shape) {
        const std::string name = reader + "/" + shapes[shape].name;
        benchmark::RegisterBenchmark(("BM_Load/" + name).c_str(), BM_Load<Reader>, layout, reader,
                                     shape)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Save/" + name).c_str(), BM_Save<Reader>, layout, reader,
                                     shape)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StopDuringLoad/" + name).c_str(),
                                     BM_StopDuringLoad<Reader>, layout, reader, shape)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

int runPeak(const std::string& reader, const std::string& shapeName) {
    for (const auto& s : shapes) {
        if (shapeName != s.name) continue;
        if (reader == "position_file") {
            return printPeakOfOneLoadAndSave<PositionFile>(positionFileLayout(), s.shape);
        }
        return printPeakOfOneLoadAndSave<PanelSettings>(panelSettingsLayout(), s.shape);
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--peak") return runPeak(argv[2], argv[3]);
    registerReader<PositionFile>("position_file", positionFileLayout());
    registerReader<PanelSettings>("panel_settings", panelSettingsLayout());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
