#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ofSoundBackend.h"
#include "ofSoundBuffer.h"
#include "ofSoundDevice.h"
#include "ofSoundStreamSettings.h"

// An audio stream over the process's sound backend (RtAudio unless a test installed another).
// Input buffers reach the settings' listener on the backend's audio thread. Errors are logged
// under "ofSoundStream"; nothing throws.
class ofSoundStream {
public:
    ofSoundStream() = default;
    ~ofSoundStream();
    ofSoundStream(const ofSoundStream&) = delete;
    ofSoundStream& operator=(const ofSoundStream&) = delete;

    // The interface's devices in its own order; empty, with an error logged, when the interface
    // cannot be opened; devices that cannot be read are left out, each with an error logged.
    std::vector<ofSoundDevice> getDeviceList(ofSoundDevice::Api api = ofSoundDevice::DEFAULT) const;

    // Opens and starts the stream: 32-bit float samples, the buffer size rounded up to a power
    // of two, the default input of the default interface when the settings name no device.
    // False, with an error logged, when it cannot be opened or started.
    bool setup(const ofSoundStreamSettings& settings);
    bool start();
    // When stop returns, the listener is not running and will not be called until start.
    void stop();
    void close();

    int getSampleRate() const { return sampleRate; }
    int getBufferSize() const { return bufferSize; }

private:
    void deliverInput(const float* interleaved, std::size_t frames, std::size_t channels,
                      bool overflow);

    std::unique_ptr<ofSoundBackend> backend;
    std::function<void(ofSoundBuffer&)> inListener;
    ofSoundBuffer inputBuffer;  // touched only on the audio thread while the stream runs
    int sampleRate = 0;
    int bufferSize = 0;
};
