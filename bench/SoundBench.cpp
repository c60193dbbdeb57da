// The sound probe's per-buffer work on the audio thread (copy, analysis, publish) and the
// hand-over of one analysis to the main thread; both against a buffer period of 512 / 44100 s
// = 11.6 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "AnalysisHandOver.h"
#include "ofSoundBackend.h"
#include "ofxSoundProbe.h"

namespace {

// A service that opens but delivers nothing: the benchmark calls audioIn itself.
class SilentBackend : public ofSoundBackend {
public:
    std::vector<ofSoundDevice> listDevices(ofSoundDevice::Api, std::vector<std::string>&) override {
        return {};
    }
    bool open(const ofSoundStreamRequest&, InputCallback, std::string&) override { return true; }
    bool start(std::string&) override { return true; }
    void stop() override {}
    void close() override {}
    int getSampleRate() const override { return 44100; }
};

std::vector<float> noise(std::size_t n) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    std::vector<float> samples(n);
    for (float& x : samples) {
        x = unit(rng);
    }
    return samples;
}

void BM_ProbeAudioIn(benchmark::State& state) {
    ofSetSoundBackendFactory([] { return std::make_unique<SilentBackend>(); });
    ofxSoundProbe probe;
    probe.setup(512);
    const std::vector<float> samples = noise(512);
    ofSoundBuffer buffer;
    buffer.copyFrom(samples.data(), samples.size(), 1, 44100);
    for (auto _ : state) {
        probe.audioIn(buffer);
        benchmark::ClobberMemory();
    }
    ofSetSoundBackendFactory(nullptr);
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
