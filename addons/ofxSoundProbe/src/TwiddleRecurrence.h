#pragma once

#include <cmath>

// The twiddles of one FFT stage, e^(-i m delta) for m = 1, 2, ..., each from the two before it by
// the Chebyshev recurrence x(m) = 2 cos(delta) x(m-1) - x(m-2), in single precision from seeds
// rounded from double. Shared by FFT and the real FFT's prepared tables so both round alike.
class TwiddleRecurrence {
public:
    explicit TwiddleRecurrence(double delta)
        : ar2(static_cast<float>(std::cos(-2 * delta))),
          ar1(static_cast<float>(std::cos(-delta))),
          ai2(static_cast<float>(std::sin(-2 * delta))),
          ai1(static_cast<float>(std::sin(-delta))),
          w(2 * ar1) {}

    // Moves to the next twiddle and leaves it in (re, im).
    void next(float& re, float& im) {
        re = w * ar1 - ar2;
        ar2 = ar1;
        ar1 = re;
        im = w * ai1 - ai2;
        ai2 = ai1;
        ai1 = im;
    }

private:
    float ar2;
    float ar1;
    float ai2;
    float ai1;
    float w;
};
