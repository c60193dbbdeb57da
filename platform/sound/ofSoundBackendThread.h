#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ofSoundBackend.h"

// A backend whose calls run on a thread of its own, so that a sound server that stops answering
// cannot keep the program from ending. Each call waits for its result as the backend's own call
// would, until the program is asked to stop (a signal): then the call may take a short grace to
// finish, and is given up if it does not. A backend that gave up reports every call as failed
// without making it, never delivers another buffer, and leaves its thread, with the hung call and
// the backend inside, to end whenever the server answers, or with the process.
//
// Once a stop was asked for, listing devices, opening and starting fail at once without reaching
// the service (the program is ending); stopping and closing are still made, with the grace.
// Closing (which stops first) and the destructor are done with the stream, whatever ends it (Esc,
// the close button): they wait at most kCloseLimit even when no stop was asked for.
class ofSoundBackendThread : public ofSoundBackend {
public:
    using Clock = std::chrono::steady_clock;
    using StopRequested = std::function<bool()>;
    struct Queue;
    static constexpr std::chrono::milliseconds kGrace{250};
    static constexpr std::chrono::milliseconds kCloseLimit{500};

    // stopRequested: by default, whether a signal asked the program to stop.
    explicit ofSoundBackendThread(std::unique_ptr<ofSoundBackend> backend,
                                  StopRequested stopRequested = nullptr);
    ~ofSoundBackendThread() override;
    ofSoundBackendThread(const ofSoundBackendThread&) = delete;
    ofSoundBackendThread& operator=(const ofSoundBackendThread&) = delete;

    std::vector<ofSoundDevice> listDevices(ofSoundDevice::Api api,
                                           std::vector<std::string>& errors) override;
    bool open(const ofSoundStreamRequest& request, InputCallback onInput,
              std::string& error) override;
    bool start(std::string& error) override;
    void stop() override;
    void close() override;
    int getSampleRate() const override { return sampleRate; }

    // Whether a call failed because the program is ending rather than for a reason of the
    // service's: such a failure is not worth reporting.
    bool stopping() const { return gaveUp || stopRequested(); }

private:
    using Call = std::function<void(ofSoundBackend&)>;
    struct Delivery;

    // Queues the call (an empty one ends the thread); its ticket.
    std::uint64_t post(Call call);
    // Waits until the call of the ticket has returned; false when it was given up.
    bool finish(std::uint64_t ticket, Clock::duration limit);
    // Runs the call on the backend's thread; false when it was given up or not made.
    bool run(Call call, bool evenWhenStopping, Clock::duration limit = Clock::duration::max());
    void giveUp();

    StopRequested stopRequested;
    std::shared_ptr<Queue> queue;
    std::shared_ptr<Delivery> delivery;
    std::thread worker;
    bool gaveUp = false;
    int sampleRate = 0;
};
