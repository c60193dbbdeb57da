#pragma once

#include <cstddef>
#include <vector>

// A gesture that never ends (a threshold below the noise) would grow its lists by one entry a
// frame. Past this many entries the list is folded into one entry holding its running total.
constexpr std::size_t kGestureListLimit = 4096;

// Appends a band value to a gesture list. Folding keeps the decision exact: the total of the list
// in index order from 0 is the same float sum whether or not it was folded.
void appendToGesture(std::vector<float>& list, float value);
