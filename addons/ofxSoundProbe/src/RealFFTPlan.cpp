#include "RealFFTPlan.h"

#include <emmintrin.h>

#include <cmath>

#include "FFTRoutines.h"
#include "RealFFTSplit.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

void RealFFTPlan::prepare(int length) {
    *this = RealFFTPlan();
    if (!fft_routines::IsPowerOfTwo(length / 2)) {
        return;
    }
    n = length;
    half = length / 2;

    hannWeights.resize(n);
    for (int i = 0; i < n; ++i) {
        hannWeights[i] = 0.5 - 0.5 * std::cos(kTwoPi * i / (n - 1));
    }

    fft_routines::InitFFT();
    const int numBits = fft_routines::NumberOfBitsNeeded(half);
    bitReversed.resize(half);
    for (int i = 0; i < half; ++i) {
        bitReversed[i] = fft_routines::FastReverseBits(i, numBits);
    }

    prepareComplexStages();
    prepareSplitTwiddles();
}

// The same recurrence as the forward fft_routines::FFT; it restarts in every block, so one run
// per stage gives the twiddles of all its blocks.
void RealFFTPlan::prepareComplexStages() {
    stageCos.resize(half);
    stageSin.resize(half);
    for (int blockSize = 2; blockSize <= half; blockSize <<= 1) {
        const int blockEnd = blockSize / 2;
        const double delta = kTwoPi / blockSize;
        float ar2 = static_cast<float>(std::cos(-2 * delta));
        float ar1 = static_cast<float>(std::cos(-delta));
        float ai2 = static_cast<float>(std::sin(-2 * delta));
        float ai1 = static_cast<float>(std::sin(-delta));
        const float w = 2 * ar1;
        for (int m = 0; m < blockEnd; ++m) {
            const float ar0 = w * ar1 - ar2;
            ar2 = ar1;
            ar1 = ar0;
            const float ai0 = w * ai1 - ai2;
            ai2 = ai1;
            ai1 = ai0;
            stageCos[blockEnd - 1 + m] = ar0;
            stageSin[blockEnd - 1 + m] = ai0;
        }
    }
}

// The same twiddle walk as fft_routines::RealFFT's split loop.
void RealFFTPlan::prepareSplitTwiddles() {
    const float theta = static_cast<float>(kPi / half);
    const float wtemp = static_cast<float>(std::sin(0.5 * theta));
    const float wpr = static_cast<float>(-2.0 * wtemp * wtemp);
    const float wpi = std::sin(theta);
    float wr = 1.0f + wpr;
    float wi = wpi;
    splitCos.assign(half / 2, 0.0f);
    splitSin.assign(splitCos.size(), 0.0f);
    for (int i = 1; i < half / 2; ++i) {
        splitCos[i] = wr;
        splitSin[i] = wi;
        const float oldWr = wr;
        wr = wr * wpr - wi * wpi + wr;
        wi = wi * wpr + oldWr * wpi + wi;
    }
}

// Each pair of samples is windowed in double, as WindowFunc does, and lands at its bit-reversed
// place: the even sample as real part, the odd one as imaginary part.
void RealFFTPlan::windowAndTransform(const float* samples, float* re, float* im) {
    for (int m = 0; m < half; ++m) {
        const __m128 pair =
            _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(samples + 2 * m)));
        const __m128d weighted = _mm_mul_pd(_mm_cvtps_pd(pair), _mm_loadu_pd(&hannWeights[2 * m]));
        const __m128 rounded = _mm_cvtpd_ps(weighted);
        re[bitReversed[m]] = _mm_cvtss_f32(rounded);
        im[bitReversed[m]] = _mm_cvtss_f32(_mm_shuffle_ps(rounded, rounded, 1));
    }
    runComplexStages(re, im);
    splitHalves(re, im);
}

// The vector code below runs four butterflies at once with SSE: each lane rounds exactly as the
// scalar expression does (no fused operations, same operand order), so results keep their bits.
namespace {

struct ComplexLanes {
    __m128 re;
    __m128 im;
};

// lo, hi = lo + t, lo - t with t = (c + i s) * hi.
void butterfly(ComplexLanes& lo, ComplexLanes& hi, __m128 c, __m128 s) {
    const __m128 tr = _mm_sub_ps(_mm_mul_ps(c, hi.re), _mm_mul_ps(s, hi.im));
    const __m128 ti = _mm_add_ps(_mm_mul_ps(c, hi.im), _mm_mul_ps(s, hi.re));
    hi.re = _mm_sub_ps(lo.re, tr);
    hi.im = _mm_sub_ps(lo.im, ti);
    lo.re = _mm_add_ps(lo.re, tr);
    lo.im = _mm_add_ps(lo.im, ti);
}

__m128 reversed(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3)); }

}  // namespace

void RealFFTPlan::runComplexStages(float* re, float* im) const {
    if (half < 16) {
        runStagesScalar(re, im);
        return;
    }
    runFirstTwoStages(re, im);
    for (int blockEnd = 4; blockEnd < half; blockEnd <<= 1) {
        const float* twCos = &stageCos[blockEnd - 1];
        const float* twSin = &stageSin[blockEnd - 1];
        for (int i = 0; i < half; i += 2 * blockEnd) {
            for (int j = i, m = 0; m < blockEnd; j += 4, m += 4) {
                const int k = j + blockEnd;
                ComplexLanes lo{_mm_loadu_ps(re + j), _mm_loadu_ps(im + j)};
                ComplexLanes hi{_mm_loadu_ps(re + k), _mm_loadu_ps(im + k)};
                butterfly(lo, hi, _mm_loadu_ps(twCos + m), _mm_loadu_ps(twSin + m));
                _mm_storeu_ps(re + j, lo.re);
                _mm_storeu_ps(im + j, lo.im);
                _mm_storeu_ps(re + k, hi.re);
                _mm_storeu_ps(im + k, hi.im);
            }
        }
    }
}

