// The per-frame step: volume sample, band averages, and the gesture episodes with their
// tap/swipe decision.
#include <iostream>
#include <numeric>

#include "bandAverage.h"
#include "gestureList.h"
#include "ofApp.h"

void ofApp::update() {
    soundProbe.update();

    const float volume = soundProbe.fft.avgPower;
    const float thresholdValue = threshold;
    // Strictly above: a volume equal to the threshold, say 5 against 5, fails both this test and
    // the ending test below, so it keeps an open gesture going without adding band values.
    const bool aboveThreshold = volume > thresholdValue;

    if (aboveThreshold) {
        volumeGraph.add(volume, 1);
    } else {
        volumeGraph.add(volume);
    }

    const float lowAverage = bandAverage(soundProbe.fft.spectrum, 100, 1000);
    const float highAverage = bandAverage(soundProbe.fft.spectrum, 3000, 8000);

    if (aboveThreshold) {
        lowBandGraph.add(lowAverage);
        appendToGesture(gestureLowBand, lowAverage);
        highBandGraph.add(highAverage);
        appendToGesture(gestureHighBand, highAverage);
    }

    if (aboveThreshold && !bGestureActive) {
        // The onset frame's own band values go with the clearing.
        bGestureActive = true;
        lowBandGraph.clear();
        highBandGraph.clear();
        gestureLowBand.clear();
        gestureHighBand.clear();
        return;
    }

    if (thresholdValue > volume && bGestureActive) {
        bGestureActive = false;
        const float lowTotal = std::accumulate(gestureLowBand.begin(), gestureLowBand.end(), 0.0f);
        const float highTotal =
            std::accumulate(gestureHighBand.begin(), gestureHighBand.end(), 0.0f);
        // Totals of 55 and 5 give 11, a tap; 50 and 5 give 10, a swipe. A gesture that ends the
        // frame after its onset has empty lists, so 0/0 is not a number, the comparison fails and
        // it counts as a swipe.
        const float quotient = lowTotal / highTotal;
        if (quotient > 10) {
            resultText = "Tap";
            std::cout << "Tap!!" << std::endl;
        } else {
            resultText = "Swipe";
            std::cout << "Swipe!!" << std::endl;
        }
        // The draw step lowers this by one each frame, so the word fades out over 255 frames.
        resultAlpha = 255;
    }
}
