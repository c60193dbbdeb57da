// One whole analysis of a 512-sample block: Hann window, real FFT, 256 bin powers, 256 dB values
// and the mean power, by the analyser and by FFTW (float, real to complex, planned once).

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <vector>

#include "FFT.h"
#include "Noise.h"

namespace {

constexpr int kN = 512;

// Seed 1, so every run times the same block.
std::vector<float> noiseBlock() { return uniformNoise(kN, 1); }

void BM_AnalyserUpdate(benchmark::State& state) {
    FFT fft;
    fft.setup(kN, 44100);
    const std::vector<float> block = noiseBlock();
    for (auto _ : state) {
        fft.update(block.data());
        // Keeps the result live so that the analysis is not optimised away.
        benchmark::DoNotOptimize(fft.avgPower);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnalyserUpdate);

// The routines called step by step, allocating and computing their cosines every time.
void BM_RoutinesStepByStep(benchmark::State& state) {
    const std::vector<float> block = noiseBlock();
    std::vector<float> windowed(kN), re(kN), im(kN), powers(kN / 2), db(kN / 2);
    for (auto _ : state) {
        // Refilled every iteration, since WindowFunc is handed this buffer and each pass must
        // start from the raw block.
        windowed = block;
        fft_routines::WindowFunc(3, kN, windowed.data());
        fft_routines::RealFFT(kN, windowed.data(), re.data(), im.data());
        float total = 0;
        for (int i = 0; i < kN / 2; ++i) {
            powers[i] = re[i] * re[i] + im[i] * im[i];
            db[i] = 10.0f * std::log10(powers[i]);
            total = powers[i] + total;
        }
        // kN / 2 is the integer 256, so the mean is taken over the 256 bins.
        float mean = total / (kN / 2);
        benchmark::DoNotOptimize(mean);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RoutinesStepByStep);

void BM_FftwBaseline(benchmark::State& state) {
    float* in = fftwf_alloc_real(kN);
    fftwf_complex* out = fftwf_alloc_complex(kN / 2 + 1);
    // Planned once, outside the timed loop. FFTW_MEASURE may overwrite in while it plans, which
    // does no harm because in is filled on every iteration.
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(kN, in, out, FFTW_MEASURE);

    std::vector<float> window(kN);
    for (int i = 0; i < kN; ++i) {
        // A symmetric Hann window over kN - 1, so its first and last coefficients are 0.
        window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * M_PI * i / (kN - 1)));
    }
    const std::vector<float> block = noiseBlock();
    std::vector<Spectrum> spectrum(kN / 2);
    std::vector<float> powers(kN);

    for (auto _ : state) {
        for (int i = 0; i < kN; ++i) {
            in[i] = block[i] * window[i];
        }
        fftwf_execute(plan);
        float total = 0;
        // Only bins 0 to 255 of the 257 that out holds, to match the analyser's 256.
        for (int k = 0; k < kN / 2; ++k) {
            const float p = out[k][0] * out[k][0] + out[k][1] * out[k][1];
            powers[k] = p;
            total += p;
            spectrum[k].power = p;
            spectrum[k].db = 10.0f * std::log10(p);
        }
        float mean = total / (kN / 2);
        benchmark::DoNotOptimize(mean);
        benchmark::ClobberMemory();
    }

    // Released after timing: the plan first, then the arrays it refers to.
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
}
BENCHMARK(BM_FftwBaseline);

}  // namespace

BENCHMARK_MAIN();
