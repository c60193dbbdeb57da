// One graph as the application keeps it in a loud run: black, 512 samples of a sine, every one
// marked, the pointer resting inside the frame or outside it.
// - BM_DrawRecording: draw() through the recording renderer, the drawing pipeline alone.
// - BM_DrawGL: clear, draw(), swap and glFinish in a shown window (needs a display), side by
//   side with the same frame's primitives drawn from vertex arrays (the floor); the counters
//   give process CPU and wall milliseconds per frame for both and the ratios.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "frame_cost.h"
#include "ofEvents.h"
#include "ofRecordingRenderer.h"
#include "ofUtils.h"
#include "ofxStripChart.h"

namespace {

const int kSamples = 512;

enum Pointer { Outside, Inside };

void setUpLoudGraph(ofxStripChart& graph, Pointer pointer) {
    ofSetDataPathRoot(TAPSWIPE_DATA_DIR "/");
    graph.setup(100, 80, 560, 250);
    graph.setColor(ofColor::black);
    graph.setBufSize(kSamples);
    for (int i = 0; i < kSamples; ++i) graph.add(std::sin(static_cast<float>(i) * 0.05f), 1);
    ofMouseState& mouse = ofGetMouseState();
    mouse.x = pointer == Inside ? 380 : 750;
    mouse.y = pointer == Inside ? 170 : 370;
    mouse.buttonsDown = 0;
}

void BM_DrawRecording(benchmark::State& state) {
    ofRecordingRenderer recorder;
    ofSetCurrentRenderer(&recorder);
    auto graph = std::make_unique<ofxStripChart>();
    setUpLoudGraph(*graph, static_cast<Pointer>(state.range(0)));
    for (auto _ : state) {
        graph->draw();
        state.PauseTiming();
        recorder.commands.clear();
        state.ResumeTiming();
    }
    ofSetCurrentRenderer(nullptr);
}
BENCHMARK(BM_DrawRecording)
    ->ArgName("pointer_inside")
    ->Arg(Outside)
    ->Arg(Inside)
    ->Unit(benchmark::kMicrosecond);

void BM_DrawGL(benchmark::State& state) {
    BenchWindow window(800, 400);
    if (!window.isOpen()) {
        state.SkipWithError("no GL window (is DISPLAY set?)");
        return;
    }
    auto graph = std::make_unique<ofxStripChart>();
    setUpLoudGraph(*graph, static_cast<Pointer>(state.range(0)));

    compareFramesWithFloor(state, window, {}, [&] { graph->draw(); });
}
BENCHMARK(BM_DrawGL)
    ->ArgName("pointer_inside")
    ->Arg(Outside)
    ->Arg(Inside)
    ->UseManualTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
