#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "ofSoundBackend.h"

class RtAudio;

// The program's audio service: RtAudio with its default interface (the first compiled one that
// has devices: JACK, PulseAudio or ALSA on Debian).
//
// If the service fails while the stream runs (a PulseAudio server that dies makes RtAudio spin
// its callback and report an error on every turn), capture ends: one error line is logged, no
// further buffer is delivered and the stream is aborted from its own thread.
class ofRtAudioBackend : public ofSoundBackend {
public:
    ofRtAudioBackend();
    ~ofRtAudioBackend() override;

    std::vector<ofSoundDevice> listDevices(ofSoundDevice::Api api,
                                           std::vector<std::string>& errors) override;
    bool open(const ofSoundStreamRequest& request, InputCallback onInput,
              std::string& error) override;
    bool start(std::string& error) override;
    void stop() override;
    void close() override;
    int getSampleRate() const override { return sampleRate; }

    // From RtAudio's error callback: the first failure while running ends capture.
    void serviceFailed(const std::string& reason);

private:
    static int audioCallback(void* output, void* input, unsigned int frames, double streamTime,
                             unsigned int status, void* self);
    int deliver(void* output, const void* input, unsigned int frames, bool overflow);

    std::unique_ptr<RtAudio> audio;
    InputCallback onInput;
    int inputChannels = 0;
    int outputChannels = 0;
    int sampleRate = 0;

    // Held by every delivery and by stop, so that stop returns only once no delivery runs.
    std::mutex deliveryMutex;
    std::atomic<bool> bRunning{false};
    std::atomic<bool> bFailed{false};
};