// Stages with blocks of 2 and 4 points stay inside groups of four: four groups are loaded and
// transposed so that each lane carries one group.
void RealFFTPlan::runFirstTwoStages(float* re, float* im) const {
    const __m128 c1 = _mm_set1_ps(stageCos[0]);
    const __m128 s1 = _mm_set1_ps(stageSin[0]);
    const __m128 c2first = _mm_set1_ps(stageCos[1]);
    const __m128 s2first = _mm_set1_ps(stageSin[1]);
    const __m128 c2second = _mm_set1_ps(stageCos[2]);
    const __m128 s2second = _mm_set1_ps(stageSin[2]);
    for (int g = 0; g < half; g += 16) {
        ComplexLanes p[4];
        for (int r = 0; r < 4; ++r) {
            p[r] = {_mm_loadu_ps(re + g + 4 * r), _mm_loadu_ps(im + g + 4 * r)};
        }
        _MM_TRANSPOSE4_PS(p[0].re, p[1].re, p[2].re, p[3].re);
        _MM_TRANSPOSE4_PS(p[0].im, p[1].im, p[2].im, p[3].im);
        butterfly(p[0], p[1], c1, s1);
        butterfly(p[2], p[3], c1, s1);
        butterfly(p[0], p[2], c2first, s2first);
        butterfly(p[1], p[3], c2second, s2second);
        _MM_TRANSPOSE4_PS(p[0].re, p[1].re, p[2].re, p[3].re);
        _MM_TRANSPOSE4_PS(p[0].im, p[1].im, p[2].im, p[3].im);
        for (int r = 0; r < 4; ++r) {
            _mm_storeu_ps(re + g + 4 * r, p[r].re);
            _mm_storeu_ps(im + g + 4 * r, p[r].im);
        }
    }
}

void RealFFTPlan::runStagesScalar(float* re, float* im) const {
    for (int blockEnd = 1; blockEnd < half; blockEnd <<= 1) {
        const float* twCos = &stageCos[blockEnd - 1];
        const float* twSin = &stageSin[blockEnd - 1];
        for (int i = 0; i < half; i += 2 * blockEnd) {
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

// Pairs (i, half - i) for i = 1 .. half/2 - 1; four pairs at a time, the upper partners loaded
// and stored in reverse, the few left over one by one.
void RealFFTPlan::splitHalves(float* re, float* im) const {
    const __m128 plusHalf = _mm_set1_ps(0.5f);
    const __m128 minusHalf = _mm_set1_ps(-0.5f);
    const __m128 signBit = _mm_set1_ps(-0.0f);
    int i = 1;
    for (; i + 3 < half / 2; i += 4) {
        const int i3 = half - i - 3;
        const __m128 reI = _mm_loadu_ps(re + i);
        const __m128 imI = _mm_loadu_ps(im + i);
        const __m128 reI3 = reversed(_mm_loadu_ps(re + i3));
        const __m128 imI3 = reversed(_mm_loadu_ps(im + i3));
        const __m128 wr = _mm_loadu_ps(&splitCos[i]);
        const __m128 wi = _mm_loadu_ps(&splitSin[i]);

        const __m128 h1r = _mm_mul_ps(plusHalf, _mm_add_ps(reI, reI3));
        const __m128 h1i = _mm_mul_ps(plusHalf, _mm_sub_ps(imI, imI3));
        const __m128 h2r = _mm_mul_ps(plusHalf, _mm_add_ps(imI, imI3));
        const __m128 h2i = _mm_mul_ps(minusHalf, _mm_sub_ps(reI, reI3));
        const __m128 wrH2r = _mm_mul_ps(wr, h2r);
        const __m128 wiH2i = _mm_mul_ps(wi, h2i);
        const __m128 wrH2i = _mm_mul_ps(wr, h2i);
        const __m128 wiH2r = _mm_mul_ps(wi, h2r);

        _mm_storeu_ps(re + i, _mm_sub_ps(_mm_add_ps(h1r, wrH2r), wiH2i));
        _mm_storeu_ps(im + i, _mm_add_ps(_mm_add_ps(h1i, wrH2i), wiH2r));
        const __m128 upperRe = _mm_add_ps(_mm_sub_ps(h1r, wrH2r), wiH2i);
        // Negated by its sign bit, as the scalar -h1i is: 0 - h1i would turn -0 into +0.
        const __m128 upperIm = _mm_add_ps(_mm_add_ps(_mm_xor_ps(h1i, signBit), wrH2i), wiH2r);
        _mm_storeu_ps(re + i3, reversed(upperRe));
        _mm_storeu_ps(im + i3, reversed(upperIm));
    }
    for (; i < half / 2; ++i) {
        splitBinPair(re, im, i, half - i, splitCos[i], splitSin[i]);
    }
    const float dc = re[0];
    re[0] = dc + im[0];
    im[0] = dc - im[0];
}
