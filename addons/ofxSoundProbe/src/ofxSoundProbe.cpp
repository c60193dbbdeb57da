/*
 * Analyses each one-channel input block on the audio thread with analyser and hands the result to
 * fft through handOver. On the main thread, update takes the newest result and draws fft's bin
 * powers into an offscreen buffer. setup sizes every buffer before it starts the stream.
 */
#include "ofxSoundProbe.h"

#include <algorithm>

#include "ofGraphics.h"

ofxSoundProbe::~ofxSoundProbe() {
    // The stream is the first member, so it would be destroyed last: stop it before anything
    // that audioIn touches goes.
    soundStream.close();
    delete[] samples;
}

void ofxSoundProbe::setup(int size) {
    bufferSize = size;
    chooseInputDevice();
    settings.setInListener(this);
    settings.numOutputChannels = 0;
    settings.numInputChannels = 1;
    settings.bufferSize = static_cast<std::size_t>(bufferSize);

    const int rate = static_cast<int>(settings.sampleRate);
    fft.setup(bufferSize, rate);
    analyser.setup(bufferSize, rate);
    delete[] samples;
    // Value-initialised to zeros, so a first block shorter than bufferSize analyses silence past
    // its end.
    samples = new float[bufferSize]();
    handOver.prepare(bufferSize / 2);
    powerFbo.allocate(bufferSize / 2, bufferSize / 2, GL_RGBA, 0);

    soundStream.setup(settings);
}

void ofxSoundProbe::chooseInputDevice() {
    // Each default input overwrites the previous choice, so the last one listed wins, at its first
    // listed rate.
    for (const ofSoundDevice& device : soundStream.getDeviceList(ofSoundDevice::DEFAULT)) {
        if (!device.isDefaultInput) {
            continue;
        }
        settings.setInDevice(device);
        if (!device.sampleRates.empty()) {
            settings.sampleRate = device.sampleRates.front();
        }
    }
}

void ofxSoundProbe::audioIn(ofSoundBuffer& buffer) {
    // Frames beyond bufferSize are dropped; a short block leaves the previous block's samples in
    // the tail.
    const std::size_t n = std::min(buffer.getNumFrames(), static_cast<std::size_t>(bufferSize));
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] = buffer.getSample(i, 0);
    }
    analyser.update(samples);
    handOver.publish(analyser);
}

void ofxSoundProbe::update() {
    handOver.takeInto(fft);
    renderSpectrum();
}

void ofxSoundProbe::renderSpectrum() {
    powerFbo.begin();
    ofClear(0, 0);
    ofNoFill();
    ofSetColor(255);
    ofBeginShape();
    const float height = static_cast<float>(bufferSize / 2);
    for (std::size_t i = 0; i < fft.spectrum.size(); ++i) {
        // Raw, unnormalised power, one pixel per bin across the bufferSize / 2 wide buffer,
        // measured up from the bottom edge.
        ofVertex(static_cast<float>(i), height - fft.spectrum[i].power);
    }
    ofEndShape(false);
    powerFbo.end();
}

void ofxSoundProbe::drawSpectrum(int x, int y, int w, int h) {
    powerFbo.draw(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                  static_cast<float>(h));
}
