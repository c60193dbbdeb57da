/*
 * Sums the power of every bin whose frequency lies in the band, then divides by how many bins
 * matched.
 */
#include "bandAverage.h"

float bandAverage(const std::vector<Spectrum>& spectrum, float lowest, float highest) {
    float sum = 0;
    int count = 0;
    for (const Spectrum& bin : spectrum) {
        if (lowest <= bin.freq && bin.freq <= highest) {
            sum += bin.power;
            count++;
        }
    }
    return sum / static_cast<float>(count);
}
