/*
 * Drives capture through RtAudio. open creates the stream's own RtAudio object and registers
 * audioCallback with this backend as user data. Each buffer then passes through deliver, which
 * zeroes any output and hands the input to onInput under deliveryMutex while running. RtAudio's
 * error callback reaches serviceFailed through a file-wide pointer to the stream opened last; a
 * failure while running makes the next delivery abort the stream. RtAudio errors are caught in
 * each method and become error text or are ignored.
 */
#include "ofRtAudioBackend.h"

#include <RtAudio.h>

#include <algorithm>
#include <cstring>

#include "ofLog.h"

namespace {

// DEFAULT and UNSPECIFIED both map to RtAudio::UNSPECIFIED, which lets RtAudio pick its own first
// compiled interface that has devices.
RtAudio::Api toRtApi(ofSoundDevice::Api api) {
    switch (api) {
        case ofSoundDevice::ALSA:
            return RtAudio::LINUX_ALSA;
        case ofSoundDevice::PULSE:
            return RtAudio::LINUX_PULSE;
        case ofSoundDevice::JACK:
            return RtAudio::UNIX_JACK;
        case ofSoundDevice::UNSPECIFIED:
        case ofSoundDevice::DEFAULT:
            break;
    }
    return RtAudio::UNSPECIFIED;
}

ofSoundDevice::Api fromRtApi(RtAudio::Api api) {
    switch (api) {
        case RtAudio::LINUX_ALSA:
            return ofSoundDevice::ALSA;
        case RtAudio::LINUX_PULSE:
            return ofSoundDevice::PULSE;
        case RtAudio::UNIX_JACK:
            return ofSoundDevice::JACK;
        default:
            return ofSoundDevice::UNSPECIFIED;
    }
}

// RtAudio's error callback carries no user data: errors go to the stream opened last.
std::atomic<ofRtAudioBackend*> streamReceivingErrors{nullptr};

// The error type is ignored, so every reported error counts as a failure of the service.
void rtAudioErrorCallback(RtAudioError::Type, const std::string& text) {
    ofRtAudioBackend* stream = streamReceivingErrors.load();
    if (stream != nullptr) {
        stream->serviceFailed(text);
    }
}

}  // namespace

ofRtAudioBackend::ofRtAudioBackend() = default;

ofRtAudioBackend::~ofRtAudioBackend() { close(); }

std::vector<ofSoundDevice> ofRtAudioBackend::listDevices(ofSoundDevice::Api api,
                                                         std::vector<std::string>& errors) {
    std::vector<ofSoundDevice> devices;
    try {
        // A separate RtAudio object used only for listing and destroyed on return, so listing
        // leaves any open stream alone.
        RtAudio lister(toRtApi(api));
        lister.showWarnings(false);
        // The interface actually picked, which may differ from api when that was DEFAULT or
        // UNSPECIFIED.
        const ofSoundDevice::Api actualApi = fromRtApi(lister.getCurrentApi());
        const unsigned int count = lister.getDeviceCount();
        for (unsigned int i = 0; i < count; ++i) {
            RtAudio::DeviceInfo info;
            try {
                info = lister.getDeviceInfo(i);
            } catch (const RtAudioError& e) {
                errors.push_back("cannot read device " + std::to_string(i) + ": " + e.getMessage());
                continue;
            }
            if (!info.probed) {
                errors.push_back("cannot read device " + std::to_string(i) + " (" + info.name +
                                 ")");
                continue;
            }
            ofSoundDevice device;
            device.name = info.name;
            device.deviceID = static_cast<int>(i);
            device.api = actualApi;
            device.inputChannels = static_cast<int>(info.inputChannels);
            device.outputChannels = static_cast<int>(info.outputChannels);
            // A default flag counts only when the device has channels in that direction.
            device.isDefaultInput = info.isDefaultInput && info.inputChannels > 0;
            device.isDefaultOutput = info.isDefaultOutput && info.outputChannels > 0;
            // PulseAudio converts to any rate, and RtAudio lists the same 8000 .. 192000 Hz for
            // every device; the lowest of those would throw away most of the spectrum. What
            // such a device supports without conversion is its own rate.
            if (actualApi == ofSoundDevice::PULSE && info.preferredSampleRate != 0) {
                device.sampleRates = {info.preferredSampleRate};
            } else {
                device.sampleRates = info.sampleRates;
            }
            // Sorted and deduplicated: {48000, 44100, 48000} becomes {44100, 48000}.
            std::sort(device.sampleRates.begin(), device.sampleRates.end());
            device.sampleRates.erase(
                std::unique(device.sampleRates.begin(), device.sampleRates.end()),
                device.sampleRates.end());
            devices.push_back(device);
        }
    } catch (const RtAudioError& e) {
        errors.push_back("cannot open the audio interface: " + e.getMessage());
        // A failure of the interface itself discards the devices already read.
        devices.clear();
    }
    return devices;
}

