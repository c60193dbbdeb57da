/*
 * Checks the FFT analyser against two references: a double-precision Hann-windowed DFT for
 * accuracy, and the fft_routines window and real transform run step by step for bit-exact
 * agreement. Each test calls setup with a buffer size and sample rate, then feeds a block through
 * update or a window through powerSpectrum. It then reads the power array, the per-bin Spectrum
 * records and avgPower. setup sizes spectrum to bufferSize / 2 zeroed records, and an analysis
 * fills in power, dB and frequency. Calling update without setup, or giving any length the
 * transform cannot take, is expected to end the process with exit code 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "FFT.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kN = 512;

// Calls sample with each index from 0 to n - 1 in order, so a generator drawing from a shared
// random engine sees its calls in index order.
std::vector<float> makeBlock(int n, const std::function<float(int)>& sample) {
    std::vector<float> block(n);
    for (int m = 0; m < n; ++m) {
        block[m] = sample(m);
    }
    return block;
}

// |X_k|^2 of the Hann-windowed block in double, bin 0 holding DC^2 + Nyquist^2.
std::vector<double> referencePowers(const std::vector<float>& x) {
    const int n = static_cast<int>(x.size());
    std::vector<double> y(n);
    for (int m = 0; m < n; ++m) {
        // Symmetric Hann weight over n - 1 intervals, so both the first and last weights are zero;
        // for n = 512 the weights sum to 255.5, the source of 65280.25 = 255.5^2 in the cases
        // below.
        y[m] = x[m] * (0.5 - 0.5 * std::cos(kTwoPi * m / (n - 1)));
    }
    std::vector<double> powers(n / 2);
    double dc = 0, nyquist = 0;
    for (int m = 0; m < n; ++m) {
        dc += y[m];
        // The alternating sum is the Nyquist term. It is folded into bin 0 because the real
        // transform returns it in bin 0's imaginary slot, so re^2 + im^2 there is DC^2 +
        // Nyquist^2.
        nyquist += m % 2 == 0 ? y[m] : -y[m];
    }
    powers[0] = dc * dc + nyquist * nyquist;
    for (int k = 1; k < n / 2; ++k) {
        double re = 0, im = 0;
        for (int m = 0; m < n; ++m) {
            // m * k is reduced modulo n in long before scaling, which keeps the angle within one
            // turn and the product from overflowing int; the sign of the sine does not affect a
            // power.
            const double angle = kTwoPi * (static_cast<long>(m) * k % n) / n;
            re += y[m] * std::cos(angle);
            im += y[m] * std::sin(angle);
        }
        powers[k] = re * re + im * im;
    }
    return powers;
}

// The analysis done step by step with the routines, as the analyser's results are defined.
struct PlainAnalysis {
    // powers and spectrum[i].power hold the same floats; spectrum also carries dB and bin
    // frequency, and mean is the float sum of the powers divided by n / 2.
    std::vector<float> powers;
    std::vector<Spectrum> spectrum;
    float mean = 0;
};

// Applies window kind 3 (Hann) to a copy and runs RealFFT on the windowed copy. Then, per bin and
// in float, it computes the power, 10 * log10 of it and sampleRate / n * i. n must be a power of
// two of at least 4, or RealFFT ends the process.
PlainAnalysis plainAnalysis(const std::vector<float>& block, int sampleRate) {
    const int n = static_cast<int>(block.size());
    std::vector<float> windowed = block;
    std::vector<float> re(n), im(n);
    fft_routines::WindowFunc(3, n, windowed.data());
    fft_routines::RealFFT(n, windowed.data(), re.data(), im.data());
    PlainAnalysis out;
    out.powers.resize(n / 2);
    out.spectrum.resize(n / 2);
    float total = 0;
    for (int i = 0; i < n / 2; ++i) {
        const float p = re[i] * re[i] + im[i] * im[i];
        out.powers[i] = p;
        // Summed in bin order in float; the bit-identity test depends on this order, since float
        // addition is not associative.
        total = p + total;
        out.spectrum[i].power = p;
        out.spectrum[i].db = 10.0f * std::log10(p);
        // The step is formed first and then multiplied by i, in float; 44100 / 512 = 86.1328125 is
        // exact in float, so bin 10 is exactly 861.328125.
        out.spectrum[i].freq = static_cast<float>(sampleRate) / static_cast<float>(n) * i;
    }
    // Divided by the bin count n / 2, not by n.
    out.mean = total / static_cast<float>(n / 2);
    return out;
}

}  // namespace

TEST(FFTAnalyser, FrequencyStepAndBinFrequencies) {
    // Both steps are exact in binary floating point (44100 / 512 = 86.1328125, 48000 / 512 =
    // 93.75), so equality rather than a tolerance is expected.
    EXPECT_EQ(FFT::getFreqStep(44100, 512), 86.1328125f);
    EXPECT_EQ(FFT::getFreqStep(48000, 512), 93.75f);

    const std::vector<float> silence(kN, 0.0f);
    const struct {
        int rate;
        float bin10;
        float bin255;
    } cases[] = {{44100, 861.328125f, 21963.8671875f}, {48000, 937.5f, 23906.25f}};
    for (const auto& c : cases) {
        FFT fft;
        fft.setup(kN, c.rate);
        fft.update(silence.data());
        EXPECT_EQ(fft.spectrum[0].freq, 0.0f) << c.rate;
        EXPECT_EQ(fft.spectrum[10].freq, c.bin10) << c.rate;
        EXPECT_EQ(fft.spectrum[255].freq, c.bin255) << c.rate;
    }
}

TEST(FFTAnalyser, SetupGivesAZeroTableAndNoAverage) {
    FFT fft;
    // A default-constructed analyser has no buffer, no power array and an empty spectrum.
    EXPECT_EQ(fft.bufferSize, 0);
    EXPECT_EQ(fft.sampleRate, 0);
    EXPECT_EQ(fft.power, nullptr);
    EXPECT_EQ(fft.avgPower, 0.0f);
    EXPECT_TRUE(fft.spectrum.empty());
    fft.setup(kN, 44100);
    // 512 samples give 256 records, each starting with power, dB and frequency at zero.
    ASSERT_EQ(fft.spectrum.size(), 256u);
    for (const Spectrum& s : fft.spectrum) {
        EXPECT_EQ(s.power, 0.0f);
        EXPECT_EQ(s.db, 0.0f);
        EXPECT_EQ(s.freq, 0.0f);
    }
    EXPECT_EQ(fft.avgPower, 0.0f);

    // bufferSize / 2 records, the division an integer one, for sizes too small to analyse too.
    const struct {
        int size;
        std::size_t records;
    } sizes[] = {{0, 0}, {1, 0}, {2, 1}, {7, 3}};
    for (const auto& c : sizes) {
        FFT small;
        // setup itself accepts sizes 0, 1 and odd sizes; only an analysis with them ends the
        // process, as the death test below shows.
        small.setup(c.size, 48000);
        EXPECT_EQ(small.bufferSize, c.size);
        EXPECT_EQ(small.sampleRate, 48000);
        EXPECT_EQ(small.spectrum.size(), c.records) << c.size;
    }
}

TEST(FFTAnalyser, SilentBlockHasMinusInfinityDecibels) {
    FFT fft;
    fft.setup(kN, 44100);
    const std::vector<float> silence(kN, 0.0f);
    fft.update(silence.data());
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(fft.spectrum[i].power, 0.0f);
        EXPECT_EQ(fft.power[i], 0.0f);
        // log10 of zero power is minus infinity, so silence gives -inf dB in every bin while the
        // frequencies stay finite.
        EXPECT_EQ(fft.spectrum[i].db, -std::numeric_limits<float>::infinity());
        EXPECT_TRUE(std::isfinite(fft.spectrum[i].freq));
    }
    EXPECT_EQ(fft.avgPower, 0.0f);
}

TEST(FFTAnalyser, KnownBlocksGiveTheirBinPowersAndAverage) {
    // Builds a generator for f(2 pi * 10 * m / kN), exactly ten cycles per block, so the tone sits
    // on bin 10.
    const auto tone = [](double (*f)(double)) {
        return [f](int m) { return static_cast<float>(f(kTwoPi * 10 * m / kN)); };
    };
    // The expected values follow from the Hann weights summing to 255.5. The constant's bin 0 is
    // 255.5^2 = 65280.25, and an on-bin tone peaks at (255.5 / 2)^2 ≈ 16320.06. avgPower is the
    // total over 256 bins, for example (65280.25 + 16416) / 256 ≈ 319.1 for the constant, whose
    // other bins are near zero.
    const struct {
        const char* name;
        std::function<float(int)> sample;
        std::vector<std::pair<int, float>> bins;  // bin, expected power
        float avgPower;
    } cases[] = {
        {"constant", [](int) { return 1.0f; }, {{0, 65280.25f}, {1, 16416.0f}}, 319.1f},
        {"sine on bin 10", tone(std::sin), {{10, 16320.1f}, {9, 4104.0f}, {11, 4104.0f}}, 95.81f},
        {"cosine on bin 10", tone(std::cos), {{10, 16320.1f}, {9, 4104.0f}, {11, 4104.0f}}, 95.81f},
        {"alternating",
         [](int m) { return m % 2 == 0 ? 1.0f : -1.0f; },
         {{0, 65280.25f}, {255, 16416.0f}},
         319.1f},
        {"impulse at 256",
         [](int m) { return m == 256 ? 1.0f : 0.0f; },
         {{0, 2.0f}, {1, 1.0f}, {100, 1.0f}, {255, 1.0f}},
         1.0039f},
    };
    // The alternating block mirrors the constant: its energy is the Nyquist term, packed into bin
    // 0, and its side lobe shows at bin 255. The impulse at 256 meets a Hann weight just below 1,
    // so each bin's power is near 1 and bin 0 near 2, a mean of 257 / 256 ≈ 1.0039.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> block = makeBlock(kN, c.sample);
        FFT fft;
        fft.setup(kN, 44100);
        fft.update(block.data());
        for (const auto& [bin, expected] : c.bins) {
            // Relative tolerance of 0.2% of the expected power.
            EXPECT_NEAR(fft.spectrum[bin].power, expected, expected * 2e-3f) << "bin " << bin;
        }
        EXPECT_NEAR(fft.avgPower, c.avgPower, c.avgPower * 2e-3f);

        // Every bin against a double-precision reference.
        const std::vector<double> reference = referencePowers(block);
        double largest = 0;
        for (double p : reference) {
            largest = std::max(largest, p);
        }
        for (int i = 0; i < kN / 2; ++i) {
            // Absolute tolerance of 1e-5 times the largest reference power, so near-zero bins are
            // judged against the block's scale rather than their own.
            ASSERT_NEAR(fft.spectrum[i].power, reference[i], 1e-5 * largest) << "bin " << i;
            // power and spectrum[i].power must match exactly, and dB must be exactly the float 10
            // * log10 of the stored power.
            ASSERT_EQ(fft.power[i], fft.spectrum[i].power);
            ASSERT_EQ(fft.spectrum[i].db, 10.0f * std::log10(fft.spectrum[i].power));
        }
    }
}

// The analyser prepares its window, twiddles and scratch once; its results must be exactly those
// of the routines called step by step, whatever the samples: tiny and huge ones, signed zeros,
// infinities and NaN (a NaN may carry any payload, so NaN only has to meet NaN).
TEST(FFTAnalyser, PreparedAnalysisIsBitIdenticalToTheRoutines) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float denormal = std::numeric_limits<float>::denorm_min();
    // A fixed seed makes every run draw the same blocks; the generators share rng by reference, so
    // the draws depend on the order of kinds and trials.
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> logScale(-12.0f, 4.0f);
    std::uniform_int_distribution<int> sparse(0, 7);
    // Multiples of denorm_min up to 2^23 in magnitude reach at most 2^23 * denorm_min = FLT_MIN,
    // so they span the denormal range.
    std::uniform_int_distribution<int> denormalSteps(-(1 << 23), 1 << 23);
    // Squares of samples near 3e38 overflow to infinity, and the window's zero end weights turn
    // infinities into NaN. The analyser must therefore produce the same infinities and NaNs as the
    // plain routines.
    const struct {
        const char* name;
        std::function<float(int n, int m)> sample;
    } kinds[] = {
        {"spread scales", [&](int, int) { return std::pow(10.0f, logScale(rng)) * unit(rng); }},
        // Mostly zeros of both signs, so that signed zeros meet in the butterflies.
        {"signed zeros",
         [&](int, int) {
             const int pick = sparse(rng);
             // One pick in eight is a random sample; the others are +0 or -0 by the pick's parity.
             return pick == 0 ? unit(rng) : pick % 2 == 0 ? 0.0f : -0.0f;
         }},
        // Denormal samples beside ones whose squares fall into the denormal range.
        {"denormals",
         [&](int, int m) {
             // Odd samples of up to 1e-20 have squares up to 1e-40, below the smallest normal
             // float.
             return m % 2 == 0 ? denormal * static_cast<float>(denormalSteps(rng))
                               : 1e-20f * unit(rng);
         }},
        {"near the float limit", [&](int, int) { return 3e38f * unit(rng); }},
        // At the window's zero end, where infinity times the weight is NaN.
        {"infinity at the first sample", [&](int, int m) { return m == 0 ? inf : unit(rng); }},
        {"infinities of both signs",
         [&](int n, int m) { return m == 1       ? inf
                                    : m == n - 2 ? -inf
                                                 : unit(rng); }},
        {"one NaN", [&](int n, int m) { return m == n / 2 + 1 ? nan : unit(rng); }},
    };
    // Any NaN matches any NaN; every other value must match bit for bit, so +0 and -0 count as
    // different.
    const auto same = [](float a, float b) {
        return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
    };
    // Every power of two from 4 to 16384, thirteen lengths; 2 is left out because RealFFT cannot
    // take it.
    for (int n = 4; n <= 16384; n *= 2) {
        // One analyser per length serves all 21 blocks, so any state left by a previous update
        // would show as a mismatch.
        FFT fft;
        fft.setup(n, 48000);
        for (const auto& kind : kinds) {
            for (int trial = 0; trial < 3; ++trial) {
                SCOPED_TRACE(testing::Message() << kind.name << ", n " << n << ", trial " << trial);
                const std::vector<float> block =
                    makeBlock(n, [&](int m) { return kind.sample(n, m); });
                fft.update(block.data());
                const PlainAnalysis plain = plainAnalysis(block, 48000);
                ASSERT_TRUE(same(fft.avgPower, plain.mean));
                for (int i = 0; i < n / 2; ++i) {
                    ASSERT_TRUE(same(fft.power[i], plain.powers[i])) << "bin " << i;
                    ASSERT_TRUE(same(fft.spectrum[i].power, plain.spectrum[i].power)) << i;
                    ASSERT_TRUE(same(fft.spectrum[i].db, plain.spectrum[i].db)) << i;
                    ASSERT_TRUE(same(fft.spectrum[i].freq, plain.spectrum[i].freq)) << i;
                }
            }
        }
    }
}

TEST(FFTAnalyser, AnalysisKeepsTheTableSizeAndTheUpperPowerEntries) {
    FFT fft;
    fft.setup(kN, 44100);
    // update must leave power[kN / 2] to power[kN - 1] alone; the test writes sentinels there,
    // relying on setup giving power at least kN entries.
    const float sentinel = -1.0f;
    for (int i = kN / 2; i < kN; ++i) {
        fft.power[i] = sentinel;
    }
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int round = 0; round < 3; ++round) {
        const std::vector<float> block = makeBlock(kN, [&](int) { return unit(rng); });
        // Repeated updates must neither grow nor shrink spectrum.
        fft.update(block.data());
        EXPECT_EQ(fft.spectrum.size(), 256u);
    }
    for (int i = kN / 2; i < kN; ++i) {
        EXPECT_EQ(fft.power[i], sentinel) << i;
    }
}

TEST(FFTAnalyser, PowerSpectrumOfAnOffsetWindowWithFewerBins) {
    FFT fft;
    fft.setup(kN, 44100);
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const std::vector<float> data = makeBlock(2 * kN, [&](int) { return unit(rng); });
    // The same 512 samples from offset 100, analysed by the plain path for comparison.
    const std::vector<float> window(data.begin() + 100, data.begin() + 100 + kN);
    const PlainAnalysis plain = plainAnalysis(window, 44100);

    std::vector<float> powers(kN / 2, -1.0f);
    float mean = 0;
    // As called here: start offset 100, 64 bins to report, the data, a window length of kN, the
    // output array and the mean. Only the first 64 bins of powers and spectrum receive results.
    fft.powerSpectrum(100, 64, data.data(), kN, powers.data(), mean);
    float total = 0;
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(powers[i], plain.powers[i]) << i;
        EXPECT_EQ(fft.spectrum[i].power, plain.powers[i]) << i;
        total = powers[i] + total;
    }
    // Bin 64 lies past the requested count: powers keeps its -1 and spectrum keeps setup's zero.
    EXPECT_EQ(powers[64], -1.0f);
    EXPECT_EQ(fft.spectrum[64].power, 0.0f);
    // The mean divides the float sum of only the reported bins by their count, 64, not by kN / 2.
    EXPECT_EQ(mean, total / 64.0f);
}

// A window of another length than bufferSize, shorter or longer: the powers are that window's
// own analysis, while the bin frequencies still step by sampleRate / bufferSize.
TEST(FFTAnalyser, PowerSpectrumOfAWindowLongerOrShorterThanTheBuffer) {
    const struct {
        int bufferSize;
        int windowSize;
        int half;
        float freqStep;  // 44100 / bufferSize
    } cases[] = {{512, 128, 64, 86.1328125f}, {64, 512, 32, 689.0625f}, {16, 256, 8, 2756.25f}};
    std::mt19937 rng(6);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "buffer " << c.bufferSize << ", window " << c.windowSize);
        FFT fft;
        fft.setup(c.bufferSize, 44100);
        const std::vector<float> window = makeBlock(c.windowSize, [&](int) { return unit(rng); });
        const PlainAnalysis plain = plainAnalysis(window, 44100);

        std::vector<float> powers(c.half);
        float mean = 0;
        fft.powerSpectrum(0, c.half, window.data(), c.windowSize, powers.data(), mean);
        float total = 0;
        for (int i = 0; i < c.half; ++i) {
            EXPECT_EQ(powers[i], plain.powers[i]) << i;
            EXPECT_EQ(fft.spectrum[i].power, plain.powers[i]) << i;
            EXPECT_EQ(fft.spectrum[i].db, plain.spectrum[i].db) << i;
            // The step comes from bufferSize: bin i on a 64 buffer at 44100 is 689.0625 * i even
            // though the window holds 512 samples.
            EXPECT_EQ(fft.spectrum[i].freq, c.freqStep * static_cast<float>(i)) << i;
            total = plain.powers[i] + total;
        }
        EXPECT_EQ(mean, total / static_cast<float>(c.half));
    }
}

// Lengths the transform cannot take end the process with the routines' own message, naming the
// length that the complex transform would get (half the analysed length), like 2, 6 or 12 do.
TEST(FFTAnalyserDeathTest, UnusableLengthsEndWithTheRoutinesMessage) {
    const std::vector<float> data(64, 0.25f);
    // Each lambda runs inside EXPECT_EXIT's child process, so its exit ends only that child.
    const auto analyseAfterSetup = [&](int size) {
        return [&data, size] {
            FFT fft;
            fft.setup(size, 44100);
            fft.update(data.data());
        };
    };
    const auto analyseWindowOf = [&](int windowSize) {
        return [&data, windowSize] {
            FFT fft;
            fft.setup(kN, 44100);
            std::vector<float> powers(kN);
            float mean = 0;
            // A bad window length fails even on an analyser set up with the valid kN.
            fft.powerSpectrum(0, 0, data.data(), windowSize, powers.data(), mean);
        };
    };
    const struct {
        const char* name;
        std::function<void()> run;
        const char* message;
    } cases[] = {
        {"update without setup",
         [&data] {
             FFT fft;
             fft.update(data.data());
         },
         "^0 is not a power of two\n$"},
        {"setup 0", analyseAfterSetup(0), "^0 is not a power of two\n$"},
        {"setup 1", analyseAfterSetup(1), "^0 is not a power of two\n$"},
        {"setup 2", analyseAfterSetup(2), "^1 is not a power of two\n$"},
        {"setup 12", analyseAfterSetup(12), "^6 is not a power of two\n$"},
        {"setup -2", analyseAfterSetup(-2), "^-1 is not a power of two\n$"},
        {"setup -4", analyseAfterSetup(-4), "^-2 is not a power of two\n$"},
        {"setup -512", analyseAfterSetup(-512), "^-256 is not a power of two\n$"},
        {"window 0 of a prepared analyser", analyseWindowOf(0), "^0 is not a power of two\n$"},
        {"window -4 of a prepared analyser", analyseWindowOf(-4), "^-2 is not a power of two\n$"},
    };
    for (const auto& c : cases) {
        // Exit code 1 and the exact message. The length printed is half the analysed length: setup
        // 12 prints 6 and setup -512 prints -256. Sizes 0 and 1 both print 0 by integer division.
        EXPECT_EXIT(c.run(), testing::ExitedWithCode(1), c.message) << c.name;
    }
}
