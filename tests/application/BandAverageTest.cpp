/*
 * Checks bandAverage on synthetic spectra whose bin i carries power i, so the returned mean shows
 * exactly which bins fell inside the bounds, at three sample rates. Also checks that
 * appendToGesture keeps a list within kGestureListLimit without changing its in-order float sum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bandAverage.h"
#include "gestureList.h"

namespace {

// Bin i carries power i, so the mean tells exactly which bins a band took.
std::vector<Spectrum> rampSpectrum(int sampleRate) {
    std::vector<Spectrum> spectrum(256);
    for (int i = 0; i < 256; i++) {
        spectrum[i].power = static_cast<float>(i);
        spectrum[i].freq = FFT::getFreqStep(sampleRate, 512) * static_cast<float>(i);
    }
    return spectrum;
}

struct BandCase {
    int sampleRate;
    float lowest, highest;
    int firstBin, lastBin;
};

class BandMembership : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandMembership, TakesExactlyTheBinsInsideBothBounds) {
    const BandCase c = GetParam();
    // The mean of the consecutive whole numbers from firstBin to lastBin is their midpoint: bins 2
    // to 11 give 6.5.
    const float expected = (c.firstBin + c.lastBin) / 2.0f;
    EXPECT_FLOAT_EQ(bandAverage(rampSpectrum(c.sampleRate), c.lowest, c.highest), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, BandMembership,
    ::testing::Values(BandCase{44100, 100, 1000, 2, 11}, BandCase{44100, 3000, 8000, 35, 92},
                      BandCase{48000, 100, 1000, 2, 10},
                      // 3000 Hz is bin 32 exactly at 48 kHz: the bound is inclusive.
                      BandCase{48000, 3000, 8000, 32, 85},
                      // At 32 kHz bins 16, 48 and 128 lie exactly on 1000, 3000 and 8000 Hz.
                      BandCase{32000, 100, 1000, 2, 16}, BandCase{32000, 3000, 8000, 48, 128}));

TEST(BandAverage, EmptyBandOrUnknownFrequenciesGiveNotANumber) {
    std::vector<Spectrum> silent(256);  // before the first analysis every freq is 0
    // With no bin in the band the result is not a number rather than 0.
    EXPECT_TRUE(std::isnan(bandAverage(silent, 100, 1000)));

    std::vector<Spectrum> spectrum = rampSpectrum(44100);
    // Every comparison with not a number is false, so no bin can count.
    for (Spectrum& bin : spectrum) bin.freq = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(bandAverage(spectrum, 3000, 8000)));
}

TEST(GestureList, FoldingPastTheLimitKeepsTheTotalBitForBit) {
    std::vector<float> folded;
    float total = 0;
    // Three times the limit plus some, so the list has to fold several times.
    const int frames = static_cast<int>(3 * kGestureListLimit + 17);
    for (int i = 0; i < frames; i++) {
        const float value = 0.1f * static_cast<float>(i % 97) + 1e-3f * static_cast<float>(i);
        appendToGesture(folded, value);
        // The reference is summed in the same order, one float addition at a time, so the two
        // totals can be compared exactly.
        total = total + value;
    }
    EXPECT_LE(folded.size(), kGestureListLimit);
    float foldedTotal = 0;
    for (float v : folded) foldedTotal = foldedTotal + v;
    // Exact equality: folding must not change the rounding that a plain running sum sees.
    EXPECT_EQ(foldedTotal, total);
}

TEST(GestureList, BelowTheLimitTheListHoldsEveryValueInOrder) {
    std::vector<float> list;
    for (int i = 0; i < 5; i++) appendToGesture(list, static_cast<float>(i));
    // No folding happens below the limit.
    EXPECT_EQ(list, (std::vector<float>{0, 1, 2, 3, 4}));
}

}  // namespace
