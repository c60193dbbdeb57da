/*
 * Appends a band value, first folding a full list into one entry holding its sum.
 */
#include "gestureList.h"

#include <numeric>

void appendToGesture(std::vector<float>& list, float value) {
    if (list.size() >= kGestureListLimit) {
        const float total = std::accumulate(list.begin(), list.end(), 0.0f);
        list.assign(1, total);
    }
    list.push_back(value);
}
