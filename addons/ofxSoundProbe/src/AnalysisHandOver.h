#pragma once

#include <vector>

#include "FFT.h"
#include "TripleBuffer.h"

// Passes whole analyses (average power and the bin table) from the audio thread to the main
// thread. Every slot is sized by prepare, so neither side allocates afterwards.
class AnalysisHandOver {
public:
    void prepare(int bins);

    // Audio thread: makes the analyser's latest results the newest complete analysis.
    void publish(const FFT& analyser);

    // Main thread: copies the newest complete analysis into visible (its average power, its bin
    // table and the bin powers of its power array), if one was completed since the last call;
    // otherwise leaves visible as it is. Returns whether it copied.
    bool takeInto(FFT& visible);

private:
    struct Analysis {
        float avgPower = 0;
        std::vector<Spectrum> spectrum;
    };

    TripleBuffer<Analysis> slots;
};
