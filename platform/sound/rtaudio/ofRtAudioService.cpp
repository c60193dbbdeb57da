#include "ofRtAudioService.h"

#include <alsa/asoundlib.h>

#include <mutex>
#include <string>
#include <vector>

#include "ofPulseServerProbe.h"

namespace {

// alsa-lib reports every configuration it cannot evaluate on standard error (dozens of lines on
// a machine without a sound card); the program says in its own words what it could not open.
void ignoreAlsaLibError(const char*, int, const char*, int, const char*, ...) {}

const char* const kPulseLacksDefaults = "the PulseAudio server has no default sink or source";

// An RtAudio object on one interface, quiet: made for a named interface, RtAudio probes nothing
// before its warnings are off, and so prints nothing of its own.
std::unique_ptr<RtAudio> makeQuietRtAudio(RtAudio::Api api) {
    static std::once_flag alsaSilenced;
    std::call_once(alsaSilenced, [] { snd_lib_error_set_handler(&ignoreAlsaLibError); });
    auto audio = std::make_unique<RtAudio>(api);
    audio->showWarnings(false);
    return audio;
}

// RtAudio's own choice, the first compiled interface that has devices (else the last one), made
// here so that a PulseAudio server that would crash RtAudio's probing is passed over.
std::unique_ptr<RtAudio> makeDefaultRtAudio(std::string& note) {
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    std::unique_ptr<RtAudio> audio;
    for (RtAudio::Api api : apis) {
        if (api == RtAudio::LINUX_PULSE && ofPulseServerLacksDefaultDevices()) {
            note = kPulseLacksDefaults;
            continue;
        }
        audio = makeQuietRtAudio(api);
        if (audio->getDeviceCount() > 0) {
            break;
        }
    }
    if (!audio) {
        throw RtAudioError("no audio interface is compiled into RtAudio",
                           RtAudioError::UNSPECIFIED);
    }
    return audio;
}

std::unique_ptr<RtAudio> makeRtAudio(RtAudio::Api api, std::string& note) {
    if (api == RtAudio::UNSPECIFIED) {
        return makeDefaultRtAudio(note);
    }
    // ALSA's default device is the PulseAudio server's wherever the server runs, so the note
    // explains an ALSA failure too.
    if (api != RtAudio::UNIX_JACK && ofPulseServerLacksDefaultDevices()) {
        note = kPulseLacksDefaults;
        if (api == RtAudio::LINUX_PULSE) {
            throw RtAudioError(note, RtAudioError::NO_DEVICES_FOUND);
        }
    }
    return makeQuietRtAudio(api);
}

class RtAudioService : public ofRtAudioService {
public:
    explicit RtAudioService(RtAudio::Api api) : audio(makeRtAudio(api, note)) {}

    RtAudio::Api getCurrentApi() override { return audio->getCurrentApi(); }
    std::string getSoundServerNote() override { return note; }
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
    std::string note;  // set while audio is made
    std::unique_ptr<RtAudio> audio;
};

}  // namespace

std::unique_ptr<ofRtAudioService> ofMakeRtAudioService(RtAudio::Api api) {
    return std::make_unique<RtAudioService>(api);
}
