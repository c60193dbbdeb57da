#pragma once

#include "AnalysisHandOver.h"
#include "FFT.h"
#include "ofFbo.h"
#include "ofSoundBuffer.h"
#include "ofSoundStream.h"
#include "ofSoundStreamSettings.h"

// The sound input: opens the default input as a mono stream, analyses every buffer on the audio
// thread and, once a frame, shows the newest complete analysis in fft and as a spectrum image.
//
// Threads: setup, update, drawSpectrum and destruction on the main thread; audioIn on the audio
// thread only, from inside setup until destruction. fft is written only by update and is read
// only on the main thread, so it holds one analysis unchanged from one update to the next.
class ofxSoundProbe {
public:
    ofxSoundProbe() = default;
    ~ofxSoundProbe();
    ofxSoundProbe(const ofxSoundProbe&) = delete;
    ofxSoundProbe& operator=(const ofxSoundProbe&) = delete;

    // Chooses the input device (the last one flagged as default input, at its lowest rate; with
    // none flagged the interface's default input at 44100 Hz), creates every analysis buffer and
    // the image, then opens and starts the stream. Completes even when no stream opens.
    void setup(int bufferSize);
    // The audio thread's entry: analyses channel 0 of the buffer's first bufferSize frames.
    void audioIn(ofSoundBuffer& buffer);
    // Takes the newest complete analysis into fft, then renders the spectrum image from it.
    void update();
    // The image stretched into (x, y, w, h), in the current drawing colour.
    void drawSpectrum(int x, int y, int w, int h);

private:
    ofSoundStream soundStream;
    ofSoundStreamSettings settings;

public:  // between private members, to keep the declared member order
    FFT fft;

private:
    void chooseInputDevice();
    void renderSpectrum();

    int bufferSize = 0;
    ofFbo powerFbo;
    float* samples = nullptr;  // channel 0 of the latest buffer; audio thread only

    FFT analyser;  // the audio thread's own; its results reach fft through handOver
    AnalysisHandOver handOver;
};
