/*
 * Scalar forms of the prepared real FFT's three passes, run in the order windowPairs, runStages,
 * finishSplit. They read every weight, position and twiddle from RealFFTTables, so no trigonometry
 * or recurrence runs per call.
 */
#include "RealFFTKernels.h"
#include "RealFFTSplit.h"

namespace real_fft_portable {

void windowPairs(const RealFFTTables& t, const float* samples, float* re, float* im) {
    const double* weights = t.hannWeights.data();
    for (int m = 0; m < t.half; ++m) {
        // Pair m lands at its bit-reversed place, doing in one pass the even/odd packing and
        // reordering that RealFFT and FFT do in two.
        const int place = t.bitReversed[m];
        re[place] = static_cast<float>(samples[2 * m] * weights[2 * m]);
        im[place] = static_cast<float>(samples[2 * m + 1] * weights[2 * m + 1]);
    }
}

void runStages(const RealFFTTables& t, float* re, float* im) {
    for (int blockEnd = 1; blockEnd < t.half; blockEnd <<= 1) {
        const float* twCos = &t.stageCos[blockEnd - 1];
        const float* twSin = &t.stageSin[blockEnd - 1];
        for (int i = 0; i < t.half; i += 2 * blockEnd) {
            for (int j = i, m = 0; m < blockEnd; ++j, ++m) {
                const int k = j + blockEnd;
                const float tr = twCos[m] * re[k] - twSin[m] * im[k];
                const float ti = twCos[m] * im[k] + twSin[m] * re[k];
                re[k] = re[j] - tr;
                im[k] = im[j] - ti;
                re[j] = re[j] + tr;
                im[j] = im[j] + ti;
            }
        }
    }
}

void finishSplit(const RealFFTTables& t, int firstPair, float* re, float* im) {
    for (int i = firstPair; i < t.half / 2; ++i) {
        splitBinPair(re, im, i, t.half - i, t.splitCos[i], t.splitSin[i]);
    }
    // Bin 0 is combined after the pairs, as in RealFFT: DC = re + im into re[0], Nyquist = re - im
    // into im[0].
    const float dc = re[0];
    re[0] = dc + im[0];
    im[0] = dc - im[0];
}

}  // namespace real_fft_portable
