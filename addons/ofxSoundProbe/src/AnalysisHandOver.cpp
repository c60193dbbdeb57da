/*
 * Copies each finished analysis from the audio-thread analyser into the triple buffer's back slot,
 * and on the main thread from the newest slot into a second analyser. prepare sizes every slot
 * first, so neither copy allocates.
 */
#include "AnalysisHandOver.h"

#include <algorithm>

void AnalysisHandOver::prepare(int bins) {
    slots.forEachSlot([bins](Analysis& slot) {
        slot.avgPower = 0;
        slot.spectrum.assign(bins, Spectrum{});
    });
}

void AnalysisHandOver::publish(const FFT& analyser) {
    Analysis& slot = slots.back();
    slot.avgPower = analyser.avgPower;
    // Copying only the shorter length means a size mismatch truncates instead of overrunning.
    const std::size_t n = std::min(slot.spectrum.size(), analyser.spectrum.size());
    std::copy_n(analyser.spectrum.begin(), n, slot.spectrum.begin());
    slots.publish();
}

bool AnalysisHandOver::takeInto(FFT& visible) {
    if (!slots.take()) {
        return false;
    }
    const Analysis& newest = slots.front();
    visible.avgPower = newest.avgPower;
    const std::size_t n = std::min(visible.spectrum.size(), newest.spectrum.size());
    std::copy_n(newest.spectrum.begin(), n, visible.spectrum.begin());
    // The power array repeats the table's bin powers in its first half.
    for (std::size_t i = 0; i < n; ++i) {
        visible.power[i] = newest.spectrum[i].power;
    }
    return true;
}
