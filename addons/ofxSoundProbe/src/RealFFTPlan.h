#pragma once

#include "RealFFTKernels.h"

// The Hann window and real FFT of one fixed length, with everything that does not depend on the
// samples worked out once: the window weights, the bit-reversal order, the twiddles that the
// routines' recurrences produce. The result is bit for bit that of
// fft_routines::WindowFunc(3, ...) followed by fft_routines::RealFFT, only without their
// per-call allocations and trigonometry.
class RealFFTPlan {
public:
    // Length 0 (or any n whose half is not a power of two) gives an empty plan, of size 0.
    void prepare(int n);
    int size() const { return n; }

    // Windows n samples (any start: no alignment is assumed) and transforms them; re and im
    // receive entries 0 .. n/2 - 1, packed as fft_routines::RealFFT packs them.
    void windowAndTransform(const float* samples, float* re, float* im) const;

private:
    void prepareComplexStages();
    void prepareSplitTwiddles();

    int n = 0;
    RealFFTTables tables;
};
