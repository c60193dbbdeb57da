#pragma once

#include <vector>

// The Hann window and real FFT of one fixed length, with everything that does not depend on the
// samples worked out once: the window weights, the bit-reversal order, the twiddles that the
// routines' recurrences produce. The result is bit for bit that of
// fft_routines::WindowFunc(3, ...) followed by fft_routines::RealFFT, only without their
// per-call allocations and trigonometry.
class RealFFTPlan {
public:
    // Length 0 (or any n whose half is not a power of two) gives an empty plan.
    void prepare(int n);
    int size() const { return n; }

    // Windows n samples and transforms them; re and im receive entries 0 .. n/2 - 1, packed as
    // fft_routines::RealFFT packs them.
    void windowAndTransform(const float* samples, float* re, float* im);

private:
    void prepareComplexStages();
    void prepareSplitTwiddles();
    void runComplexStages(float* re, float* im) const;
    void runFirstTwoStages(float* re, float* im) const;
    void runStagesScalar(float* re, float* im) const;
    void splitHalves(float* re, float* im) const;

    int n = 0;
    int half = 0;
    std::vector<double> hannWeights;
    std::vector<int> bitReversed;
    // Stage twiddles, stage with blockEnd b at offset b - 1 (b = 1, 2, 4, ..., half / 2).
    std::vector<float> stageCos;
    std::vector<float> stageSin;
    // Split twiddles for i = 1 .. half/2 - 1, at index i.
    std::vector<float> splitCos;
    std::vector<float> splitSin;
};
