#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "FFTRoutines.h"
#include "RealFFTPlan.h"

namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Random samples over many magnitudes; every other block mostly zeros of both signs, so that
// signed zeros meet in the butterflies and the split.
std::vector<float> randomSamples(int count, int trial, std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> logScale(-12.0f, 4.0f);
    std::uniform_int_distribution<int> sparse(0, 7);
    const float scale = std::pow(10.0f, logScale(rng));
    std::vector<float> samples(count);
    for (float& x : samples) {
        const float value = scale * unit(rng);
        x = trial % 2 == 1 && sparse(rng) != 0 ? std::copysign(0.0f, value) : value;
    }
    return samples;
}

}  // namespace

// The prepared transform must give exactly the routines' bits at every length it is used for,
// whatever the start of the block: odd starts leave the pairs of samples it loads together off
// any 8-byte boundary.
TEST(RealFFTPlan, BitIdenticalToTheRoutinesAtEveryLengthFromOddStarts) {
    std::mt19937 rng(77);
    for (int n = 4; n <= 16384; n *= 2) {
        RealFFTPlan plan;
        plan.prepare(n);
        ASSERT_EQ(plan.size(), n);
        for (int start : {1, 3}) {
            for (int trial = 0; trial < 4; ++trial) {
                const std::vector<float> data = randomSamples(n + start, trial, rng);
                std::vector<float> re(n / 2), im(n / 2);
                plan.windowAndTransform(data.data() + start, re.data(), im.data());

                std::vector<float> windowed(data.begin() + start, data.end());
                std::vector<float> expectRe(n / 2), expectIm(n / 2);
                fft_routines::WindowFunc(3, n, windowed.data());
                fft_routines::RealFFT(n, windowed.data(), expectRe.data(), expectIm.data());
                for (int k = 0; k < n / 2; ++k) {
                    ASSERT_TRUE(sameBits(re[k], expectRe[k]) && sameBits(im[k], expectIm[k]))
                        << "n " << n << " start " << start << " trial " << trial << " bin " << k
                        << ": " << re[k] << " " << im[k] << " against " << expectRe[k] << " "
                        << expectIm[k];
                }
            }
        }
    }
}
