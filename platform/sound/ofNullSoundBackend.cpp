/*
 * A backend that succeeds at every step without touching any audio service. ofScopedNullSound
 * installs it as the factory for as long as it lives.
 */
#include "ofNullSoundBackend.h"

#include <memory>

std::vector<ofSoundDevice> ofNullSoundBackend::listDevices(ofSoundDevice::Api,
                                                           std::vector<std::string>&) {
    return {};
}

bool ofNullSoundBackend::open(const ofSoundStreamRequest& request, InputCallback, std::string&) {
    sampleRate = request.sampleRate;
    return true;
}

bool ofNullSoundBackend::start(std::string&) { return true; }

void ofNullSoundBackend::stop() {}

void ofNullSoundBackend::close() {}

ofScopedNullSound::ofScopedNullSound() {
    ofSetSoundBackendFactory([] { return std::make_unique<ofNullSoundBackend>(); });
}

// An empty factory makes streams created afterwards use RtAudio again.
ofScopedNullSound::~ofScopedNullSound() { ofSetSoundBackendFactory(nullptr); }
