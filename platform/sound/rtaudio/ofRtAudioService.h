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
    // What was found wrong with the sound server when the service was made (e.g. why an
    // interface was passed over), to be said with a failure to open a stream; empty if nothing.
    virtual std::string getSoundServerNote() { return {}; }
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
// compiled interface that has devices), except a PulseAudio server that RtAudio cannot probe.
using ofRtAudioServiceFactory = std::function<std::unique_ptr<ofRtAudioService>(RtAudio::Api)>;

// The real one: an RtAudio object that prints nothing of its own (its warnings reach the
// program only through the error callback of an open stream). A PulseAudio server without a
// default sink or source is passed over (UNSPECIFIED) or refused (LINUX_PULSE) with an
// RtAudioError, since RtAudio's probing of it would crash the program.
std::unique_ptr<ofRtAudioService> ofMakeRtAudioService(RtAudio::Api api);
