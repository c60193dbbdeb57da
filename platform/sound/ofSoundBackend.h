#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ofSoundDevice.h"

// What ofSoundStream asks a backend to open.
struct ofSoundStreamRequest {
    ofSoundDevice::Api api = ofSoundDevice::DEFAULT;
    int inputDeviceID = -1;  // -1: the interface's default input
    int inputChannels = 0;
    int outputChannels = 0;
    int sampleRate = 44100;
    int bufferSize = 256;  // frames, a power of two
    int numBuffers = 4;
};

// The audio service beneath ofSoundStream: RtAudio in the program, a fake in tests.
class ofSoundBackend {
public:
    // Called on the backend's audio thread with each input buffer of interleaved 32-bit floats.
    // overflow: the service dropped input before this buffer.
    using InputCallback = std::function<void(const float* interleaved, std::size_t frames,
                                             std::size_t channels, bool overflow)>;

    virtual ~ofSoundBackend() = default;

    // The interface's devices in its own order. A device that cannot be read is left out and an
    // interface that cannot be opened gives none; each problem adds a line to errors.
    virtual std::vector<ofSoundDevice> listDevices(ofSoundDevice::Api api,
                                                   std::vector<std::string>& errors) = 0;
    // Opens the stream; false with the reason in error when it cannot. The callback is not
    // called before start.
    virtual bool open(const ofSoundStreamRequest& request, InputCallback onInput,
                      std::string& error) = 0;
    virtual bool start(std::string& error) = 0;
    // When stop returns, no callback is running and none will run until the next start.
    virtual void stop() = 0;
    virtual void close() = 0;
    // The rate the open stream actually runs at.
    virtual int getSampleRate() const = 0;
};

using ofSoundBackendFactory = std::function<std::unique_ptr<ofSoundBackend>()>;

// Every ofSoundStream created afterwards takes its backend from the factory; an empty factory
// restores RtAudio. Tests install a fake here.
void ofSetSoundBackendFactory(ofSoundBackendFactory factory);
std::unique_ptr<ofSoundBackend> ofCreateSoundBackend();
