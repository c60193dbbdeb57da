#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "ofRtAudioService.h"
#include "ofSoundBackend.h"

// The program's audio service: RtAudio with its default interface (the first compiled one that
// has devices: JACK, PulseAudio or ALSA on Debian).
//
// What RtAudio reports while the stream runs: an error ends capture (RtAudio aborts the stream
// itself), and so does any warning from PulseAudio, whose connection does not recover from a
// failed read (RtAudio then spins the callback and warns on every turn), or from JACK, where
// RtAudio warns only when its callback gave up for good (the server changed its period). Capture
// ends with one error line; no further buffer is delivered and the stream is aborted from its
// own thread. Other warnings (an ALSA input overrun, which ALSA recovers from) are logged once
// each and capture goes on.
class ofRtAudioBackend : public ofSoundBackend {
public:
    explicit ofRtAudioBackend(ofRtAudioServiceFactory makeService = ofMakeRtAudioService);
    ~ofRtAudioBackend() override;

    std::vector<ofSoundDevice> listDevices(ofSoundDevice::Api api,
                                           std::vector<std::string>& errors) override;
    bool open(const ofSoundStreamRequest& request, InputCallback onInput,
              std::string& error) override;
    bool start(std::string& error) override;
    void stop() override;
    void close() override;
    int getSampleRate() const override { return sampleRate; }

    // From RtAudio's error callback, on any thread.
    void serviceReported(RtAudioError::Type type, const std::string& text);

private:
    static int audioCallback(void* output, void* input, unsigned int frames, double streamTime,
                             unsigned int status, void* self);
    int deliver(void* output, const void* input, unsigned int frames, bool overflow);
    void warnOnce(const std::string& text);

    ofRtAudioServiceFactory makeService;
    std::unique_ptr<ofRtAudioService> audio;
    RtAudio::Api streamApi = RtAudio::UNSPECIFIED;
    InputCallback onInput;
    int inputChannels = 0;
    int outputChannels = 0;
    int sampleRate = 0;

    // Held by every delivery and by stop, so that stop returns only once no delivery runs.
    std::mutex deliveryMutex;
    std::atomic<bool> bRunning{false};
    std::atomic<bool> bFailed{false};

    std::mutex warningsMutex;
    std::set<std::string> warningsLogged;
};
