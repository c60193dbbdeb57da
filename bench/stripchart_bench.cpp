// CPU time of one draw() of a hovered graph holding 512 samples: through the recording renderer
// (the drawing pipeline alone) and through the GL renderer in a hidden window (needs a display).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "GLTestWindow.h"
#include "ofEvents.h"
#include "ofRecordingRenderer.h"
#include "ofUtils.h"
#include "ofxStripChart.h"

namespace {

const int kSamples = 512;

// A graph as the application keeps it: black, 512 samples of a sine, every 64th one marked,
// with the pointer resting inside the frame.
void setUpHoveredGraph(ofxStripChart& graph) {
    ofSetDataPathRoot(TAPSWIPE_DATA_DIR "/");
    graph.setup(100, 80, 560, 250);
    graph.setColor(ofColor::black);
    graph.setBufSize(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        graph.add(std::sin(static_cast<float>(i) * 0.05f), i % 64 == 0 ? 1 : 2);
    }
    ofMouseState& mouse = ofGetMouseState();
    mouse.x = 380;
    mouse.y = 170;
    mouse.buttonsDown = 0;
}

void BM_DrawHoveredRecording(benchmark::State& state) {
    ofRecordingRenderer recorder;
    ofSetCurrentRenderer(&recorder);
    auto graph = std::make_unique<ofxStripChart>();
    setUpHoveredGraph(*graph);
    for (auto _ : state) {
        graph->draw();
        state.PauseTiming();
        recorder.commands.clear();
        state.ResumeTiming();
    }
    ofSetCurrentRenderer(nullptr);
}
BENCHMARK(BM_DrawHoveredRecording)->Unit(benchmark::kMicrosecond);

void BM_DrawHoveredGL(benchmark::State& state) {
    GLTestWindow window(800, 400);
    if (!window.isOpen()) {
        state.SkipWithError("no GL window (is DISPLAY set?)");
        return;
    }
    auto graph = std::make_unique<ofxStripChart>();
    setUpHoveredGraph(*graph);
    for (auto _ : state) {
        state.PauseTiming();
        window.startFrame();
        state.ResumeTiming();
        graph->draw();
    }
}
BENCHMARK(BM_DrawHoveredGL)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
