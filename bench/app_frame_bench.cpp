// CPU time of one whole frame of the application (update + draw) with three full 512-sample
// graphs, the pointer resting in one of them: through the recording renderer (our own code
// alone) and through the GL renderer in a hidden window (needs a display).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "GLTestWindow.h"
#include "ofApp.h"
#include "ofNullSoundBackend.h"
#include "ofRecordingRenderer.h"
#include "ofUtils.h"

namespace {

class FullApp {
public:
    FullApp() {
        ofSetDataPathRoot(TAPSWIPE_DATA_DIR "/");
        app.reset(new ofApp());
        app->setup();
        ofxStripChart* graphs[] = {&app->volumeGraph, &app->lowBandGraph, &app->highBandGraph};
        for (int g = 0; g < 3; g++) {
            graphs[g]->graphRect.set(20, 240 + 170 * g, 500, 160);
            for (int i = 0; i < 512; i++) {
                graphs[g]->add(1 + std::sin(0.05f * static_cast<float>(i + 40 * g)),
                               i % 50 == 0 ? 1 : 2);
            }
        }
        ofMouseState& mouse = ofGetMouseState();
        mouse.x = 300;
        mouse.y = 300;
        mouse.buttonsDown = 0;

        // A quiet frame: every graph takes its sample, no gesture runs.
        FFT& fft = app->soundProbe.fft;
        fft.avgPower = 0.5f;
        for (size_t i = 0; i < fft.spectrum.size(); i++) {
            fft.spectrum[i].freq = FFT::getFreqStep(44100, 512) * static_cast<float>(i);
            fft.spectrum[i].power = 1.0f / static_cast<float>(i + 1);
        }
    }

    void frame() {
        app->update();
        app->draw();
    }

private:
    // A stream that delivers nothing: the analysis stays what the constructor puts in.
    ofScopedNullSound audio;
    std::unique_ptr<ofApp> app;
};

void BM_FrameRecording(benchmark::State& state) {
    ofRecordingRenderer recorder;
    ofSetCurrentRenderer(&recorder);
    {
        FullApp app;
        for (auto _ : state) {
            app.frame();
            state.PauseTiming();
            recorder.commands.clear();
            state.ResumeTiming();
        }
    }
    ofSetCurrentRenderer(nullptr);
}
BENCHMARK(BM_FrameRecording)->Unit(benchmark::kMicrosecond);

void BM_FrameGL(benchmark::State& state) {
    GLTestWindow window(1024, 768);
    if (!window.isOpen()) {
        state.SkipWithError("no GL window (is DISPLAY set?)");
        return;
    }
    FullApp app;
    for (auto _ : state) {
        state.PauseTiming();
        window.startFrame();
        state.ResumeTiming();
        app.frame();
    }
}
BENCHMARK(BM_FrameGL)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
