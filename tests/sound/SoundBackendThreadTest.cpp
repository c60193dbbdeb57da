// A backend whose service stops answering in the middle of a call: the call ends once the
// program is asked to stop, and nothing the hung service does afterwards reaches the stream.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "ofSoundBackendThread.h"

namespace {

using namespace std::chrono_literals;

enum class Call { List, Open, Start, Stop, Close };

const char* nameOf(Call call) {
    static const char* const names[] = {"listDevices", "open", "start", "stop", "close"};
    return names[static_cast<int>(call)];
}
std::ostream& operator<<(std::ostream& out, Call call) { return out << nameOf(call); }

// What a service that hangs in one call sees: the calls made (in order), the callback it was
// given, and whether the backend is gone. The hung call waits until the test releases it.
struct HangingService {
    std::mutex mutex;
    std::condition_variable changed;
    Call hangsIn = Call::Open;
    bool entered = false;
    bool released = false;
    bool destroyed = false;
    std::vector<Call> calls;
    ofSoundBackend::InputCallback callback;

    void made(Call call) {
        std::unique_lock<std::mutex> lock(mutex);
        calls.push_back(call);
        if (call != hangsIn) {
            return;
        }
        entered = true;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
    }
    // Waits until the condition holds; false after a generous time.
    template <class Condition>
    bool waitFor(Condition condition) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 20s, condition);
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    std::vector<Call> callsMade() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

class HangingBackend : public ofSoundBackend {
public:
    explicit HangingBackend(std::shared_ptr<HangingService> service) : service(service) {}
    ~HangingBackend() override {
        std::lock_guard<std::mutex> lock(service->mutex);
        service->destroyed = true;
        service->changed.notify_all();
    }

    std::vector<ofSoundDevice> listDevices(ofSoundDevice::Api, std::vector<std::string>&) override {
        service->made(Call::List);
        return {ofSoundDevice()};
    }
    bool open(const ofSoundStreamRequest&, InputCallback onInput, std::string&) override {
        {
            std::lock_guard<std::mutex> lock(service->mutex);
            service->callback = std::move(onInput);
        }
        service->made(Call::Open);
        return true;
    }
    bool start(std::string&) override {
        service->made(Call::Start);
        return true;
    }
    void stop() override { service->made(Call::Stop); }
    void close() override { service->made(Call::Close); }
    int getSampleRate() const override { return 44100; }

private:
    std::shared_ptr<HangingService> service;
};

// The calls that come before `call` in a stream's life, then `call` itself; the outcome of the
// last one: whether it reported success.
bool makeCallsUpTo(ofSoundBackendThread& backend, Call call,
                   const ofSoundBackend::InputCallback& listener) {
    std::string error;
    std::vector<std::string> errors;
    if (call == Call::List) {
        return !backend.listDevices(ofSoundDevice::DEFAULT, errors).empty();
    }
    const bool opened = backend.open(ofSoundStreamRequest(), listener, error);
    if (call == Call::Open) {
        return opened;
    }
    const bool started = backend.start(error);
    if (call == Call::Start) {
        return started;
    }
    backend.stop();
    if (call == Call::Stop) {
        return true;
    }
    backend.close();
    return true;
}

}  // namespace

