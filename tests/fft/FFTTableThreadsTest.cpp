#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "FFTRoutines.h"

// The lookup table is built lazily by the first transform; transforms that start together on
// several threads must all see it built once and complete.
TEST(FFTTable, FirstTransformsOnSeveralThreadsShareOneTable) {
    ASSERT_EQ(fft_routines::gFFTBitTable, nullptr);
    const int n = 256;
    std::vector<float> impulse(n, 0.0f);
    impulse[0] = 1.0f;

    std::vector<std::vector<float>> results(8, std::vector<float>(2 * n));
    std::vector<std::thread> threads;
    for (auto& r : results) {
        threads.emplace_back([&impulse, &r] {
            fft_routines::FFT(n, false, impulse.data(), nullptr, r.data(), r.data() + n);
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    int** table = fft_routines::gFFTBitTable;
    ASSERT_NE(table, nullptr);
    fft_routines::InitFFT();
    EXPECT_EQ(fft_routines::gFFTBitTable, table);
    for (const auto& r : results) {
        EXPECT_EQ(r, results[0]);
    }
}
