#pragma once

// One step of the real FFT's split: turns entries i and i3 = n/2 - i of the half-length complex
// transform into bins i and i3 of the real one, with the twiddle (wr, wi). Single precision,
// each expression left to right; shared by RealFFT and its prepared form so both round alike.
inline void splitBinPair(float* re, float* im, int i, int i3, float wr, float wi) {
    const float h1r = 0.5f * (re[i] + re[i3]);
    const float h1i = 0.5f * (im[i] - im[i3]);
    const float h2r = 0.5f * (im[i] + im[i3]);
    const float h2i = -0.5f * (re[i] - re[i3]);

    re[i] = h1r + wr * h2r - wi * h2i;
    im[i] = h1i + wr * h2i + wi * h2r;
    re[i3] = h1r - wr * h2r + wi * h2i;
    im[i3] = -h1i + wr * h2i + wi * h2r;
}
