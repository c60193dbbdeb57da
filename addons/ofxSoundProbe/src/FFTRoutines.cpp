/*
 * Radix-2 transforms on single-precision blocks. The complex FFT copies its input into
 * bit-reversed order and then runs butterfly stages. The real FFT packs n samples into one complex
 * transform of n/2 points and splits the result. The bit-reversal table is global and built once
 * by InitFFT, which FFT calls itself before reordering. Unusable lengths end the process instead
 * of returning.
 */
#include "FFTRoutines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "RealFFTSplit.h"
#include "TwiddleRecurrence.h"

namespace fft_routines {

int** gFFTBitTable = nullptr;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxFastBits = 16;

std::once_flag tableOnce;

// The one fatal outcome of an unusable transform length, checked before anything is allocated
// or touched, so that a negative or zero length ends the same way as 6 or 12 do.
void RequirePowerOfTwo(int n) {
    if (!IsPowerOfTwo(n)) {
        std::fprintf(stderr, "%d is not a power of two\n", n);
        std::exit(1);
    }
}

void BuildBitTable() {
    // Filled through a local pointer and stored last, so gFFTBitTable never points at a partial
    // table; row b - 1 holds 2^b entries, 131070 ints for b = 1..16.
    int** table = new int*[kMaxFastBits];
    for (int b = 1; b <= kMaxFastBits; ++b) {
        const int len = 1 << b;
        table[b - 1] = new int[len];
        for (int j = 0; j < len; ++j) {
            table[b - 1][j] = ReverseBits(j, b);
        }
    }
    gFFTBitTable = table;
}

}  // namespace

bool IsPowerOfTwo(int x) { return x >= 2 && (x & (x - 1)) == 0; }

int NumberOfBitsNeeded(int powerOfTwo) {
    if (powerOfTwo < 2) {
        std::fprintf(stderr, "Error: FFT called with size %d\n", powerOfTwo);
        std::exit(1);
    }
    int bits = 0;
    // Counts trailing zero bits, which for a power of two is its logarithm: 8 = 0b1000 gives 3.
    while ((powerOfTwo & (1 << bits)) == 0) {
        ++bits;
    }
    return bits;
}

int ReverseBits(int index, int numBits) {
    // Built in unsigned so that a long bit count cannot overflow a signed shift.
    unsigned rev = 0;
    for (int i = 0; i < numBits; ++i) {
        // Shifts the low bit of index into rev each round: ReverseBits(1, 3) turns 001 into 100,
        // giving 4.
        rev = (rev << 1) | static_cast<unsigned>(index & 1);
        index >>= 1;
    }
    return static_cast<int>(rev);
}

void InitFFT() { std::call_once(tableOnce, BuildBitTable); }

int FastReverseBits(int index, int numBits) {
    // Longer counts fall back to the loop; index must be below 2^numBits to stay inside its row.
    if (numBits <= kMaxFastBits) {
        return gFFTBitTable[numBits - 1][index];
    }
    return ReverseBits(index, numBits);
}

void FFT(int n, bool inverse, const float* realIn, const float* imagIn, float* realOut,
         float* imagOut) {
    RequirePowerOfTwo(n);
    InitFFT();

    const double angleNumerator = inverse ? -kTwoPi : kTwoPi;

    const int numBits = NumberOfBitsNeeded(n);
    for (int i = 0; i < n; ++i) {
        const int j = FastReverseBits(i, numBits);
        realOut[j] = realIn[i];
        imagOut[j] = imagIn == nullptr ? 0.0f : imagIn[i];
    }

    int blockEnd = 1;
    for (int blockSize = 2; blockSize <= n; blockSize <<= 1) {
        const TwiddleRecurrence stageStart(angleNumerator / blockSize);

        // The recurrence restarts from stageStart in each block, since every block of a stage uses
        // the same twiddles for m = 0 .. blockEnd - 1.
        for (int i = 0; i < n; i += blockSize) {
            TwiddleRecurrence twiddle = stageStart;
            for (int j = i, m = 0; m < blockEnd; ++j, ++m) {
                float ar0;
                float ai0;
                twiddle.next(ar0, ai0);

                const int k = j + blockEnd;
                const float tr = ar0 * realOut[k] - ai0 * imagOut[k];
                const float ti = ar0 * imagOut[k] + ai0 * realOut[k];
                realOut[k] = realOut[j] - tr;
                imagOut[k] = imagOut[j] - ti;
                realOut[j] += tr;
                imagOut[j] += ti;
            }
        }
        blockEnd = blockSize;
    }

    // Only the inverse scales, by 1/n, so forward then inverse returns the input up to rounding.
    if (inverse) {
        const float denom = static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            realOut[i] /= denom;
            imagOut[i] /= denom;
        }
    }
}

void RealFFT(int n, const float* realIn, float* realOut, float* imagOut) {
    const int half = n / 2;
    RequirePowerOfTwo(half);
    const float theta = static_cast<float>(kPi / half);

    std::vector<float> even(half);
    std::vector<float> odd(half);
    // Even samples become real parts and odd samples imaginary parts, so one complex FFT of half
    // points covers all n.
    for (int m = 0; m < half; ++m) {
        even[m] = realIn[2 * m];
        odd[m] = realIn[2 * m + 1];
    }
    FFT(half, false, even.data(), odd.data(), realOut, imagOut);

    const float wtemp = static_cast<float>(std::sin(0.5 * theta));
    const float wpr = static_cast<float>(-2.0 * wtemp * wtemp);
    const float wpi = std::sin(theta);
    float wr = 1.0f + wpr;
    float wi = wpi;

    // wr and wi start at pair 1's twiddle and advance by theta = pi / half per pair; for n = 8
    // (half 4) only pair (1, 3) is split.
    for (int i = 1; i < half / 2; ++i) {
        splitBinPair(realOut, imagOut, i, half - i, wr, wi);
        const float oldWr = wr;
        wr = wr * wpr - wi * wpi + wr;
        wi = wi * wpr + oldWr * wpi + wi;
    }

    const float dc = realOut[0];
    // Entry 0 holds the even and odd sums; their sum is DC and their difference is the Nyquist
    // bin, packed into imagOut[0].
    realOut[0] = dc + imagOut[0];
    imagOut[0] = dc - imagOut[0];
}

void WindowFunc(int whichFunction, int n, float* in) {
    if (whichFunction == 1) {
        const int half = n / 2;
        for (int i = 0; i < half; ++i) {
            const float r = static_cast<float>(i) / static_cast<float>(half);
            in[i] = r * in[i];
            in[half + i] = static_cast<float>(static_cast<double>(in[half + i]) * (1.0 - r));
        }
    } else if (whichFunction == 2 || whichFunction == 3) {
        // The symmetric form divides by n - 1; one sample has no shape to take.
        if (n < 2) {
            return;
        }
        const double a = whichFunction == 2 ? 0.54 : 0.5;
        const double b = whichFunction == 2 ? 0.46 : 0.5;
        for (int i = 0; i < n; ++i) {
            // Weight 0 at both ends for Hann and 0.08 for Hamming, computed in double and rounded
            // once per sample.
            const double weight = a - b * std::cos(kTwoPi * i / (n - 1));
            in[i] = static_cast<float>(in[i] * weight);
        }
    }
}

}  // namespace fft_routines
