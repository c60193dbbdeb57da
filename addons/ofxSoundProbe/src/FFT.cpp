#include "FFT.h"

#include <cmath>

FFT::~FFT() { delete[] power; }

void FFT::setup(int size, int rate) {
    bufferSize = size;
    sampleRate = rate;
    delete[] power;
    power = new float[bufferSize];
    spectrum.assign(bufferSize / 2, Spectrum{});

    // Everything the audio thread will need exists before the first block arrives.
    fft_routines::InitFFT();
    plan.prepare(bufferSize);
    realPart.assign(bufferSize, 0.0f);
    imagPart.assign(bufferSize, 0.0f);
}

void FFT::update(const float* samples) {
    powerSpectrum(0, bufferSize / 2, samples, bufferSize, power, avgPower);
}

void FFT::powerSpectrum(int start, int half, const float* data, int windowSize, float* powers,
                        float& mean) {
    if (static_cast<int>(realPart.size()) < windowSize) {
        realPart.resize(windowSize);
        imagPart.resize(windowSize);
    }
    float* re = realPart.data();
    float* im = imagPart.data();
    transform(data + start, windowSize, re, im);

    const float freqStep = getFreqStep(sampleRate, bufferSize);
    float total = 0;
    for (int i = 0; i < half; ++i) {
        const float p = re[i] * re[i] + im[i] * im[i];
        powers[i] = p;
        total = p + total;
        spectrum[i].power = p;
        spectrum[i].db = 10.0f * std::log10(p);
        spectrum[i].freq = freqStep * static_cast<float>(i);
    }
    mean = total / static_cast<float>(half);
}

float FFT::getFreqStep(int rate, int length) {
    return static_cast<float>(rate) / static_cast<float>(length);
}

// The prepared plan gives the same bits as the routines, without their allocations and
// trigonometry; other lengths take the routines themselves.
void FFT::transform(const float* windowIn, int windowSize, float* re, float* im) {
    if (windowSize == plan.size()) {
        plan.windowAndTransform(windowIn, re, im);
        return;
    }
    std::vector<float> windowed(windowIn, windowIn + windowSize);
    fft_routines::WindowFunc(3, windowSize, windowed.data());
    fft_routines::RealFFT(windowSize, windowed.data(), re, im);
}