bool ofRtAudioBackend::open(const ofSoundStreamRequest& request, InputCallback callback,
                            std::string& error) {
    // Closing first means one backend holds at most one RtAudio object.
    close();
    onInput = std::move(callback);
    inputChannels = request.inputChannels;
    outputChannels = request.outputChannels;
    try {
        audio = std::make_unique<RtAudio>(toRtApi(request.api));
        audio->showWarnings(false);

        RtAudio::StreamParameters in;
        in.deviceId = request.inputDeviceID >= 0 ? static_cast<unsigned int>(request.inputDeviceID)
                                                 : audio->getDefaultInputDevice();
        in.nChannels = static_cast<unsigned int>(inputChannels);
        RtAudio::StreamParameters out;
        // Output, when requested, always uses the default output device, and deliver only fills it
        // with silence.
        out.deviceId = audio->getDefaultOutputDevice();
        out.nChannels = static_cast<unsigned int>(outputChannels);
        RtAudio::StreamOptions options;
        options.numberOfBuffers = static_cast<unsigned int>(request.numBuffers);
        // Passed by pointer because RtAudio may replace it with the buffer size it chose.
        unsigned int frames = static_cast<unsigned int>(request.bufferSize);

        // Set before openStream so errors reported while opening already reach this backend;
        // serviceFailed ignores them until start.
        streamReceivingErrors.store(this);
        audio->openStream(outputChannels > 0 ? &out : nullptr, inputChannels > 0 ? &in : nullptr,
                          RTAUDIO_FLOAT32, static_cast<unsigned int>(request.sampleRate), &frames,
                          &ofRtAudioBackend::audioCallback, this, &options, &rtAudioErrorCallback);
        if (!audio->isStreamOpen()) {
            throw RtAudioError("the stream did not open");
        }
        // The rate the device actually runs at, which can differ from the requested one.
        sampleRate = static_cast<int>(audio->getStreamSampleRate());
    } catch (const RtAudioError& e) {
        error = e.getMessage();
        // Releases the half-built RtAudio object and unregisters the error target before false is
        // returned.
        close();
        return false;
    }
    return true;
}

bool ofRtAudioBackend::start(std::string& error) {
    if (!audio) {
        error = "no stream is open";
        return false;
    }
    // A failure left by an earlier run is cleared, and delivery is switched on before startStream
    // so no early buffer finds it off.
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
        // Taking the mutex waits out any delivery in progress, so after this block no buffer
        // reaches onInput until the next start.
        std::lock_guard<std::mutex> lock(deliveryMutex);
        bRunning = false;
    }
    if (!audio) {
        return;
    }
    try {
        // A stream that deliver aborted after a failure is no longer running, so stopStream is
        // skipped for it.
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
    // The pointer is cleared only if it still points here, so closing an older backend leaves a
    // newer stream's error routing intact.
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
    // Recovers the backend from the user data open passed; only the input-overflow bit of the
    // status is used.
    return static_cast<ofRtAudioBackend*>(self)->deliver(output, input, frames,
                                                         (status & RTAUDIO_INPUT_OVERFLOW) != 0);
}

int ofRtAudioBackend::deliver(void* output, const void* input, unsigned int frames, bool overflow) {
    if (output != nullptr) {
        // Output is silenced on every turn, also after a failure. With 2 channels and 256 frames
        // that is 4 × 256 × 2 = 2048 bytes.
        std::memset(output, 0, sizeof(float) * frames * static_cast<unsigned int>(outputChannels));
    }
    // Checked before the mutex, so a failed service that spins aborts without waiting on stop.
    if (bFailed) {
        return 2;  // abort: RtAudio stops the stream from this thread and stops calling
    }
    std::lock_guard<std::mutex> lock(deliveryMutex);
    // No input pointer means an output-only stream; onInput may also be empty.
    if (bRunning && input != nullptr && onInput) {
        onInput(static_cast<const float*>(input), frames, static_cast<std::size_t>(inputChannels),
                overflow);
    }
    return 0;
}

void ofRtAudioBackend::serviceFailed(const std::string& reason) {
    // exchange makes the first failure the only one logged, even when RtAudio reports on every
    // turn. Errors while not running leave bFailed unset.
    if (bRunning && !bFailed.exchange(true)) {
        ofLogError("ofSoundStream") << "audio input ended: " << reason;
    }
}
