#pragma once

// Radix-2 FFT routines on single-precision blocks. They live in their own namespace so that the
// transform `FFT` and the analyser class `FFT` can keep the same name.
//
// Sign convention: the forward transform is X_k = sum_m z_m * e^(+2*pi*i*m*k/n), the conjugate of
// the common one, so a real sine centred on bin k gives a positive imaginary part there. The
// inverse uses e^(-2*pi*i*m*k/n) and divides by n. Which steps run in double and which in float
// is fixed; this code must be built with -ffp-contract=off and without fast-math.
namespace fft_routines {

// Bit-reversal tables for 1..16 bits: entry b - 1 has 2^b ints, entry j holding
// ReverseBits(j, b). Null until InitFFT runs; built once and never released.
extern int** gFFTBitTable;

// True for 2, 4, 8, ...; false for 1, 0 and negative values.
bool IsPowerOfTwo(int x);

// Base-2 logarithm of a power of two of at least 2. Smaller values are fatal
// ("Error: FFT called with size %d\n", exit status 1).
int NumberOfBitsNeeded(int powerOfTwo);

// The low numBits bits of index in reverse order; higher bits are dropped.
int ReverseBits(int index, int numBits);

// Builds gFFTBitTable. Safe to call from any thread and any number of times: the table is built
// exactly once, and every caller sees it complete.
void InitFFT();

// ReverseBits through gFFTBitTable for numBits 1..16 (index below 2^numBits), computed above.
// Needs InitFFT to have run.
int FastReverseBits(int index, int numBits);

// Complex FFT of n points (n a power of two; any other n is fatal: "%d is not a power of two\n",
// exit status 1). imagIn may be null for real input. The outputs must not alias the inputs.
void FFT(int n, bool inverse, const float* realIn, const float* imagIn, float* realOut,
         float* imagOut);

// Transform of n real samples (n / 2 a power of two, so n >= 4) through one complex FFT of n / 2
// points. Writes entries 0 .. n/2 - 1 of both outputs: entry k (1 <= k < n/2) is X_k; bin 0 packs
// the two real values, realOut[0] = X_0 (DC) and imagOut[0] = X_(n/2) (Nyquist). Nothing from
// n / 2 on is written.
void RealFFT(int n, const float* realIn, float* realOut, float* imagOut);

// Multiplies the n samples in place by a window: 1 triangular, 2 Hamming, 3 Hann (both
// symmetric, zero at the ends); any other kind leaves them alone. A single sample is left
// unchanged by Hamming and Hann.
void WindowFunc(int whichFunction, int n, float* in);

}  // namespace fft_routines
