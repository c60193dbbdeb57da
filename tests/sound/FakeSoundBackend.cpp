/*
 * Implements the fake service's records and the backend that replays its buffers. While a
 * ScopedFakeAudio lives, every backend that its factory makes shares one service. open records the
 * request and fails with openError if that is set. start runs run on a new thread, which passes
 * each buffer to the input callback and calls recordDelivery, waking waitForDeliveries. openCount
 * and runningCount rise and fall with open/close and start/stop.
 */
#include "FakeSoundBackend.h"

std::vector<ofSoundStreamRequest> FakeAudioService::requests() const {
    std::lock_guard<std::mutex> lock(mutex);
    return requestLog;
}

int FakeAudioService::deliveries() const {
    std::lock_guard<std::mutex> lock(mutex);
    return deliveryCount;
}

bool FakeAudioService::waitForDeliveries(int n) const {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate is rechecked on each wake-up and once more at the timeout, so the result is
    // false only if n deliveries had not arrived within 30 seconds.
    return delivered.wait_for(lock, std::chrono::seconds(30), [&] { return deliveryCount >= n; });
}

void FakeAudioService::recordRequest(const ofSoundStreamRequest& request) {
    std::lock_guard<std::mutex> lock(mutex);
    requestLog.push_back(request);
}

void FakeAudioService::recordDelivery() {
    {
        // The counter changes under the lock. The notify comes after the lock is released, so a
        // woken waiter can take it at once.
        std::lock_guard<std::mutex> lock(mutex);
        ++deliveryCount;
    }
    delivered.notify_all();
}

FakeSoundBackend::FakeSoundBackend(std::shared_ptr<FakeAudioService> s) : service(std::move(s)) {}

FakeSoundBackend::~FakeSoundBackend() { close(); }

std::vector<ofSoundDevice> FakeSoundBackend::listDevices(ofSoundDevice::Api,
                                                         std::vector<std::string>& errors) {
    errors = service->listErrors;
    return service->devices;
}

bool FakeSoundBackend::open(const ofSoundStreamRequest& r, InputCallback callback,
                            std::string& error) {
    // The request is logged before the error check, so failed opens also show in requests().
    service->recordRequest(r);
    if (!service->openError.empty()) {
        error = service->openError;
        return false;
    }
    request = r;
    onInput = std::move(callback);
    bOpen = true;
    ++service->openCount;
    return true;
}

bool FakeSoundBackend::start(std::string& error) {
    // Stopping first joins any running thread. Assigning a new thread over a joinable one would
    // call std::terminate.
    stop();
    if (!service->startError.empty()) {
        error = service->startError;
        return false;
    }
    // stop left the flag set, so it is cleared before the new thread reads it.
    bStopping = false;
    audioThread = std::thread([this] { run(); });
    ++service->runningCount;
    return true;
}

void FakeSoundBackend::stop() {
    bStopping = true;
    // runningCount drops only when a thread was actually joined, so a stop without a start leaves
    // the count alone.
    if (audioThread.joinable()) {
        audioThread.join();
        --service->runningCount;
    }
}

void FakeSoundBackend::close() {
    stop();
    // This guard keeps openCount from dropping twice when close is followed by the destructor's
    // close.
    if (bOpen) {
        bOpen = false;
        --service->openCount;
    }
}

void FakeSoundBackend::run() {
    do {
        for (std::size_t i = 0; i < service->buffers.size(); ++i) {
            if (bStopping) {
                return;
            }
            const std::vector<float>& buffer = service->buffers[i];
            // Frames are samples divided by channels: an 8-sample buffer with 2 channels gives 4
            // frames. The overflow flag is true for indices listed in overflowsWith.
            onInput(buffer.data(), buffer.size() / service->channels, service->channels,
                    service->overflowsWith.count(i) > 0);
            service->recordDelivery();
        }
    } while (service->repeat && !bStopping);
}

ScopedFakeAudio::ScopedFakeAudio() : service(std::make_shared<FakeAudioService>()) {
    // The lambda captures its own copy of the shared pointer, so each backend it makes keeps the
    // service alive.
    std::shared_ptr<FakeAudioService> s = service;
    ofSetSoundBackendFactory([s] { return std::make_unique<FakeSoundBackend>(s); });
}

ScopedFakeAudio::~ScopedFakeAudio() { ofSetSoundBackendFactory(nullptr); }

ofSoundDevice makeInputDevice(const std::string& name, int id, bool isDefaultInput,
                              std::vector<unsigned int> sampleRates) {
    ofSoundDevice device;
    device.name = name;
    device.deviceID = id;
    // Every device made here uses the PULSE api and has two input channels.
    device.api = ofSoundDevice::PULSE;
    device.inputChannels = 2;
    device.isDefaultInput = isDefaultInput;
    device.sampleRates = std::move(sampleRates);
    return device;
}
