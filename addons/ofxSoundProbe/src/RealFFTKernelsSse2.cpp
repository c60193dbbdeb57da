#include "RealFFTKernels.h"

#if TAPSWIPE_FFT_SSE2

#include <emmintrin.h>

#include <cstring>

// Four butterflies or four split pairs at once: each lane rounds exactly as the portable
// expression does (no fused operations, same operand order), so results keep their bits.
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

// Two floats from any address: the bytes are copied, so neither alignment nor the type of the
// caller's array matters.
__m128 loadPair(const float* at) {
    double bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return _mm_castpd_ps(_mm_load_sd(&bytes));
}

// Stages with blocks of 2 and 4 points stay inside groups of four: four groups are loaded and
// transposed so that each lane carries one group.
void runFirstTwoStages(const RealFFTTables& t, float* re, float* im) {
    const __m128 c1 = _mm_set1_ps(t.stageCos[0]);
    const __m128 s1 = _mm_set1_ps(t.stageSin[0]);
    const __m128 c2first = _mm_set1_ps(t.stageCos[1]);
    const __m128 s2first = _mm_set1_ps(t.stageSin[1]);
    const __m128 c2second = _mm_set1_ps(t.stageCos[2]);
    const __m128 s2second = _mm_set1_ps(t.stageSin[2]);
    for (int g = 0; g < t.half; g += 16) {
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

}  // namespace

namespace real_fft_sse2 {

void windowPairs(const RealFFTTables& t, const float* samples, float* re, float* im) {
    for (int m = 0; m < t.half; ++m) {
        const __m128d weighted = _mm_mul_pd(_mm_cvtps_pd(loadPair(samples + 2 * m)),
                                            _mm_loadu_pd(&t.hannWeights[2 * m]));
        const __m128 rounded = _mm_cvtpd_ps(weighted);
        re[t.bitReversed[m]] = _mm_cvtss_f32(rounded);
        im[t.bitReversed[m]] = _mm_cvtss_f32(_mm_shuffle_ps(rounded, rounded, 1));
    }
}

void runStages(const RealFFTTables& t, float* re, float* im) {
    runFirstTwoStages(t, re, im);
    for (int blockEnd = 4; blockEnd < t.half; blockEnd <<= 1) {
        const float* twCos = &t.stageCos[blockEnd - 1];
        const float* twSin = &t.stageSin[blockEnd - 1];
        for (int i = 0; i < t.half; i += 2 * blockEnd) {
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

// Pairs (i, half - i), the upper partners loaded and stored in reverse.
int splitPairs(const RealFFTTables& t, float* re, float* im) {
    const __m128 plusHalf = _mm_set1_ps(0.5f);
    const __m128 minusHalf = _mm_set1_ps(-0.5f);
    const __m128 signBit = _mm_set1_ps(-0.0f);
    const int half = t.half;
    int i = 1;
    for (; i + 3 < half / 2; i += 4) {
        const int i3 = half - i - 3;
        const __m128 reI = _mm_loadu_ps(re + i);
        const __m128 imI = _mm_loadu_ps(im + i);
        const __m128 reI3 = reversed(_mm_loadu_ps(re + i3));
        const __m128 imI3 = reversed(_mm_loadu_ps(im + i3));
        const __m128 wr = _mm_loadu_ps(&t.splitCos[i]);
        const __m128 wi = _mm_loadu_ps(&t.splitSin[i]);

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
    return i;
}

}  // namespace real_fft_sse2

#endif
