/*
 * Drives an audio stream. setup turns the settings into a request, then opens and starts a
 * threaded backend. The backend's audio thread calls deliverInput, which passes input through the
 * block gatherer to the listener. start, stop and close forward to the backend. A failure is
 * logged only when the backend is not ending because a stop was asked for.
 */
#include "ofSoundStream.h"

#include "ofLog.h"

namespace {

// Smallest power of two at least n: 300 gives 512, and 0 and 1 both give 1.
int nextPowerOfTwo(std::size_t n) {
    int p = 1;
    while (static_cast<std::size_t>(p) < n) {
        p <<= 1;
    }
    return p;
}

}  // namespace

ofSoundStream::~ofSoundStream() { close(); }

std::vector<ofSoundDevice> ofSoundStream::getDeviceList(ofSoundDevice::Api api) const {
    std::vector<std::string> errors;
    // Lists through a backend of its own, apart from any open stream; it is destroyed when this
    // function returns.
    ofSoundBackendThread lister(ofCreateSoundBackend());
    std::vector<ofSoundDevice> devices = lister.listDevices(api, errors);
    for (const std::string& e : errors) {
        ofLogError("ofSoundStream") << "getDeviceList(): " << e;
    }
    return devices;
}

bool ofSoundStream::setup(const ofSoundStreamSettings& settings) {
    close();
    ofSoundStreamRequest request;
    if (const ofSoundDevice* device = settings.getInDevice()) {
        request.inputDeviceID = device->deviceID;
    }
    request.api = settings.getApi();
    request.inputChannels = static_cast<int>(settings.numInputChannels);
    request.outputChannels = static_cast<int>(settings.numOutputChannels);
    request.sampleRate = static_cast<int>(settings.sampleRate);
    // The backend and bufferSize get the same rounded size, so the blocks the listener gets match
    // getBufferSize.
    request.bufferSize = nextPowerOfTwo(settings.bufferSize);
    request.numBuffers = static_cast<int>(settings.numBuffers);
    inListener = settings.getInListener();
    bufferSize = request.bufferSize;

    backend = std::make_unique<ofSoundBackendThread>(ofCreateSoundBackend());
    std::string error;
    const auto deliver = [this](const float* interleaved, std::size_t frames, std::size_t channels,
                                bool overflow) {
        deliverInput(interleaved, frames, channels, overflow);
    };
    if (!backend->open(request, deliver, error)) {
        if (!backend->stopping()) {
            ofLogError("ofSoundStream") << "setup(): cannot open the audio stream: " << error;
        }
        backend.reset();
        return false;
    }
    sampleRate = backend->getSampleRate();
    // Sized before start, so the first audio callback finds its storage ready, and labelled with
    // the rate the backend actually opened.
    gatherer.prepare(static_cast<std::size_t>(bufferSize), settings.numInputChannels,
                     static_cast<unsigned int>(sampleRate));
    if (!backend->start(error)) {
        if (!backend->stopping()) {
            ofLogError("ofSoundStream") << "setup(): cannot start the audio stream: " << error;
        }
        // close rather than reset alone, so the opened stream is stopped and closed through the
        // backend.
        close();
        return false;
    }
    return true;
}

bool ofSoundStream::start() {
    if (!backend) {
        ofLogError("ofSoundStream") << "start(): no stream is open";
        return false;
    }
    std::string error;
    // Set before start, so the first buffer after it drops frames gathered before the last stop.
    bFreshStart = true;
    if (!backend->start(error)) {
        if (!backend->stopping()) {
            ofLogError("ofSoundStream") << "start(): " << error;
        }
        return false;
    }
    return true;
}

void ofSoundStream::stop() {
    if (backend) {
        backend->stop();
    }
}

void ofSoundStream::close() {
    if (backend) {
        backend->close();
        backend.reset();
    }
}

void ofSoundStream::deliverInput(const float* interleaved, std::size_t frames, std::size_t channels,
                                 bool overflow) {
    // exchange clears the flag as it reads it, so each start drops the partial block only once.
    if (bFreshStart.exchange(false, std::memory_order_acquire)) {
        gatherer.discardPartial();
    }
    if (overflow) {
        ofLogWarning("ofSoundStream") << "audio input overflow: samples were lost before this "
                                         "buffer";
    }
    gatherer.push(interleaved, frames, channels, inListener);
}
