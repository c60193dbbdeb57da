#pragma once

#include <vector>

// The three passes of a prepared real FFT of n = 2 * half samples: window and reorder, the
// complex stages, the split. Each has a portable form; where SSE2 is available (and
// TAPSWIPE_PORTABLE_FFT does not ask for the portable form) a vector form runs instead, each of
// whose lanes rounds exactly as the portable expression does, so both give the same bits.
#if defined(__SSE2__) && !defined(TAPSWIPE_PORTABLE_FFT)
#define TAPSWIPE_FFT_SSE2 1
#else
#define TAPSWIPE_FFT_SSE2 0
#endif

// Everything of one transform length that does not depend on the samples.
struct RealFFTTables {
    int half = 0;
    std::vector<double> hannWeights;  // n entries
    std::vector<int> bitReversed;     // half entries
    // Stage twiddles, stage with blockEnd b at offset b - 1 (b = 1, 2, 4, ..., half / 2).
    std::vector<float> stageCos;
    std::vector<float> stageSin;
    // Split twiddles for i = 1 .. half/2 - 1, at index i.
    std::vector<float> splitCos;
    std::vector<float> splitSin;
};

namespace real_fft_portable {

// Windows each sample in double, as fft_routines::WindowFunc does, and puts the even one as real
// part and the odd one as imaginary part at the pair's bit-reversed place.
void windowPairs(const RealFFTTables& t, const float* samples, float* re, float* im);
void runStages(const RealFFTTables& t, float* re, float* im);
// Split pairs (i, half - i) from i = firstPair to half/2 - 1, then bin 0's DC and Nyquist.
void finishSplit(const RealFFTTables& t, int firstPair, float* re, float* im);

}  // namespace real_fft_portable

#if TAPSWIPE_FFT_SSE2
namespace real_fft_sse2 {

void windowPairs(const RealFFTTables& t, const float* samples, float* re, float* im);
// Needs half >= 16.
void runStages(const RealFFTTables& t, float* re, float* im);
// Splits pairs four at a time from i = 1; returns the first pair it left to the portable form.
int splitPairs(const RealFFTTables& t, float* re, float* im);

}  // namespace real_fft_sse2
#endif
