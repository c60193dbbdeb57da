#pragma once

#include <vector>

#include "FFTRoutines.h"
#include "RealFFTPlan.h"

// One bin of an analysis.
struct Spectrum {
    float power = 0;  // re^2 + im^2 of the bin, not normalised
    float db = 0;     // 10 * log10(power); minus infinity for a power of 0
    float freq = 0;   // sampleRate / bufferSize * bin index, in Hz
};

// Power spectrum of one block of bufferSize samples: Hann window, real FFT, bufferSize / 2 bins.
// Bin 0 carries DC^2 + Nyquist^2, since the real FFT packs both there. An object has no lock:
// one thread at a time may run update or read the results.
class FFT {
public:
    FFT() = default;
    ~FFT();
    FFT(const FFT&) = delete;
    FFT& operator=(const FFT&) = delete;

    // Stores both values, allocates the power array and makes spectrum bufferSize / 2 zero
    // records. Call once before update.
    void setup(int bufferSize, int sampleRate);

    // Analyses samples[0 .. bufferSize - 1] into power, spectrum and avgPower.
    void update(const float* samples);

    // Analyses data[start .. start + windowSize - 1] (windowSize even with a power-of-two half):
    // writes half bin powers into powers and into the first half records of spectrum, then their
    // mean into mean.
    void powerSpectrum(int start, int half, const float* data, int windowSize, float* powers,
                       float& mean);

    // sampleRate / length in single precision.
    static float getFreqStep(int sampleRate, int length);

    int bufferSize = 0;
    int sampleRate = 0;
    float* power = nullptr;  // bufferSize entries; the first bufferSize / 2 hold the bin powers
    float avgPower = 0;
    std::vector<Spectrum> spectrum;

private:
    void transform(const float* windowIn, int windowSize, float* re, float* im);

    RealFFTPlan plan;
    std::vector<float> realPart;
    std::vector<float> imagPart;
};
