#pragma once

#include <RtAudio.h>

#include <functional>
#include <memory>
#include <string>

// The calls that the RtAudio backend makes on an RtAudio object, behind an interface so that a
// test can stand in for the audio service: report each kind of RtAudioError through the error
// callback, and run the stream's callback from threads of its own. Calls and failures are
// RtAudio's: they throw RtAudioError where RtAudio does.
class ofRtAudioService {
public:
    virtual ~ofRtAudioService() = default;

    virtual RtAudio::Api getCurrentApi() = 0;
    virtual unsigned int getDeviceCount() = 0;
    virtual RtAudio::DeviceInfo getDeviceInfo(unsigned int device) = 0;
    virtual unsigned int getDefaultInputDevice() = 0;
    virtual unsigned int getDefaultOutputDevice() = 0;

    virtual void openStream(RtAudio::StreamParameters* output, RtAudio::StreamParameters* input,
                            RtAudioFormat format, unsigned int sampleRate,
                            unsigned int* bufferFrames, RtAudioCallback callback, void* userData,
                            RtAudio::StreamOptions* options, RtAudioErrorCallback onError) = 0;
    virtual bool isStreamOpen() = 0;
    virtual bool isStreamRunning() = 0;
    virtual unsigned int getStreamSampleRate() = 0;
    virtual void startStream() = 0;
    virtual void stopStream() = 0;
    virtual void closeStream() = 0;
};

// Makes the service of one RtAudio interface; UNSPECIFIED takes RtAudio's default (the first
// compiled interface that has devices).
using ofRtAudioServiceFactory = std::function<std::unique_ptr<ofRtAudioService>(RtAudio::Api)>;

// The real one: an RtAudio object that prints nothing of its own (its warnings reach the
// program only through the error callback of an open stream).
std::unique_ptr<ofRtAudioService> ofMakeRtAudioService(RtAudio::Api api);
