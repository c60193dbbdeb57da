/*
 * Wraps an RtAudio service behind the backend interface. open creates the service through the
 * factory and opens a float32 stream whose callback runs deliver on RtAudio's thread. start and
 * stop set bRunning, and close releases the service. RtAudio's errors reach serviceReported
 * through one global callback. It either logs a warning once per text, or sets bFailed so that the
 * next callback aborts the stream.
 */
#include "ofRtAudioBackend.h"

#include <cstring>

#include "ofLog.h"
#include "ofRtAudioDevices.h"

namespace {

// RtAudio's error callback carries no user data: reports go to the stream opened last.
std::atomic<ofRtAudioBackend*> streamReceivingErrors{nullptr};

void rtAudioErrorCallback(RtAudioError::Type type, const std::string& text) {
    // Null, as after the backend that received reports closed, drops the report.
    ofRtAudioBackend* stream = streamReceivingErrors.load();
    if (stream != nullptr) {
        stream->serviceReported(type, text);
    }
}

bool isWarning(RtAudioError::Type type) {
    return type == RtAudioError::WARNING || type == RtAudioError::DEBUG_WARNING;
}

// PulseAudio's connection does not recover from a failed read: RtAudio then spins the callback
// and warns on every turn. RtAudio's JACK callback warns only when it gives up on a cycle (the
// server changed its period, which RtAudio cannot follow), and JACK calls a client that gave up
// no more.
bool warningEndsCapture(RtAudio::Api api) {
    return api == RtAudio::LINUX_PULSE || api == RtAudio::UNIX_JACK;
}

}  // namespace

ofRtAudioBackend::ofRtAudioBackend(ofRtAudioServiceFactory factory)
    : makeService(std::move(factory)) {}

ofRtAudioBackend::~ofRtAudioBackend() { close(); }

std::vector<ofSoundDevice> ofRtAudioBackend::listDevices(ofSoundDevice::Api api,
                                                         std::vector<std::string>& errors) {
    std::vector<ofSoundDevice> devices;
    try {
        // A service used only for listing, released when this function returns or throws.
        const std::unique_ptr<ofRtAudioService> lister = makeService(ofToRtAudioApi(api));
        const ofSoundDevice::Api actualApi = ofFromRtAudioApi(lister->getCurrentApi());
        const unsigned int count = lister->getDeviceCount();
        for (unsigned int i = 0; i < count; ++i) {
            RtAudio::DeviceInfo info;
            try {
                info = lister->getDeviceInfo(i);
            } catch (const RtAudioError& e) {
                // An unreadable device is reported and skipped, and the others keep their indices,
                // so deviceID still matches RtAudio's numbering.
                errors.push_back("cannot read device " + std::to_string(i) + ": " + e.getMessage());
                continue;
            }
            if (!info.probed) {
                errors.push_back("cannot read device " + std::to_string(i) + " (" + info.name +
                                 ")");
                continue;
            }
            devices.push_back(ofToSoundDevice(info, i, actualApi));
        }
    } catch (const RtAudioError& e) {
        errors.push_back("cannot open the audio interface: " + e.getMessage());
        // Devices read before the interface failed are dropped, so the list is empty whenever an
        // interface error is reported.
        devices.clear();
    }
    return devices;
}

bool ofRtAudioBackend::open(const ofSoundStreamRequest& request, InputCallback callback,
                            std::string& error) {
    // Reopening first releases any earlier stream and its error routing.
    close();
    onInput = std::move(callback);
    inputChannels = request.inputChannels;
    outputChannels = request.outputChannels;
    std::string failure;
    std::string note;
    try {
        audio = makeService(ofToRtAudioApi(request.api));
        streamApi = audio->getCurrentApi();
        // RtAudio would only say that the device number is invalid.
        note = audio->getSoundServerNote();
        // An empty device list fails before openStream, with the service's note when there is one.
        if (audio->getDeviceCount() == 0) {
            error = "no audio device was found (" +
                    (note.empty() ? "no sound server or sound card answered" : note) + ")";
            close();
            return false;
        }
        {
            std::lock_guard<std::mutex> lock(warningsMutex);
            // Each opened stream logs each distinct warning text once more.
            warningsLogged.clear();
        }

        RtAudio::StreamParameters in;
        // A negative device ID selects the interface's default input.
        in.deviceId = request.inputDeviceID >= 0 ? static_cast<unsigned int>(request.inputDeviceID)
                                                 : audio->getDefaultInputDevice();
        in.nChannels = static_cast<unsigned int>(inputChannels);
        RtAudio::StreamParameters out;
        out.deviceId = audio->getDefaultOutputDevice();
        out.nChannels = static_cast<unsigned int>(outputChannels);
        RtAudio::StreamOptions options;
        options.numberOfBuffers = static_cast<unsigned int>(request.numBuffers);
        // Passed by pointer because RtAudio may adjust the buffer size it opens.
        unsigned int frames = static_cast<unsigned int>(request.bufferSize);

        // Set before openStream, so errors reported while opening already reach this backend.
        streamReceivingErrors.store(this);
        audio->openStream(outputChannels > 0 ? &out : nullptr, inputChannels > 0 ? &in : nullptr,
                          RTAUDIO_FLOAT32, static_cast<unsigned int>(request.sampleRate), &frames,
                          &ofRtAudioBackend::audioCallback, this, &options, &rtAudioErrorCallback);
    } catch (const RtAudioError& e) {
        failure = e.getMessage();
    }
    // A call that neither threw nor left a stream open is still a failure.
    if (failure.empty() && !audio->isStreamOpen()) {
        failure = "the stream did not open";
    }
    if (!failure.empty()) {
        // The note is added in parentheses: failure F with note N reads "F (N)".
        error = note.empty() ? failure : failure + " (" + note + ")";
        close();
        return false;
    }
    // The rate the stream actually opened at, which may differ from the requested one.
    sampleRate = static_cast<int>(audio->getStreamSampleRate());
    return true;
}