TEST(SoundBackendThread, ACallHungOnTheServiceEndsOnceAStopIsAskedForAndNothingFollowsIt) {
    for (Call hung : {Call::List, Call::Open, Call::Start, Call::Stop, Call::Close}) {
        SCOPED_TRACE(nameOf(hung));
        const auto service = std::make_shared<HangingService>();
        service->hangsIn = hung;
        std::atomic<bool> stopAsked{false};
        std::atomic<int> heard{0};
        const ofSoundBackend::InputCallback listener = [&heard](const float*, std::size_t,
                                                                std::size_t, bool) { ++heard; };
        {
            ofSoundBackendThread backend(std::make_unique<HangingBackend>(service),
                                         [&stopAsked] { return stopAsked.load(); });
            auto outcome = std::async(std::launch::async, [&] {
                const bool reported = makeCallsUpTo(backend, hung, listener);
                std::string error;
                // Whatever comes after the hung call is not made.
                backend.start(error);
                backend.close();
                return reported;
            });
            ASSERT_TRUE(service->waitFor([&] { return service->entered; }));
            // A slow service is waited for as long as it takes: the call does not give up of
            // itself (looked at once, as it costs its time).
            if (hung == Call::Open) {
                EXPECT_EQ(outcome.wait_for(2 * ofSoundBackendThread::kGrace),
                          std::future_status::timeout)
                    << "the call ended while the service still hung and no stop was asked for";
            }

            stopAsked = true;
            const bool ended = outcome.wait_for(20s) == std::future_status::ready;
            if (!ended) {
                service->release();
            }
            ASSERT_TRUE(ended) << "the call still waits on the service after the stop";
            if (hung == Call::List || hung == Call::Open || hung == Call::Start) {
                EXPECT_FALSE(outcome.get()) << "a call given up reported success";
            }
            EXPECT_TRUE(backend.stopping());
        }
        EXPECT_EQ(service->callsMade().back(), hung);

        // The service comes back: the hung call returns, and a buffer it then delivers reaches
        // no listener, since the stream was given up.
        service->release();
        ASSERT_TRUE(service->waitFor([&] { return service->destroyed; }))
            << "the backend was not closed once its call returned";
        if (service->callback) {
            const float sample = 0.5f;
            service->callback(&sample, 1, 1, false);
        }
        EXPECT_EQ(heard, 0);
        EXPECT_EQ(service->callsMade().back(), hung);
    }
}

TEST(SoundBackendThread, OnceAStopIsAskedForOnlyStopAndCloseReachTheService) {
    const auto service = std::make_shared<HangingService>();
    service->hangsIn = static_cast<Call>(-1);
    bool stopAsked = false;
    {
        ofSoundBackendThread backend(std::make_unique<HangingBackend>(service),
                                     [&stopAsked] { return stopAsked; });
        std::string error;
        ASSERT_TRUE(backend.open(ofSoundStreamRequest(), nullptr, error));
        stopAsked = true;
        std::vector<std::string> errors;
        EXPECT_TRUE(backend.listDevices(ofSoundDevice::DEFAULT, errors).empty());
        EXPECT_FALSE(backend.open(ofSoundStreamRequest(), nullptr, error));
        EXPECT_FALSE(backend.start(error));
        EXPECT_TRUE(error.empty()) << error;
        backend.stop();
        backend.close();
    }
    EXPECT_EQ(service->callsMade(),
              (std::vector<Call>{Call::Open, Call::Stop, Call::Stop, Call::Close}));
    EXPECT_TRUE(service->destroyed) << "the backend was not closed with its stream";
}

// Whatever ends the program (Esc, the close button), a stream it closes does not keep it waiting
// on a service that hangs.
TEST(SoundBackendThread, ClosingGivesUpOnAHungServiceEvenWithoutAStop) {
    for (Call hung : {Call::Stop, Call::Close}) {
        SCOPED_TRACE(nameOf(hung));
        const auto service = std::make_shared<HangingService>();
        service->hangsIn = hung;
        std::atomic<int> heard{0};
        {
            ofSoundBackendThread backend(std::make_unique<HangingBackend>(service),
                                         [] { return false; });
            std::string error;
            ASSERT_TRUE(backend.open(
                ofSoundStreamRequest(),
                [&heard](const float*, std::size_t, std::size_t, bool) { ++heard; }, error));
            ASSERT_TRUE(backend.start(error));
            auto closed = std::async(std::launch::async, [&] { backend.close(); });
            const bool ended = closed.wait_for(20s) == std::future_status::ready;
            if (!ended) {
                service->release();
            }
            ASSERT_TRUE(ended) << "closing still waits on the service";
        }
        service->release();
        ASSERT_TRUE(service->waitFor([&] { return service->destroyed; }));
        const float sample = 0.5f;
        service->callback(&sample, 1, 1, false);
        EXPECT_EQ(heard, 0);
    }
}
