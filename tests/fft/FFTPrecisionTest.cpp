/*
 * Pins the exact float bits that each precision rule of the window, the complex and real
 * transforms and the analyser yields on fixed inputs. Each PrecisionRow pairs a rule name with a
 * function that runs one routine and returns its outputs flattened into one vector. Every entry of
 * that vector is compared byte for byte with the expected row. Transform rows join the real
 * outputs followed by the imaginary ones, and analysis rows go through a set-up FFT so its
 * prepared state is covered as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include "FFT.h"

// The rounding of every step of the window, the transforms and the analysis is part of their
// contract. These bit patterns were worked out once, for a few fixed inputs, by
// fft_precision_reference.py in this folder: it evaluates each written rule step by step in
// Python (doubles, with every single-precision step rounded to float, and the C library's sin,
// cos, sinf and log10f), without calling this code, and prints the rows below. Each row pins one
// rule: forming that one step in the other precision or order changes the row's bits, which the
// script checks before it prints.

namespace {

// Used in the expected inverse row, where sums overflow before the final division by n.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Eight samples. The Hann weights at both ends are zero, so the first and last outputs are zeros
// carrying the input's sign: -0.0 for the negative first sample.
const std::vector<float> kWindowIn = {-0x1.fadff4p+0f, -0x1.1e2858p-4f, 0x1.d27cbp-1f,
                                      0x1.12c1dp+1f,   -0x1.84edfcp-2f, -0x1.808afp+0f,
                                      0x1.1861dep-3f,  0x1.cfb022p-1f};
// Fifteen samples, an odd count, so the triangular window keeps the last one unweighted and the
// row's last entry equals it.
const std::vector<float> kTriangularIn = {
    0x1.9eb246p-3f,  0x1.e66efcp-1f,  0x1.37c49p+0f,   -0x1.2f956ep-2f, -0x1.fffbd4p+0f,
    -0x1.28f774p-3f, 0x1.474a98p-2f,  0x1.e8ebcp+1f,   0x1.99da2cp-2f,  -0x1.056c54p-5f,
    -0x1.a36f58p-3f, -0x1.e3d284p-1f, -0x1.282a36p+0f, 0x1.361fap-2f,   0x1.ffda76p+0f};
// Sixteen complex points for the forward transform; the row holds the 16 real outputs, then the 16
// imaginary ones.
const std::vector<float> kComplexRe = {
    0x1.f1ce42p-3f,  -0x1.d19d34p-2f, -0x1.84edfcp+1f, 0x1.9eb246p-2f,
    0x1.85fae6p-1f,  -0x1.f9e2fep-3f, 0x1.4cc50ap-4f,  0x1.e66efcp+1f,
    -0x1.0d15bap-2f, -0x1.68977p+0f,  0x1.b5b8b2p-3f,  0x1.37c49p-2f,
    -0x1.fe9f86p+1f, 0x1.4bab6ep-4f,  0x1.d7d86ep+0f,  -0x1.2f956ep-3f};
const std::vector<float> kComplexIm = {
    -0x1.e44d92p-1f, -0x1.3a4296p+1f, 0x1.1861dep-2f,  0x1.f032a2p+0f,
    0x1.4cc50ap-6f,  -0x1.d534d4p-1f, -0x1.5a0f6ap+1f, 0x1.e94d3ap-3f,
    0x1.f8cfe4p+0f,  0x1.4bab6ep-5f,  -0x1.c301f6p-1f, -0x1.77928cp+1f,
    0x1.9e9a92p-3f,  0x1.fe16cp+0f,   0x1.eec3p-5f,    -0x1.add3c4p-1f};
// Sixty-four real samples for RealFFT, which returns 32 re and 32 im values.
const std::vector<float> kRealIn = {
    -0x1.bc843cp-2f, -0x1.b9281ep+0f, 0x1.ac6edcp-9f,  0x1.bfcce6p-1f,  0x1.b5b8b2p+1f,
    -0x1.ac657cp-7f, -0x1.c301f6p+0f, -0x1.b2361cp-3f, 0x1.414064p-5f,  0x1.c6234ap+1f,
    0x1.aea088p-2f,  -0x1.ac3ffcp-4f, -0x1.c930bcp-3f, -0x1.aaf81ap-1f, 0x1.0b966ap-2f,
    0x1.cc2a2ep-2f,  0x1.a73cfcp+0f,  -0x1.410122p-6f, -0x1.cf0f7cp-1f, -0x1.a36f58p+1f,
    0x1.765dccp-5f,  0x1.d1e086p+0f,  0x1.9f8f5ap-3f,  -0x1.abaa14p-4f, -0x1.d49d2cp+1f,
    -0x1.9b9d2ap-2f, 0x1.e0e3a4p-3f,  0x1.d7455p-3f,   0x1.9798f8p-1f,  -0x1.0b0414p-1f,
    -0x1.d9d8d2p-2f, -0x1.9382fp+0f,  0x1.258aa8p-5f,  0x1.dc579ap-1f,  0x1.8f5b3ep+1f,
    -0x1.400462p-4f, -0x1.dec188p+0f, -0x1.8b2212p-3f, 0x1.5a701ap-3f,  0x1.e11682p+1f,
    0x1.86d79ap-2f,  -0x1.74ccaap-2f, -0x1.e3566ep-3f, -0x1.827c08p-1f, 0x1.8f18e8p-1f,
    0x1.e58134p-2f,  0x1.7e0f8cp+0f,  -0x1.a953bp-5f,  -0x1.e796b8p-1f, -0x1.799258p+1f,
    0x1.c37bd8p-4f,  0x1.e996e8p+0f,  0x1.75049cp-3f,  -0x1.dd904p-3f,  -0x1.eb81a8p+1f,
    -0x1.70668ep-2f, 0x1.f78fc2p-2f,  0x1.ed56e8p-3f,  0x1.6bb86p-1f,   -0x1.08bc9cp+0f,
    -0x1.ef168ep-2f, -0x1.66fa48p+0f, 0x1.15a5c2p-4f,  0x1.f0c08cp-1f};
// Eight points for the inverse transform. Some sums reach infinity before the division by n, as
// the kInf entries of the expected row show.
const std::vector<float> kInverseRe = {0x1.a2964ap+126f, -0x1.e216f6p+123f, 0x1.11472ap+124f,
                                       0x1.44b8bap+127f, -0x1.fe9f86p+124f, 0x1.075ddep+126f,
                                       0x1.9e9a92p+122f, -0x1.f61e22p+125f};
const std::vector<float> kInverseIm = {0x1.64p-141f,  -0x1.ffcp-139f, 0x1.7cp-142f,   -0x1.18p-143f,
                                       -0x1.48p-143f, 0x1.fdp-141f,   -0x1.928p-139f, 0x1.18p-144f};
// Thirty-two samples for the analyser: 16 bins of power and dB and one mean.
const std::vector<float> kAnalysisIn = {
    -0x1.3f84a6p+1f, -0x1.f35416p-2f, -0x1.cccf4ap+0f, -0x1.b99baap-4f, 0x1.cefd1ep-3f,
    0x1.91b04p+1f,   0x1.fffe4cp-2f,  0x1.8e6e76p+0f,  0x1.baa11p-5f,   -0x1.c300aap-2f,
    -0x1.cf0f7cp+1f, -0x1.f2260ap-2f, -0x1.3b6c6ep+0f, 0x1.4e0426p-9f,  0x1.43945ep-1f,
    0x1.f474dap+1f,  0x1.ca82d6p-2f,  0x1.b02aecp-1f,  -0x1.e34cdep-5f, -0x1.94e75cp-1f,
    -0x1.fff0aep+1f, -0x1.8b2212p-2f, -0x1.a6393ap-2f, 0x1.cc59aap-4f,  0x1.d1435cp-1f,
    0x1.f0eabep+1f,  0x1.374bd2p-2f,  -0x1.4dffb4p-5f, -0x1.479b7cp-3f, -0x1.f5884ep-1f,
    -0x1.c82a2ep+1f, -0x1.a6aeaep-3f};

// One rule of the contract: compute reruns the routine on its fixed input, and its result must
// match expected entry for entry and bit for bit.
struct PrecisionRow {
    const char* rule;
    std::function<std::vector<float>()> compute;
    std::vector<float> expected;
};

// Concatenates re then im, so a row of 2n entries covers both outputs of a transform.
std::vector<float> joined(const std::vector<float>& re, const std::vector<float>& im) {
    std::vector<float> out = re;
    out.insert(out.end(), im.begin(), im.end());
    return out;
}

// Hann (kind 3) in place on a copy of kWindowIn.
std::vector<float> windowed() {
    std::vector<float> x = kWindowIn;
    fft_routines::WindowFunc(3, static_cast<int>(x.size()), x.data());
    return x;
}

// Triangular (kind 1) in place on a copy of kTriangularIn.
std::vector<float> triangular() {
    std::vector<float> x = kTriangularIn;
    fft_routines::WindowFunc(1, static_cast<int>(x.size()), x.data());
    return x;
}

// Runs the complex transform in the given direction; n comes from re, so im must be at least as
// long.
std::vector<float> complexTransform(bool inverse, const std::vector<float>& re,
                                    const std::vector<float>& im) {
    const int n = static_cast<int>(re.size());
    std::vector<float> outRe(n), outIm(n);
    fft_routines::FFT(n, inverse, re.data(), im.data(), outRe.data(), outIm.data());
    return joined(outRe, outIm);
}

// RealFFT of the 64 samples into 32 re and 32 im values.
std::vector<float> realTransform() {
    const int half = static_cast<int>(kRealIn.size()) / 2;
    std::vector<float> re(half), im(half);
    fft_routines::RealFFT(static_cast<int>(kRealIn.size()), kRealIn.data(), re.data(), im.data());
    return joined(re, im);
}

// Selects which of the analyser's outputs a row reads.
enum class AnalysisPart { power, db, mean };

// Through the analyser itself, so that its prepared window and transform are pinned too.
std::vector<float> analysis(AnalysisPart part) {
    // n = 32 at 44100; the sample rate only sets the bin frequencies, which no row reads.
    const int n = static_cast<int>(kAnalysisIn.size());
    FFT fft;
    fft.setup(n, 44100);
    fft.update(kAnalysisIn.data());
    std::vector<float> out;
    for (int i = 0; i < n / 2; ++i) {
        if (part == AnalysisPart::power) {
            out.push_back(fft.power[i]);
            // Also checks that power[i] and spectrum[i].power hold the same bits, since the row
            // reads only power.
            EXPECT_EQ(std::memcmp(&fft.power[i], &fft.spectrum[i].power, sizeof(float)), 0) << i;
        } else if (part == AnalysisPart::db) {
            out.push_back(fft.spectrum[i].db);
        }
    }
    // The mean row has a single entry, avgPower.
    if (part == AnalysisPart::mean) {
        out.push_back(fft.avgPower);
    }
    return out;
}

// Hexfloat text for failure messages, so a mismatch shows exact bits rather than a rounded
// decimal.
std::string hex(float v) {
    std::ostringstream text;
    text << std::hexfloat << v;
    return text.str();
}

}  // namespace

TEST(FFTPrecision, EachRuleGivesItsPinnedBits) {
    // The Hann row's signed zeros and the inverse row's infinities are part of the pinned bits as
    // well.
    const PrecisionRow rows[] = {
        {"Hann weight and product in double, stored as float",
         windowed,
         {-0.0f, -0x1.aef70ap-7f, 0x1.1d2526p-1f, 0x1.0526fep+1f, -0x1.71abecp-2f, -0x1.d61c8ep-1f,
          0x1.a64466p-6f, 0.0f}},
        {"triangular: first half's weight and product in float, second half's product in "
         "double; an odd last sample kept",
         triangular,
         {0.0f, 0x1.15f648p-3f, 0x1.644e5cp-2f, -0x1.0436fp-3f, -0x1.248fe8p+0f, -0x1.a83cfp-4f,
          0x1.188914p-2f, 0x1.e8ebcp+1f, 0x1.5f4d4ap-2f, -0x1.75762ep-6f, -0x1.df5aaep-4f,
          -0x1.9eb47p-2f, -0x1.52796p-2f, 0x1.626d48p-5f, 0x1.ffda76p+0f}},
        {"twiddle recurrence in float, restarted in every block",
         [] { return complexTransform(false, kComplexRe, kComplexIm); },
         {-0x1.d0c4dp+0f,  -0x1.8d1738p+1f, 0x1.33368cp+2f,  0x1.846572p+1f,  -0x1.4d6a0ep+1f,
          0x1.0d36c6p+2f,  0x1.c71edcp+2f,  -0x1.12f6ap-1f,  -0x1.9eb57cp+2f, 0x1.295fd4p+2f,
          -0x1.3a7754p+1f, 0x1.ff2454p+0f,  -0x1.0b6312p+1f, -0x1.7fd714p+1f, 0x1.b0386ap+1f,
          -0x1.997c04p+1f, -0x1.3beff6p+2f, 0x1.3338dcp+1f,  -0x1.2d4c7cp+3f, -0x1.1ecff6p+4f,
          -0x1.e44898p+0f, 0x1.f8fbe6p+3f,  0x1.1d77cp+2f,   0x1.468e24p-1f,  0x1.ddf8dp-1f,
          -0x1.2201a8p-2f, 0x1.861618p+0f,  -0x1.416dcp+3f,  0x1.5c7944p+3f,  -0x1.521726p+3f,
          0x1.a93e6cp+2f,  -0x1.abd338p+1f}},
        {"split step in float, left to right; split twiddle advanced in float",
         realTransform,
         {-0x1.361f6p+0f,  -0x1.176efp+0f,  0x1.974f54p+1f,  -0x1.f90a8cp+0f, -0x1.bbefbcp+0f,
          -0x1.a5e0e6p+0f, -0x1.9552dp+0f,  -0x1.80fe54p+0f, -0x1.5dd5ccp+0f, -0x1.0ad06p+0f,
          0x1.55fc2p-2f,   -0x1.0f8ef8p+3f, -0x1.f81d28p+1f, -0x1.eafa84p+1f, -0x1.4fa7bap+2f,
          0x1.7080e2p+4f,  0x1.39a0a6p-1f,  -0x1.fb6f8p-2f,  -0x1.b0479cp-1f, -0x1.f2146cp-1f,
          -0x1.f21ff4p-1f, -0x1.9fcd9p-1f,  -0x1.d259cp-3f,  0x1.abd908p+1f,  -0x1.1a27d2p+3f,
          -0x1.5924a8p+2f, -0x1.7e05c2p+2f, -0x1.619f9p+3f,  0x1.2d987ap+4f,  0x1.bb7298p+1f,
          0x1.8f2754p+0f,  0x1.e4ec74p-1f,  0x1.93b534p-1f,  0x1.1fd16cp+0f,  0x1.0926aep+4f,
          -0x1.114402p+0f, 0x1.43dcp-3f,    0x1.be14e4p-1f,  0x1.92bec4p+0f,  0x1.3aee76p+1f,
          0x1.eaec66p+1f,  0x1.a7d8d8p+2f,  0x1.0ddbfcp+4f,  -0x1.57a092p+5f, -0x1.389b16p+3f,
          -0x1.5d9798p+2f, -0x1.d0992p+1f,  -0x1.0b338ap+2f, -0x1.24762ep+1f, -0x1.b5e4eep+0f,
          -0x1.40167p+0f,  -0x1.a172a8p-1f, -0x1.52844p-2f,  0x1.5f5ep-2f,    0x1.ac633p+0f,
          0x1.efc4cep+2f,  -0x1.5a5ccp+3f,  -0x1.237824p+2f, -0x1.d7db8ap+1f, -0x1.3f60cp+2f,
          0x1.7d96cp+2f,   0x1.640c16p-1f,  0x1.4dd96cp-3f,  0x1.1c8208p-5f}},
        {"inverse divided by n after the last stage",
         [] { return complexTransform(true, kInverseRe, kInverseIm); },
         {0x1.ed539ep+124f, -0x1.3f59p+123f, 0x1.8965ecp+122f, kInf, -0x1.b0a708p+122f, kInf,
          0x1.8965e4p+122f, -0x1.3f58f8p+123f, -0x1.2cbeb2p+100f, -0x1.c2517ap+123f,
          0x1.868ec8p+122f, -0x1.6d8142p+123f, 0x1.2cbeb2p+100f, 0x1.6d8136p+123f,
          -0x1.868ec8p+122f, 0x1.c25186p+123f}},
        {"power re*re + im*im in float",
         [] { return analysis(AnalysisPart::power); },
         {0x1.01cc9cp+7f, 0x1.39761ep-4f, 0x1.9d2d0ap+4f, 0x1.b87b1p+7f, 0x1.1c4674p+7f,
          0x1.de4dc8p+1f, 0x1.5669dap-4f, 0x1.2b4254p-5f, 0x1.99f348p+1f, 0x1.aedf34p+5f,
          0x1.d30c8p+5f, 0x1.2c577ep+2f, 0x1.5a4b2p-6f, 0x1.08988ep-10f, 0x1.fcd31p-4f,
          0x1.34ca68p+5f}},
        {"dB as 10 * log10f(power) in float",
         [] { return analysis(AnalysisPart::db); },
         {0x1.51a3e8p+4f, -0x1.652d2p+3f, 0x1.c3d846p+3f, 0x1.76dd1p+4f, 0x1.586ef6p+4f,
          0x1.6e6568p+2f, -0x1.58e62p+3f, -0x1.cbf31cp+3f, 0x1.43889cp+2f, 0x1.150056p+4f,
          0x1.1a9a84p+4f, 0x1.adb80ap+2f, -0x1.0bffp+4f, -0x1.df5a64p+4f, -0x1.21da7ap+3f,
          0x1.fbb428p+3f}},
        {"mean: float sum in bin order, divided by the bin count",
         [] { return analysis(AnalysisPart::mean); },
         {0x1.53f52cp+5f}},
    };
    for (const PrecisionRow& row : rows) {
        SCOPED_TRACE(row.rule);
        const std::vector<float> actual = row.compute();
        // Lengths are checked first so the loop below never reads past the shorter vector.
        ASSERT_EQ(actual.size(), row.expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // memcmp rather than ==, so -0.0 and 0.0 differ and an infinity must match one of the
            // same sign.
            EXPECT_EQ(std::memcmp(&actual[i], &row.expected[i], sizeof(float)), 0)
                << "entry " << i << ": " << hex(actual[i]) << ", expected " << hex(row.expected[i]);
        }
    }
}
