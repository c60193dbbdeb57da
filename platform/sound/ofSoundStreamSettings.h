#pragma once

#include <cstddef>
#include <functional>

#include "ofSoundBuffer.h"
#include "ofSoundDevice.h"

// What ofSoundStream::setup opens. With no input device set, the interface's default input is
// used.
class ofSoundStreamSettings {
public:
    // Selects the device and its interface for input; a later call replaces an earlier one.
    void setInDevice(const ofSoundDevice& device);
    const ofSoundDevice* getInDevice() const { return bInDeviceSet ? &inDevice : nullptr; }
    ofSoundDevice::Api getApi() const { return api; }

    // The stream calls listener->audioIn(ofSoundBuffer&) with every input buffer, on its audio
    // thread.
    template <class Listener>
    void setInListener(Listener* listener) {
        inListener = [listener](ofSoundBuffer& buffer) { listener->audioIn(buffer); };
    }
    const std::function<void(ofSoundBuffer&)>& getInListener() const { return inListener; }

    std::size_t sampleRate = 44100;
    std::size_t bufferSize = 256;
    std::size_t numBuffers = 4;
    std::size_t numInputChannels = 0;
    std::size_t numOutputChannels = 0;

private:
    ofSoundDevice inDevice;
    bool bInDeviceSet = false;
    ofSoundDevice::Api api = ofSoundDevice::DEFAULT;
    std::function<void(ofSoundBuffer&)> inListener;
};
