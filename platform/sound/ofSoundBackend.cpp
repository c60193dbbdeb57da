/*
 * Keeps one replaceable backend factory behind a mutex; with none installed, each new backend is
 * an RtAudio one.
 */
#include "ofSoundBackend.h"

#include <mutex>

#include "ofRtAudioBackend.h"

namespace {

std::mutex factoryMutex;
ofSoundBackendFactory& installedFactory() {
    // A function-local static, built on first use, so it exists whenever either function first
    // needs it.
    static ofSoundBackendFactory factory;
    return factory;
}

}  // namespace

void ofSetSoundBackendFactory(ofSoundBackendFactory factory) {
    std::lock_guard<std::mutex> lock(factoryMutex);
    installedFactory() = std::move(factory);
}

std::unique_ptr<ofSoundBackend> ofCreateSoundBackend() {
    std::lock_guard<std::mutex> lock(factoryMutex);
    if (installedFactory()) {
        return installedFactory()();
    }
    return std::make_unique<ofRtAudioBackend>();
}
