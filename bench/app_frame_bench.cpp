// Whole frames of the application in the state of a loud run: three full 512-sample graphs,
// every volume sample marked, the pointer over a graph or away from all of them.
// - BM_FrameRecording: update + draw through the recording renderer, our own code alone.
// - BM_FrameGL: update, clear, draw, swap and glFinish in a shown window (needs a display),
//   side by side with the same frame's primitives drawn from vertex arrays (the floor); the
//   counters give process CPU and wall milliseconds per frame for both and the ratios.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "frame_cost.h"
#include "ofApp.h"
#include "ofEvents.h"
#include "ofNullSoundBackend.h"
#include "ofRecordingRenderer.h"
#include "ofUtils.h"

namespace {

enum Pointer { AwayFromGraphs, OverAGraph };

class LoudApp {
public:
    explicit LoudApp(Pointer pointer) {
        ofSetDataPathRoot(TAPSWIPE_DATA_DIR "/");
        app.reset(new ofApp());
        app->setup();
        ofxStripChart* graphs[] = {&app->volumeGraph, &app->lowBandGraph, &app->highBandGraph};
        for (int g = 0; g < 3; g++) {
            graphs[g]->graphRect.set(20, 240 + 170 * g, 500, 160);
            for (int i = 0; i < 512; i++) {
                graphs[g]->add(1 + std::sin(0.05f * static_cast<float>(i + 40 * g)),
                               g == 0 ? 1 : 2);
            }
        }
        ofMouseState& mouse = ofGetMouseState();
        mouse.x = pointer == OverAGraph ? 300 : 900;
        mouse.y = pointer == OverAGraph ? 300 : 100;
        mouse.buttonsDown = 0;

        // In the middle of a gesture: every frame's volume lies above the threshold, so each
        // frame marks its volume sample and feeds both band graphs.
        app->threshold = 0.25f;
        app->bGestureActive = true;
        FFT& fft = app->soundProbe.fft;
        fft.avgPower = 0.5f;
        for (size_t i = 0; i < fft.spectrum.size(); i++) {
            fft.spectrum[i].freq = FFT::getFreqStep(44100, 512) * static_cast<float>(i);
            fft.spectrum[i].power = 1.0f / static_cast<float>(i + 1);
        }
    }

    void update() { app->update(); }
    void draw() { app->draw(); }

private:
    // A stream that delivers nothing: the analysis stays what the constructor puts in.
    ofScopedNullSound audio;
    std::unique_ptr<ofApp> app;
};

void BM_FrameRecording(benchmark::State& state) {
    ofRecordingRenderer recorder;
    ofSetCurrentRenderer(&recorder);
    {
        LoudApp app(static_cast<Pointer>(state.range(0)));
        for (auto _ : state) {
            app.update();
            app.draw();
            state.PauseTiming();
            recorder.commands.clear();
            state.ResumeTiming();
        }
    }
    ofSetCurrentRenderer(nullptr);
}
BENCHMARK(BM_FrameRecording)
    ->ArgName("over_graph")
    ->Arg(AwayFromGraphs)
    ->Arg(OverAGraph)
    ->Unit(benchmark::kMicrosecond);

void BM_FrameGL(benchmark::State& state) {
    BenchWindow window(1024, 768);
    if (!window.isOpen()) {
        state.SkipWithError("no GL window (is DISPLAY set?)");
        return;
    }
    LoudApp app(static_cast<Pointer>(state.range(0)));

    compareFramesWithFloor(
        state, window, [&] { app.update(); }, [&] { app.draw(); });
}
BENCHMARK(BM_FrameGL)
    ->ArgName("over_graph")
    ->Arg(AwayFromGraphs)
    ->Arg(OverAGraph)
    ->UseManualTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
