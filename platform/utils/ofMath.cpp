/*
 * Random numbers from one process-wide Mersenne Twister, seeded on first use from the clock and
 * process ID unless ofSeedRandom reseeds it, plus a Euclidean distance.
 */
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <random>

#include "ofUtils.h"

namespace {

std::mt19937& generator() {
    static std::mt19937 engine = [] {
        auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        // Low and high halves of the tick count both feed the seed, along with the process ID.
        std::seed_seq seed{static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32),
                           static_cast<unsigned>(getpid())};
        return std::mt19937(seed);
    }();
    return engine;
}

}  // namespace

float ofRandom(float max) {
    // generate_canonical can round up to 1; redraw so that the bound stays exclusive.
    float r;
    do {
        // Scaled by max of either sign: max = -5 gives a value in (-5, 0]; max = 0 returns 0
        // without a redraw.
        r = std::generate_canonical<float, 24>(generator()) * max;
    } while (max != 0 && std::fabs(r) >= std::fabs(max));
    return r;
}

// Reseeds the shared engine, so later ofRandom calls repeat for the same seed.
void ofSeedRandom(unsigned seed) { generator().seed(seed); }

float ofDist(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1;
    float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}
