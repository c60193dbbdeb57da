// The sound probe's per-buffer work on the audio thread (copy, analysis, publish) and the
// hand-over of one analysis to the main thread; both against a buffer period of 512 / 44100 s
// = 11.6 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AnalysisHandOver.h"
#include "Noise.h"
#include "ofNullSoundBackend.h"
#include "ofxSoundProbe.h"

namespace {

std::vector<float> noise(std::size_t n) { return uniformNoise(n, 3); }

void BM_ProbeAudioIn(benchmark::State& state) {
    // A stream that delivers nothing: the benchmark calls audioIn itself.
    ofScopedNullSound silence;
    ofxSoundProbe probe;
    probe.setup(512);
    const std::vector<float> samples = noise(512);
    ofSoundBuffer buffer;
    buffer.copyFrom(samples.data(), samples.size(), 1, 44100);
    for (auto _ : state) {
        probe.audioIn(buffer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProbeAudioIn);

void BM_HandOverPublishAndTake(benchmark::State& state) {
    FFT analyser;
    analyser.setup(512, 44100);
    const std::vector<float> samples = noise(512);
    analyser.update(samples.data());
    FFT visible;
    visible.setup(512, 44100);
    AnalysisHandOver handOver;
    handOver.prepare(256);
    for (auto _ : state) {
        handOver.publish(analyser);
        benchmark::DoNotOptimize(handOver.takeInto(visible));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HandOverPublishAndTake);

void BM_HandOverNothingNew(benchmark::State& state) {
    FFT visible;
    visible.setup(512, 44100);
    AnalysisHandOver handOver;
    handOver.prepare(256);
    for (auto _ : state) {
        benchmark::DoNotOptimize(handOver.takeInto(visible));
    }
}
BENCHMARK(BM_HandOverNothingNew);

}  // namespace
