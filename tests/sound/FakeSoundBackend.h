#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ofSoundBackend.h"

// A stand-in audio service for tests: it lists the chosen devices and, once a stream starts,
// delivers the chosen buffers on a thread of its own. Tests read back what was asked of it.
struct FakeAudioService {
    std::vector<ofSoundDevice> devices;
    std::vector<std::string> listErrors;
    std::string openError;   // when set, every open fails with it
    std::string startError;  // when set, every start fails with it

    std::vector<std::vector<float>> buffers;  // interleaved, delivered in order after start
    std::size_t channels = 1;
    bool repeat = false;                  // after the last buffer start again, until stopped
    std::set<std::size_t> overflowsWith;  // buffers, by index, that report an input overflow

    std::vector<ofSoundStreamRequest> requests() const;
    int deliveries() const;
    // Streams opened and not yet closed, and of those the ones started and not yet stopped.
    int openStreams() const { return openCount; }
    int runningStreams() const { return runningCount; }
    // Waits until at least n buffers were delivered; false after a generous timeout.
    bool waitForDeliveries(int n) const;

    // Called by the backend.
    void recordRequest(const ofSoundStreamRequest& request);
    void recordDelivery();
    std::atomic<int> openCount{0};
    std::atomic<int> runningCount{0};

private:
    mutable std::mutex mutex;
    mutable std::condition_variable delivered;
    std::vector<ofSoundStreamRequest> requestLog;
    int deliveryCount = 0;
};

class FakeSoundBackend : public ofSoundBackend {
public:
    explicit FakeSoundBackend(std::shared_ptr<FakeAudioService> service);
    ~FakeSoundBackend() override;

    std::vector<ofSoundDevice> listDevices(ofSoundDevice::Api api,
                                           std::vector<std::string>& errors) override;
    bool open(const ofSoundStreamRequest& request, InputCallback onInput,
              std::string& error) override;
    bool start(std::string& error) override;
    void stop() override;
    void close() override;
    int getSampleRate() const override { return request.sampleRate; }

private:
    void run();

    std::shared_ptr<FakeAudioService> service;
    ofSoundStreamRequest request;
    InputCallback onInput;
    std::thread audioThread;
    std::atomic<bool> bStopping{false};
    bool bOpen = false;
};

// Makes every sound stream created while it lives use a fresh fake service.
class ScopedFakeAudio {
public:
    ScopedFakeAudio();
    ~ScopedFakeAudio();
    FakeAudioService& operator*() { return *service; }
    FakeAudioService* operator->() { return service.get(); }

private:
    std::shared_ptr<FakeAudioService> service;
};

ofSoundDevice makeInputDevice(const std::string& name, int id, bool isDefaultInput,
                              std::vector<unsigned int> sampleRates);
