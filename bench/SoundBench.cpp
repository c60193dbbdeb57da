// The sound probe's per-buffer work on the audio thread (copy, analysis, publish) and the
// hand-over of one analysis to the main thread; both against a buffer period of 512 / 44100 s
// = 11.6 ms. Then the stream's own work on the audio thread: one interface buffer of a given
// period gathered into 512-frame buffers for the listener, beside a plain copy of the same
// frames as the floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "AnalysisHandOver.h"
#include "Noise.h"
#include "ofNullSoundBackend.h"
#include "ofSoundBackend.h"
#include "ofSoundStream.h"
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

// A backend that only keeps the stream's input callback, for the benchmark to call as the
// interface's audio thread would.
class CallbackKeeper : public ofSoundBackend {
public:
    explicit CallbackKeeper(InputCallback& kept) : kept(kept) {}
    std::vector<ofSoundDevice> listDevices(ofSoundDevice::Api, std::vector<std::string>&) override {
        return {};
    }
    bool open(const ofSoundStreamRequest&, InputCallback onInput, std::string&) override {
        kept = std::move(onInput);
        return true;
    }
    bool start(std::string&) override { return true; }
    void stop() override {}
    void close() override {}
    int getSampleRate() const override { return 44100; }

private:
    InputCallback& kept;
};

struct BlockCounter {
    void audioIn(ofSoundBuffer& buffer) { samples += buffer.getNumFrames(); }
    std::size_t samples = 0;
};

// One interface buffer of `period` frames through the stream to a listener of 512-frame buffers.
void BM_StreamGathersPeriod(benchmark::State& state) {
    const auto period = static_cast<std::size_t>(state.range(0));
    ofSoundBackend::InputCallback deliver;
    ofSetSoundBackendFactory([&deliver] { return std::make_unique<CallbackKeeper>(deliver); });
    BlockCounter counter;
    ofSoundStreamSettings settings;
    settings.setInListener(&counter);
    settings.numInputChannels = 1;
    settings.bufferSize = 512;
    ofSoundStream stream;
    stream.setup(settings);
    const std::vector<float> samples = noise(period);
    for (auto _ : state) {
        deliver(samples.data(), period, 1, false);
        benchmark::ClobberMemory();
    }
    stream.close();
    ofSetSoundBackendFactory(nullptr);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(period));
    benchmark::DoNotOptimize(counter.samples);
}
BENCHMARK(BM_StreamGathersPeriod)->Arg(64)->Arg(256)->Arg(512)->Arg(1024)->Arg(4096);

// The floor: the same frames copied once into a buffer of their own.
void BM_CopyPeriodFloor(benchmark::State& state) {
    const auto period = static_cast<std::size_t>(state.range(0));
    const std::vector<float> samples = noise(period);
    std::vector<float> copy(period);
    for (auto _ : state) {
        std::memcpy(copy.data(), samples.data(), period * sizeof(float));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(period));
}
BENCHMARK(BM_CopyPeriodFloor)->Arg(64)->Arg(256)->Arg(512)->Arg(1024)->Arg(4096);

}  // namespace
