#pragma once

#include <vector>

#include "FFT.h"

// Mean power of the bins whose frequency lies in [lowest, highest], both bounds included; a
// frequency that is not a number is in no band. An empty band gives 0/0, not a number.
float bandAverage(const std::vector<Spectrum>& spectrum, float lowest, float highest);
