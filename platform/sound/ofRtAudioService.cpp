/*
 * Wraps one RtAudio object behind the ofRtAudioService interface, with each method forwarding to
 * the same-named RtAudio call. The concrete class is visible only in this file, so
 * ofMakeRtAudioService is the one way to obtain it, and callers depend only on the interface.
 */
#include "ofRtAudioService.h"

namespace {

class RtAudioService : public ofRtAudioService {
public:
    // The interface is chosen once, at construction, and RtAudio's warnings are switched off from
    // the start.
    explicit RtAudioService(RtAudio::Api api) : audio(api) { audio.showWarnings(false); }

    RtAudio::Api getCurrentApi() override { return audio.getCurrentApi(); }
    unsigned int getDeviceCount() override { return audio.getDeviceCount(); }
    RtAudio::DeviceInfo getDeviceInfo(unsigned int device) override {
        return audio.getDeviceInfo(device);
    }
    unsigned int getDefaultInputDevice() override { return audio.getDefaultInputDevice(); }
    unsigned int getDefaultOutputDevice() override { return audio.getDefaultOutputDevice(); }

    void openStream(RtAudio::StreamParameters* output, RtAudio::StreamParameters* input,
                    RtAudioFormat format, unsigned int sampleRate, unsigned int* bufferFrames,
                    RtAudioCallback callback, void* userData, RtAudio::StreamOptions* options,
                    RtAudioErrorCallback onError) override {
        audio.openStream(output, input, format, sampleRate, bufferFrames, callback, userData,
                         options, onError);
    }
    bool isStreamOpen() override { return audio.isStreamOpen(); }
    bool isStreamRunning() override { return audio.isStreamRunning(); }
    unsigned int getStreamSampleRate() override { return audio.getStreamSampleRate(); }
    void startStream() override { audio.startStream(); }
    void stopStream() override { audio.stopStream(); }
    void closeStream() override { audio.closeStream(); }

private:
    RtAudio audio;
};

}  // namespace

std::unique_ptr<ofRtAudioService> ofMakeRtAudioService(RtAudio::Api api) {
    // The caller owns the service, and destroying it destroys the RtAudio object inside.
    return std::make_unique<RtAudioService>(api);
}
