#pragma once

#include <string>
#include <vector>

#include "ofSoundBackend.h"

// An audio service with nothing behind it, as the recording renderer stands in for GL: it lists
// no devices, and a stream opens and runs at the requested rate but never delivers a buffer.
// For programs that feed the analysis themselves (tests, benchmarks).
class ofNullSoundBackend : public ofSoundBackend {
public:
    std::vector<ofSoundDevice> listDevices(ofSoundDevice::Api api,
                                           std::vector<std::string>& errors) override;
    bool open(const ofSoundStreamRequest& request, InputCallback onInput,
              std::string& error) override;
    bool start(std::string& error) override;
    void stop() override;
    void close() override;
    int getSampleRate() const override { return sampleRate; }

private:
    int sampleRate = 0;
};

// Makes every sound stream created while it lives use a null backend.
class ofScopedNullSound {
public:
    ofScopedNullSound();
    ~ofScopedNullSound();
};
