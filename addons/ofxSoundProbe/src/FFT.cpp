#include "FFT.h"

#include <algorithm>
#include <cmath>

FFT::~FFT() { delete[] power; }

void FFT::setup(int size, int rate) {
    bufferSize = size;
    sampleRate = rate;
    // A length the transform cannot take is reported by the routines at the first analysis;
    // until then the arrays are simply empty.
    delete[] power;
    power = new float[std::max(bufferSize, 0)];
    spectrum.assign(std::max(bufferSize / 2, 0), Spectrum{});

    // Everything the audio thread will need exists before the first block arrives.
    fft_routines::InitFFT();
    plan.prepare(bufferSize);
    realPart.assign(std::max(bufferSize, 0), 0.0f);
    imagPart.assign(realPart.size(), 0.0f);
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
// trigonometry; other lengths take the routines themselves, which end the process on a length
// they cannot transform.
void FFT::transform(const float* windowIn, int windowSize, float* re, float* im) {
    if (plan.size() > 0 && windowSize == plan.size()) {
        plan.windowAndTransform(windowIn, re, im);
        return;
    }
    std::vector<float> windowed(windowIn, windowIn + std::max(windowSize, 0));
    fft_routines::WindowFunc(3, windowSize, windowed.data());
    fft_routines::RealFFT(windowSize, windowed.data(), re, im);
}
