/*
 * Builds the tables for one real FFT length and runs its three passes on them, using the vector
 * kernels where SSE2 is enabled and the scalar ones otherwise. prepare must run before
 * windowAndTransform. It fills the window weights, the bit-reversed positions and both twiddle
 * sets from the same recurrences fft_routines uses, so results keep their bits.
 */
#include "RealFFTPlan.h"

#include <cmath>

#include "FFTRoutines.h"
#include "TwiddleRecurrence.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// Below this the vector stages have no group of four blocks to work on.
constexpr int kSmallestVectorHalf = 16;
}  // namespace

void RealFFTPlan::prepare(int length) {
    *this = RealFFTPlan();
    if (!fft_routines::IsPowerOfTwo(length / 2)) {
        return;
    }
    n = length;
    const int half = length / 2;
    tables.half = half;

    tables.hannWeights.resize(n);
    for (int i = 0; i < n; ++i) {
        tables.hannWeights[i] = 0.5 - 0.5 * std::cos(kTwoPi * i / (n - 1));
    }

    fft_routines::InitFFT();
    const int numBits = fft_routines::NumberOfBitsNeeded(half);
    tables.bitReversed.resize(half);
    for (int i = 0; i < half; ++i) {
        tables.bitReversed[i] = fft_routines::FastReverseBits(i, numBits);
    }

    prepareComplexStages();
    prepareSplitTwiddles();
}

// The same recurrence as the forward fft_routines::FFT; it restarts in every block, so one run
// per stage gives the twiddles of all its blocks.
void RealFFTPlan::prepareComplexStages() {
    const int half = tables.half;
    tables.stageCos.resize(half);
    tables.stageSin.resize(half);
    for (int blockSize = 2; blockSize <= half; blockSize <<= 1) {
        const int blockEnd = blockSize / 2;
        TwiddleRecurrence twiddle(kTwoPi / blockSize);
        for (int m = 0; m < blockEnd; ++m) {
            // The stage with blockEnd b fills offsets b - 1 .. 2b - 2: for half = 8 these are 0,
            // then 1-2, then 3-6, so half - 1 of the half entries are used.
            twiddle.next(tables.stageCos[blockEnd - 1 + m], tables.stageSin[blockEnd - 1 + m]);
        }
    }
}

// The same twiddle walk as fft_routines::RealFFT's split loop.
void RealFFTPlan::prepareSplitTwiddles() {
    const int half = tables.half;
    const float theta = static_cast<float>(kPi / half);
    const float wtemp = static_cast<float>(std::sin(0.5 * theta));
    const float wpr = static_cast<float>(-2.0 * wtemp * wtemp);
    const float wpi = std::sin(theta);
    float wr = 1.0f + wpr;
    float wi = wpi;
    tables.splitCos.assign(half / 2, 0.0f);
    tables.splitSin.assign(tables.splitCos.size(), 0.0f);
    for (int i = 1; i < half / 2; ++i) {
        tables.splitCos[i] = wr;
        tables.splitSin[i] = wi;
        const float oldWr = wr;
        wr = wr * wpr - wi * wpi + wr;
        wi = wi * wpr + oldWr * wpi + wi;
    }
}

void RealFFTPlan::windowAndTransform(const float* samples, float* re, float* im) const {
#if TAPSWIPE_FFT_SSE2
    real_fft_sse2::windowPairs(tables, samples, re, im);
    // The vector stages work on 16 points per group, so halves of 4 and 8 run the scalar stages.
    if (tables.half < kSmallestVectorHalf) {
        real_fft_portable::runStages(tables, re, im);
    } else {
        real_fft_sse2::runStages(tables, re, im);
    }
    // For half = 16 the vector split covers pairs 1..4 and returns 5, leaving pairs 5..7 and bin 0
    // to finishSplit.
    const int firstPairLeft = real_fft_sse2::splitPairs(tables, re, im);
#else
    real_fft_portable::windowPairs(tables, samples, re, im);
    real_fft_portable::runStages(tables, re, im);
    const int firstPairLeft = 1;
#endif
    real_fft_portable::finishSplit(tables, firstPairLeft, re, im);
}
