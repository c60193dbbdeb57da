#include "ofRtAudioService.h"

#include <alsa/asoundlib.h>

#include <iostream>
#include <mutex>

namespace {

// alsa-lib reports every configuration it cannot evaluate on standard error (dozens of lines on
// a machine without a sound card); the program says in its own words what it could not open.
void ignoreAlsaLibError(const char*, int, const char*, int, const char*, ...) {}

// RtAudio's constructor probes the interfaces before its warnings can be turned off and prints
// what it finds missing ("pa_context_connect() failed") to std::cerr, which writes nowhere while
// it runs. Nothing else in the program writes to std::cerr, and RtAudio objects are made on the
// main thread only.
std::unique_ptr<RtAudio> makeQuietRtAudio(RtAudio::Api api) {
    static std::once_flag alsaSilenced;
    std::call_once(alsaSilenced, [] { snd_lib_error_set_handler(&ignoreAlsaLibError); });

    struct MutedCerr {
        std::streambuf* const shown = std::cerr.rdbuf(nullptr);
        ~MutedCerr() { std::cerr.rdbuf(shown); }
    } muted;
    auto audio = std::make_unique<RtAudio>(api);
    audio->showWarnings(false);
    return audio;
}

class RtAudioService : public ofRtAudioService {
public:
    explicit RtAudioService(RtAudio::Api api) : audio(makeQuietRtAudio(api)) {}

    RtAudio::Api getCurrentApi() override { return audio->getCurrentApi(); }
    unsigned int getDeviceCount() override { return audio->getDeviceCount(); }
    RtAudio::DeviceInfo getDeviceInfo(unsigned int device) override {
        return audio->getDeviceInfo(device);
    }
    unsigned int getDefaultInputDevice() override { return audio->getDefaultInputDevice(); }
    unsigned int getDefaultOutputDevice() override { return audio->getDefaultOutputDevice(); }

    void openStream(RtAudio::StreamParameters* output, RtAudio::StreamParameters* input,
                    RtAudioFormat format, unsigned int sampleRate, unsigned int* bufferFrames,
                    RtAudioCallback callback, void* userData, RtAudio::StreamOptions* options,
                    RtAudioErrorCallback onError) override {
        audio->openStream(output, input, format, sampleRate, bufferFrames, callback, userData,
                          options, onError);
    }
    bool isStreamOpen() override { return audio->isStreamOpen(); }
    bool isStreamRunning() override { return audio->isStreamRunning(); }
    unsigned int getStreamSampleRate() override { return audio->getStreamSampleRate(); }
    void startStream() override { audio->startStream(); }
    void stopStream() override { audio->stopStream(); }
    void closeStream() override { audio->closeStream(); }

private:
    std::unique_ptr<RtAudio> audio;
};

}  // namespace

std::unique_ptr<ofRtAudioService> ofMakeRtAudioService(RtAudio::Api api) {
    return std::make_unique<RtAudioService>(api);
}
