/*
 * Tests the fft_routines helpers directly: the power-of-two and bit-reversal utilities with their
 * lookup table, the complex FFT in both directions, RealFFT with its packed DC and Nyquist bin,
 * and WindowFunc's kinds. Transforms are compared on seeded random blocks against referenceDft, a
 * double-precision DFT with the routines' positive-exponent convention, using tolerances that grow
 * with n. Other tests pin small cases worked by hand and the process exit on unusable lengths.
 * They also check that no routine writes past the entries its length names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <random>
#include <vector>

#include "FFTRoutines.h"

using namespace fft_routines;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// X_k = sum x_m e^(+2 pi i m k / n), in double: the routines' own sign convention.
std::vector<std::complex<double>> referenceDft(const std::vector<float>& re,
                                               const std::vector<float>& im) {
    const int n = static_cast<int>(re.size());
    std::vector<std::complex<double>> out(n);
    for (int k = 0; k < n; ++k) {
        std::complex<double> sum = 0;
        for (int m = 0; m < n; ++m) {
            // m * k reduced modulo n in long keeps the angle within one turn and the product from
            // overflowing int.
            const double angle = kTwoPi * (static_cast<long>(m) * k % n) / n;
            // std::polar(1, angle) is e^(+i angle), matching the positive sign.
            sum += std::complex<double>(re[m], im[m]) * std::polar(1.0, angle);
        }
        out[k] = sum;
    }
    return out;
}

// Uniform samples in [-1, 1) from a seeded engine; the same seed always gives the same block.
std::vector<float> randomBlock(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> block(n);
    for (float& x : block) {
        x = dist(rng);
    }
    return block;
}

}  // namespace

TEST(FFTRoutines, IsPowerOfTwoAcceptsOnlyTwoAndUp) {
    // 1 is rejected though it is 2^0, as are zero, negatives and non-powers.
    const struct {
        int value;
        bool expected;
    } cases[] = {{2, true},  {4, true},   {256, true}, {1 << 30, true}, {1, false},
                 {0, false}, {-8, false}, {6, false},  {255, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsPowerOfTwo(c.value), c.expected) << c.value;
    }
}

TEST(FFTRoutines, NumberOfBitsNeededIsTheLogarithm) {
    // log2 of a power of two, for example 256 gives 8; size 1 ends the process instead, as the
    // death test shows.
    EXPECT_EQ(NumberOfBitsNeeded(2), 1);
    EXPECT_EQ(NumberOfBitsNeeded(256), 8);
    EXPECT_EQ(NumberOfBitsNeeded(1 << 20), 20);
}

TEST(FFTRoutines, ReverseBitsReversesTheLowBitsOnly) {
    // Only the lowest bits are reversed: 6 = 110 over 3 bits gives 011 = 3.
    EXPECT_EQ(ReverseBits(1, 3), 4);
    EXPECT_EQ(ReverseBits(6, 3), 3);
    // Zero or negative bit counts give 0.
    EXPECT_EQ(ReverseBits(5, 0), 0);
    EXPECT_EQ(ReverseBits(5, -1), 0);
    // 0b11011 over 4 bits reverses 1011 to 1101; bit 4 is dropped.
    EXPECT_EQ(ReverseBits(0b11011, 4), 0b1101);
    EXPECT_EQ(ReverseBits(1, 17), 1 << 16);
}

// The table is public: array b - 1 holds the 2^b reversals of b bits, for every b up to 16.
TEST(FFTRoutines, FastReverseBitsAndTheTableAgreeWithReverseBits) {
    // InitFFT fills gFFTBitTable before the table is read.
    InitFFT();
    for (int bits = 1; bits <= 16; ++bits) {
        for (int i = 0; i < (1 << bits); ++i) {
            ASSERT_EQ(gFFTBitTable[bits - 1][i], ReverseBits(i, bits)) << i << " " << bits;
            ASSERT_EQ(FastReverseBits(i, bits), ReverseBits(i, bits)) << i << " " << bits;
        }
    }
    // 17 bits lies beyond the 16-bit table, and FastReverseBits must still agree there.
    for (int i : {0, 1, 2, 12345, 65536, (1 << 17) - 1}) {
        EXPECT_EQ(FastReverseBits(i, 17), ReverseBits(i, 17)) << i;
    }
}

TEST(FFTRoutinesDeathTest, UnusableLengthsEndTheProcess) {
    std::vector<float> buf(16, 0.0f);
    float* b = buf.data();
    // FFT prints its own n, while RealFFT prints n / 2, the length of the complex transform it
    // runs: RealFFT(12) prints 6 and RealFFT(-2) prints -1.
    EXPECT_EXIT(FFT(1, false, b, b, b + 4, b + 8), testing::ExitedWithCode(1),
                "^1 is not a power of two\n$");
    EXPECT_EXIT(FFT(6, false, b, nullptr, b + 6, b + 12), testing::ExitedWithCode(1),
                "^6 is not a power of two\n$");
    EXPECT_EXIT(FFT(0, true, b, nullptr, b, b), testing::ExitedWithCode(1),
                "^0 is not a power of two\n$");
    EXPECT_EXIT(RealFFT(2, b, b + 4, b + 8), testing::ExitedWithCode(1),
                "^1 is not a power of two\n$");
    EXPECT_EXIT(RealFFT(12, b, b + 4, b + 8), testing::ExitedWithCode(1),
                "^6 is not a power of two\n$");
    EXPECT_EXIT(FFT(-8, false, b, nullptr, b + 4, b + 8), testing::ExitedWithCode(1),
                "^-8 is not a power of two\n$");
    EXPECT_EXIT(RealFFT(0, b, b + 4, b + 8), testing::ExitedWithCode(1),
                "^0 is not a power of two\n$");
    EXPECT_EXIT(RealFFT(-2, b, b + 4, b + 8), testing::ExitedWithCode(1),
                "^-1 is not a power of two\n$");
    EXPECT_EXIT(RealFFT(-4, b, b + 4, b + 8), testing::ExitedWithCode(1),
                "^-2 is not a power of two\n$");
    // NumberOfBitsNeeded(1) ends with a message of its own that names the size.
    EXPECT_EXIT(NumberOfBitsNeeded(1), testing::ExitedWithCode(1),
                "^Error: FFT called with size 1\n$");
}

TEST(FFTRoutines, ImpulseAndConstantTransforms) {
    const int n = 64;
    std::vector<float> re(n), im(n);
    std::vector<float> impulse(n, 0.0f);
    impulse[0] = 1.0f;
    // A null imaginary input is taken as zeros; an impulse at sample 0 gives 1 in every bin.
    FFT(n, false, impulse.data(), nullptr, re.data(), im.data());
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(re[k], 1.0f, 1e-6f) << k;
        EXPECT_NEAR(im[k], 0.0f, 1e-6f) << k;
    }

    const std::vector<float> ones(n, 1.0f);
    FFT(n, false, ones.data(), nullptr, re.data(), im.data());
    // A constant block puts its whole sum, 64, in bin 0.
    EXPECT_NEAR(re[0], n, 1e-4f);
    for (int k = 1; k < n; ++k) {
        EXPECT_NEAR(re[k], 0.0f, 1e-4f) << k;
        EXPECT_NEAR(im[k], 0.0f, 1e-4f) << k;
    }
}

TEST(FFTRoutines, NullImaginaryInputIsAllZero) {
    const int n = 128;
    const std::vector<float> x = randomBlock(n, 1);
    const std::vector<float> zeros(n, 0.0f);
    std::vector<float> re1(n), im1(n), re2(n), im2(n);
    FFT(n, false, x.data(), nullptr, re1.data(), im1.data());
    FFT(n, false, x.data(), zeros.data(), re2.data(), im2.data());
    // Exact equality: null and an explicit zero array must give identical bits.
    EXPECT_EQ(re1, re2);
    EXPECT_EQ(im1, im2);
}

TEST(FFTRoutines, ForwardMatchesDoubleDftWithPositiveExponent) {
    for (int n : {2, 4, 8, 256, 1024}) {
        const std::vector<float> xr = randomBlock(n, n);
        const std::vector<float> xi = randomBlock(n, n + 1);
        std::vector<float> re(n), im(n);
        FFT(n, false, xr.data(), xi.data(), re.data(), im.data());
        const auto expected = referenceDft(xr, xi);
        for (int k = 0; k < n; ++k) {
            // Tolerance 1e-4 * n, for example 0.1024 for n = 1024, scales with the size of the
            // sums.
            ASSERT_NEAR(re[k], expected[k].real(), 1e-4 * n) << "n " << n << " bin " << k;
            ASSERT_NEAR(im[k], expected[k].imag(), 1e-4 * n) << "n " << n << " bin " << k;
        }
    }
}

TEST(FFTRoutines, InverseUndoesForwardAndDividesByN) {
    const int n = 256;
    const std::vector<float> xr = randomBlock(n, 7);
    const std::vector<float> xi = randomBlock(n, 8);
    std::vector<float> fr(n), fi(n), br(n), bi(n);
    FFT(n, false, xr.data(), xi.data(), fr.data(), fi.data());
    // The inverse takes the opposite sign and divides by n, so forward then inverse gives back the
    // input.
    FFT(n, true, fr.data(), fi.data(), br.data(), bi.data());
    for (int m = 0; m < n; ++m) {
        EXPECT_NEAR(br[m], xr[m], 1e-4f) << m;
        EXPECT_NEAR(bi[m], xi[m], 1e-4f) << m;
    }

    std::vector<float> dcOnly(n, 0.0f);
    // n in bin 0 alone inverts to 1 in every sample, showing the division by n = 256.
    dcOnly[0] = static_cast<float>(n);
    FFT(n, true, dcOnly.data(), nullptr, br.data(), bi.data());
    for (int m = 0; m < n; ++m) {
        EXPECT_NEAR(br[m], 1.0f, 1e-6f) << m;
        EXPECT_NEAR(bi[m], 0.0f, 1e-6f) << m;
    }
}

TEST(FFTRoutines, RealFFTMatchesDoubleDftAndPacksDcWithNyquist) {
    for (int n : {4, 8, 512, 2048}) {
        const std::vector<float> x = randomBlock(n, 3 * n);
        std::vector<float> re(n / 2), im(n / 2);
        // re and im hold n / 2 entries, bins 0 to n / 2 - 1, with im[0] carrying the Nyquist term.
        RealFFT(n, x.data(), re.data(), im.data());
        const auto expected = referenceDft(x, std::vector<float>(n, 0.0f));
        const double tol = 1e-4 * n;
        EXPECT_NEAR(re[0], expected[0].real(), tol) << n;
        // The Nyquist term of a real block is real, so its real part is compared with im[0].
        EXPECT_NEAR(im[0], expected[n / 2].real(), tol) << n;
        for (int k = 1; k < n / 2; ++k) {
            ASSERT_NEAR(re[k], expected[k].real(), tol) << "n " << n << " bin " << k;
            ASSERT_NEAR(im[k], expected[k].imag(), tol) << "n " << n << " bin " << k;
        }
    }
}

TEST(FFTRoutines, RealFFTOfFourSamplesIsTheTwoPointTransform) {
    // Worked by hand under the positive exponent: X1 = x0 - x2 + i(x1 - x3) = -3 - 6i, and the
    // Nyquist term is 1 - 2 + 4 - 8 = -5.
    const float x[4] = {1.0f, 2.0f, 4.0f, 8.0f};
    float re[2], im[2];
    RealFFT(4, x, re, im);
    EXPECT_FLOAT_EQ(re[0], 15.0f);  // sum
    EXPECT_FLOAT_EQ(im[0], -5.0f);  // alternating sum
    EXPECT_FLOAT_EQ(re[1], -3.0f);  // x0 - x2
    EXPECT_FLOAT_EQ(im[1], -6.0f);  // x1 - x3, positive exponent
}

TEST(FFTRoutines, RealFFTOfConstantAndAlternatingBlocks) {
    const int n = 512;
    const float c = 0.75f;
    std::vector<float> constant(n, c), alternating(n);
    for (int m = 0; m < n; ++m) {
        alternating[m] = m % 2 == 0 ? c : -c;
    }
    std::vector<float> re(n / 2), im(n / 2);
    RealFFT(n, constant.data(), re.data(), im.data());
    // 0.75 * 512 = 384, in the DC bin for the constant and in the Nyquist slot im[0] for the
    // alternating block.
    EXPECT_NEAR(re[0], n * c, 1e-3f);
    EXPECT_NEAR(im[0], 0.0f, 1e-3f);
    RealFFT(n, alternating.data(), re.data(), im.data());
    EXPECT_NEAR(re[0], 0.0f, 1e-3f);
    EXPECT_NEAR(im[0], n * c, 1e-3f);
}

TEST(FFTRoutines, HannWindowedToneOnBinTenHasTheExpectedPhase) {
    const int n = 512;
    std::vector<float> sine(n), cosine(n);
    for (int m = 0; m < n; ++m) {
        sine[m] = static_cast<float>(std::sin(kTwoPi * 10 * m / n));
        cosine[m] = static_cast<float>(std::cos(kTwoPi * 10 * m / n));
    }
    WindowFunc(3, n, sine.data());
    WindowFunc(3, n, cosine.data());
    std::vector<float> re(n / 2), im(n / 2);

    RealFFT(n, sine.data(), re.data(), im.data());
    // 127.75 is half the Hann weight sum of 255.5; under the positive exponent a sine lands on +im
    // and a cosine on re.
    EXPECT_NEAR(im[10], 127.75f, 0.05f);
    EXPECT_NEAR(re[10], 0.0f, 0.5f);

    RealFFT(n, cosine.data(), re.data(), im.data());
    EXPECT_NEAR(re[10], 127.75f, 0.05f);
    EXPECT_NEAR(im[10], 0.0f, 0.5f);
}

// Each routine writes only the entries its length names: n of each FFT output, the first n / 2
// of each RealFFT output, the n window samples. Whatever lies beyond belongs to the caller.
TEST(FFTRoutines, EntriesBeyondTheLengthAreLeftAlone) {
    const int n = 64;
    const std::vector<float> x = randomBlock(n, 5);
    const std::vector<float> y = randomBlock(n, 6);
    const auto window = [&x](int kind) {
        return [&x, kind](float* re, float*) {
            std::copy(x.begin(), x.end(), re);
            WindowFunc(kind, n, re);
        };
    };
    const struct {
        const char* name;
        int written;  // entries of re that receive a result
        std::function<void(float* re, float* im)> run;
    } cases[] = {
        {"forward FFT", n,
         [&](float* re, float* im) { FFT(n, false, x.data(), y.data(), re, im); }},
        {"inverse FFT", n, [&](float* re, float* im) { FFT(n, true, x.data(), y.data(), re, im); }},
        {"RealFFT", n / 2, [&](float* re, float* im) { RealFFT(n, x.data(), re, im); }},
        {"triangular window", n, window(1)},
        {"Hamming window", n, window(2)},
        {"Hann window", n, window(3)},
    };
    const float sentinel = -12345.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Buffers twice the length, filled with a sentinel, reveal any write past the written
        // count.
        std::vector<float> re(2 * n, sentinel), im(2 * n, sentinel);
        c.run(re.data(), im.data());
        for (int k = 0; k < c.written; ++k) {
            // Each entry in the written range must have changed from the sentinel.
            EXPECT_NE(re[k], sentinel) << k;
        }
        // The window lambdas never touch im, so its upper half must stay the sentinel like re's.
        for (int k = c.written; k < 2 * n; ++k) {
            EXPECT_EQ(re[k], sentinel) << k;
            EXPECT_EQ(im[k], sentinel) << k;
        }
    }
}

TEST(FFTRoutines, WindowKinds) {
    using testing::ElementsAre;
    using testing::FloatEq;

    std::vector<float> x{3, 5, 7, 11, 13};
    // Kinds 0 and 4 leave the samples unchanged.
    WindowFunc(0, 5, x.data());
    WindowFunc(4, 5, x.data());
    EXPECT_THAT(x, ElementsAre(3, 5, 7, 11, 13));

    // Triangular weights 0, 1/h, ... over the first half and 1, ..., 1/h over the second; the
    // last of an odd count keeps its value.
    WindowFunc(1, 5, x.data());
    // For 5 samples the first weights are 0 and 1/2, then 1 and 1/2, and the fifth sample, 13, is
    // kept: 3 * 0, 5 * 0.5, 7 * 1, 11 * 0.5.
    EXPECT_THAT(x, ElementsAre(0, 2.5f, 7, 5.5f, 13));
    std::vector<float> even{2, 4, 6, 8};
    WindowFunc(1, 4, even.data());
    // Four samples: 2 * 0, 4 * 0.5, 6 * 1, 8 * 0.5.
    EXPECT_THAT(even, ElementsAre(0, 2, 6, 4));

    // Two samples are both ends of the symmetric windows.
    std::vector<float> hann2{3, 5}, hamming2{3, 5};
    WindowFunc(3, 2, hann2.data());
    WindowFunc(2, 2, hamming2.data());
    EXPECT_THAT(hann2, ElementsAre(0, 0));
    // Hamming's end weight is 0.08: 3 * 0.08 = 0.24 and 5 * 0.08 = 0.4.
    EXPECT_THAT(hamming2, ElementsAre(FloatEq(0.24f), FloatEq(0.4f)));

    std::vector<float> one{0.25f};
    WindowFunc(2, 1, one.data());
    WindowFunc(3, 1, one.data());
    // A single sample passes through Hamming and Hann unchanged.
    EXPECT_THAT(one, ElementsAre(0.25f));

    const int n = 512;
    std::vector<float> hann(n, 1.0f), hamming(n, 1.0f);
    WindowFunc(3, n, hann.data());
    WindowFunc(2, n, hamming.data());
    EXPECT_EQ(hann[0], 0.0f);
    EXPECT_EQ(hann[n - 1], 0.0f);
    // 512 samples span 511 intervals, so the peak falls between samples 255 and 256, which share a
    // weight just below 1.
    EXPECT_NEAR(hann[255], 0.99999f, 1e-5f);
    EXPECT_EQ(hann[255], hann[256]);
    EXPECT_THAT(hamming[0], FloatEq(0.08f));
    EXPECT_THAT(hamming[n - 1], FloatEq(0.08f));
    for (int i = 0; i < n; ++i) {
        // Symmetric about the middle to within 1e-7.
        ASSERT_NEAR(hann[i], hann[n - 1 - i], 1e-7f) << i;
    }
}
