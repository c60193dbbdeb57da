#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "ofSoundBackend.h"
#include "ofSoundBackendThread.h"
#include "ofSoundBlockGatherer.h"
#include "ofSoundBuffer.h"
#include "ofSoundDevice.h"
#include "ofSoundStreamSettings.h"

// An audio stream over the process's sound backend (RtAudio unless a test installed another).
// Input reaches the settings' listener on the backend's audio thread in buffers of exactly the
// opened buffer size, consecutive, whatever size the audio interface itself delivers (JACK
// imposes the server's period): every sample is delivered once, in order, and each start begins
// a fresh buffer. An input overflow that the interface reports with a buffer is logged as a
// warning, and that buffer is gathered like any other: JACK reports every late cycle of its
// server as one, whether or not this stream lost input. Errors are logged under "ofSoundStream";
// nothing throws. No call keeps the program from ending: once a signal asks it to stop, a call
// that waits on a sound server that does not answer is given up (ofSoundBackendThread) and says
// nothing, and the stream delivers nothing more.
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

    std::unique_ptr<ofSoundBackendThread> backend;
    std::function<void(ofSoundBuffer&)> inListener;
    ofSoundBlockGatherer gatherer;  // touched only on the audio thread while the stream runs
    // Set by start, taken by the audio thread: frames gathered before a (re)start are stale.
    std::atomic<bool> bFreshStart{false};
    int sampleRate = 0;
    int bufferSize = 0;
};
