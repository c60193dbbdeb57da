#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "FFT.h"
#include "ofSoundBuffer.h"

// Blocks and reference analyses shared by the probe tests.
inline std::vector<float> toneBlock(int frames, int bin, float amplitude = 1.0f) {
    std::vector<float> block(frames);
    for (int m = 0; m < frames; ++m) {
        block[m] = amplitude * static_cast<float>(std::sin(6.283185307179586 * bin * m / 512));
    }
    return block;
}

inline std::vector<float> constantBlock(int frames, float value) {
    return std::vector<float>(frames, value);
}

inline ofSoundBuffer monoBuffer(const std::vector<float>& samples, unsigned rate = 44100) {
    ofSoundBuffer buffer;
    buffer.copyFrom(samples.data(), samples.size(), 1, rate);
    return buffer;
}

// What an analyser set up like the probe's makes of the first 512 samples.
struct ReferenceAnalysis {
    float avgPower = 0;
    std::vector<Spectrum> spectrum;
    std::vector<float> binPowers;  // the analyser's power array, its bins only
};

inline ReferenceAnalysis analyse(const std::vector<float>& samples, int rate = 44100) {
    FFT fft;
    fft.setup(512, rate);
    fft.update(samples.data());
    return {fft.avgPower, fft.spectrum, std::vector<float>(fft.power, fft.power + 256)};
}

// The whole visible analysis: average power, every record of the table, and the bin powers of
// the power array.
inline bool sameAnalysis(const FFT& fft, const ReferenceAnalysis& expected) {
    if (fft.avgPower != expected.avgPower || fft.spectrum.size() != expected.spectrum.size() ||
        fft.power == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < expected.spectrum.size(); ++i) {
        const Spectrum& a = fft.spectrum[i];
        const Spectrum& b = expected.spectrum[i];
        const bool sameDb = a.db == b.db || (std::isinf(a.db) && std::isinf(b.db));
        if (a.power != b.power || !sameDb || a.freq != b.freq ||
            fft.power[i] != expected.binPowers[i]) {
            return false;
        }
    }
    return true;
}

// The bin of the largest power, the first of equals.
inline int loudestBin(const FFT& fft) {
    const auto loudest =
        std::max_element(fft.spectrum.begin(), fft.spectrum.end(),
                         [](const Spectrum& a, const Spectrum& b) { return a.power < b.power; });
    return static_cast<int>(loudest - fft.spectrum.begin());
}
