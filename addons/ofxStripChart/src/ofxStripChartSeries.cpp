/*
 * Appends one sample per series with a marker for each, drops the oldest samples beyond the length
 * limit, and recomputes maxValue and minValue over every sample still held. Labels grow to fit the
 * widest call, even while paused.
 */
#include <algorithm>

#include "ofxStripChart.h"

void ofxStripChart::setBufSize(int size) { bufSizeSlider = size; }

void ofxStripChart::setMaxLengthOfData(int& length) { maxLengthOfData = length; }

// Flag 2: any flag but 1 is drawn without a marker.
void ofxStripChart::add(float value) { add(value, 2); }

void ofxStripChart::add(float value, int flag) { add(std::vector<float>{value}, flag); }

void ofxStripChart::add(std::vector<float> values, int flag) {
    const size_t count = values.size();
    if (count > labels.size()) {
        labels.resize(count);
    }
    if (pauseToggle || count == 0) {
        return;
    }
    // More values than series drops every series and starts all of them anew. With two series of
    // 100 samples, adding three values leaves three series of one sample each.
    if (data.size() < count) {
        data.assign(count, {});
        flags.assign(count, {});
    }

    // A negative limit (reachable through setBufSize or a hand-edited settings file) counts as 0,
    // so series stay bounded whatever the slider holds.
    const size_t limit = static_cast<size_t>(std::max(maxLengthOfData, 0));
    bool anyNoted = false;
    float largest = 0;
    float smallest = 0;
    for (size_t i = 0; i < count; ++i) {
        std::vector<float>& series = data[i];
        std::vector<int>& markers = flags[i];
        series.push_back(values[i]);
        markers.push_back(flag);
        // The oldest samples sit at the front. At limit 128, a push to 129 erases one from the
        // front of both vectors, so they keep the same length.
        if (series.size() > limit) {
            const auto excess = static_cast<std::ptrdiff_t>(series.size() - limit);
            series.erase(series.begin(), series.begin() + excess);
            markers.erase(markers.begin(), markers.begin() + excess);
        }
        if (series.empty()) {
            continue;
        }
        // The first candidate is kept unless a later value compares strictly past it.
        const float seriesMax = *std::max_element(series.begin(), series.end());
        const float seriesMin = *std::min_element(series.begin(), series.end());
        if (!anyNoted) {
            largest = seriesMax;
            smallest = seriesMin;
            anyNoted = true;
        } else {
            largest = std::max(largest, seriesMax);
            smallest = std::min(smallest, seriesMin);
        }
    }
    // Series past count are left out, so a call with fewer values than series ignores the other
    // series' samples.
    if (anyNoted) {
        maxValue = largest;
        minValue = smallest;
    }
}

void ofxStripChart::clear() {
    data.clear();
    flags.clear();
}