bool ofRtAudioBackend::start(std::string& error) {
    if (!audio) {
        error = "no stream is open";
        return false;
    }
    // Set before startStream, so a callback that arrives before startStream returns already
    // delivers; a stream that had failed gets a new chance.
    bFailed = false;
    bRunning = true;
    try {
        audio->startStream();
    } catch (const RtAudioError& e) {
        bRunning = false;
        error = e.getMessage();
        return false;
    }
    return true;
}

void ofRtAudioBackend::stop() {
    {
        std::lock_guard<std::mutex> lock(deliveryMutex);
        // Cleared before stopStream, so callbacks that still arrive while RtAudio stops deliver
        // nothing.
        bRunning = false;
    }
    if (!audio) {
        return;
    }
    try {
        if (audio->isStreamRunning()) {
            audio->stopStream();
        }
    } catch (const RtAudioError&) {
        // A service that is already gone has nothing left to stop.
    }
}

void ofRtAudioBackend::close() {
    stop();
    ofRtAudioBackend* self = this;
    // Clears the global error target only if it still points here, so closing an older backend
    // does not cut off a newer one.
    streamReceivingErrors.compare_exchange_strong(self, nullptr);
    if (audio) {
        try {
            if (audio->isStreamOpen()) {
                audio->closeStream();
            }
        } catch (const RtAudioError&) {
            // As in stop: nothing is left to release on the service's side.
        }
        audio.reset();
    }
}

int ofRtAudioBackend::audioCallback(void* output, void* input, unsigned int frames, double,
                                    unsigned int status, void* self) {
    return static_cast<ofRtAudioBackend*>(self)->deliver(output, input, frames,
                                                         (status & RTAUDIO_INPUT_OVERFLOW) != 0);
}

int ofRtAudioBackend::deliver(void* output, const void* input, unsigned int frames, bool overflow) {
    if (output != nullptr) {
        // Any output that was opened is filled with silence.
        std::memset(output, 0, sizeof(float) * frames * static_cast<unsigned int>(outputChannels));
    }
    if (bFailed) {
        return 2;  // abort: RtAudio stops the stream from this thread and stops calling
    }
    std::lock_guard<std::mutex> lock(deliveryMutex);
    if (bRunning && input != nullptr && onInput) {
        onInput(static_cast<const float*>(input), frames, static_cast<std::size_t>(inputChannels),
                overflow);
    }
    return 0;
}

void ofRtAudioBackend::serviceReported(RtAudioError::Type type, const std::string& text) {
    // Reports that come while no stream runs, including those during open, neither log nor end
    // capture.
    if (!bRunning) {
        return;
    }
    // For example, an ALSA warning is logged once and capture goes on; the same warning from
    // PulseAudio or JACK falls through and ends capture.
    if (isWarning(type) && !warningEndsCapture(streamApi)) {
        warnOnce(text);
        return;
    }
    // exchange lets only the first ending report log, however many follow.
    if (!bFailed.exchange(true)) {
        ofLogError("ofSoundStream") << "audio input ended: " << text;
    }
}

void ofRtAudioBackend::warnOnce(const std::string& text) {
    std::lock_guard<std::mutex> lock(warningsMutex);
    // insert's second is true only for a text not yet in the set, so repeats stay silent until the
    // next open clears it.
    if (warningsLogged.insert(text).second) {
        ofLogWarning("ofSoundStream") << "the audio service reported a problem, capture goes on"
                                      << (text.empty() ? "" : ": " + text);
    }
}
