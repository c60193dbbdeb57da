#pragma once

#include <cstddef>
#include <random>
#include <vector>

// n samples of uniform white noise in [-0.5, 0.5), the same for the same seed on every run.
inline std::vector<float> uniformNoise(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    std::vector<float> samples(n);
    for (float& x : samples) {
        x = unit(rng);
    }
    return samples;
}
