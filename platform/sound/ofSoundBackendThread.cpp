#include "ofSoundBackendThread.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <deque>

#include "ofStopRequest.h"

namespace {

// A signal handler cannot wake a condition variable, so a waiting call looks at the stop request
// this often.
constexpr std::chrono::milliseconds kStopPoll{10};

}  // namespace

// The calls for the backend's thread, in order; an empty one ends the thread.
struct ofSoundBackendThread::Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Call> calls;
    std::uint64_t posted = 0;
    std::uint64_t finished = 0;
};

// The stream's listener behind a gate that giving up closes: a delivery either ends before the
// gate closes or finds it closed, so nothing reaches a listener that may be gone.
struct ofSoundBackendThread::Delivery {
    std::mutex mutex;
    InputCallback listener;
};

namespace {

void serve(std::shared_ptr<ofSoundBackendThread::Queue> queue,
           std::unique_ptr<ofSoundBackend> backend) {
    // The signals that end the program go to its other threads, never to one waiting on the
    // sound server; the service's own threads, started from here, inherit the mask.
    sigset_t exitSignals;
    sigemptyset(&exitSignals);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaddset(&exitSignals, s);
    }
    pthread_sigmask(SIG_BLOCK, &exitSignals, nullptr);

    std::unique_lock<std::mutex> lock(queue->mutex);
    for (;;) {
        queue->changed.wait(lock, [&] { return !queue->calls.empty(); });
        const auto call = std::move(queue->calls.front());
        queue->calls.pop_front();
        lock.unlock();
        if (call) {
            call(*backend);
        } else {
            // Closing the backend may wait on the server too.
            backend.reset();
        }
        lock.lock();
        ++queue->finished;
        queue->changed.notify_all();
        if (!call) {
            return;
        }
    }
}

}  // namespace

ofSoundBackendThread::ofSoundBackendThread(std::unique_ptr<ofSoundBackend> backend,
                                           StopRequested stop)
    : stopRequested(stop ? std::move(stop) : [] { return ofGetStopRequest() != 0; }),
      queue(std::make_shared<Queue>()),
      delivery(std::make_shared<Delivery>()),
      worker(serve, queue, std::move(backend)) {}

ofSoundBackendThread::~ofSoundBackendThread() {
    if (gaveUp) {
        // The thread ends, with the backend, once its hung call returns.
        post({});
        worker.detach();
        return;
    }
    if (finish(post({}), kCloseLimit)) {
        worker.join();
    } else {
        worker.detach();
    }
}

std::uint64_t ofSoundBackendThread::post(Call call) {
    std::lock_guard<std::mutex> lock(queue->mutex);
    queue->calls.push_back(std::move(call));
    queue->changed.notify_all();
    return ++queue->posted;
}

bool ofSoundBackendThread::finish(std::uint64_t ticket, Clock::duration limit) {
    std::unique_lock<std::mutex> lock(queue->mutex);
    bool stopSeen = false;
    Clock::time_point deadline =
        limit == Clock::duration::max() ? Clock::time_point::max() : Clock::now() + limit;
    while (queue->finished < ticket) {
        if (!stopSeen && stopRequested()) {
            stopSeen = true;
            deadline = std::min(deadline, Clock::now() + kGrace);
        }
        if (Clock::now() >= deadline) {
            lock.unlock();
            giveUp();
            return false;
        }
        queue->changed.wait_for(lock, kStopPoll);
    }
    return true;
}

bool ofSoundBackendThread::run(Call call, bool evenWhenStopping, Clock::duration limit) {
    if (gaveUp || (!evenWhenStopping && stopRequested())) {
        return false;
    }
    return finish(post(std::move(call)), limit);
}

void ofSoundBackendThread::giveUp() {
    gaveUp = true;
    std::lock_guard<std::mutex> lock(delivery->mutex);
    delivery->listener = nullptr;
}

std::vector<ofSoundDevice> ofSoundBackendThread::listDevices(ofSoundDevice::Api api,
                                                             std::vector<std::string>& errors) {
    struct Found {
        std::vector<ofSoundDevice> devices;
        std::vector<std::string> errors;
    };
    const auto found = std::make_shared<Found>();
    if (!run(
            [api, found](ofSoundBackend& b) { found->devices = b.listDevices(api, found->errors); },
            false)) {
        return {};
    }
    errors.insert(errors.end(), found->errors.begin(), found->errors.end());
    return found->devices;
}

namespace {

struct Outcome {
    bool ok = false;
    std::string error;
    int sampleRate = 0;
};

}  // namespace

bool ofSoundBackendThread::open(const ofSoundStreamRequest& request, InputCallback onInput,
                                std::string& error) {
    {
        std::lock_guard<std::mutex> lock(delivery->mutex);
        delivery->listener = std::move(onInput);
    }
    const InputCallback gated = [delivery = delivery](const float* interleaved, std::size_t frames,
                                                      std::size_t channels, bool overflow) {
        std::lock_guard<std::mutex> lock(delivery->mutex);
        if (delivery->listener) {
            delivery->listener(interleaved, frames, channels, overflow);
        }
    };
    const auto outcome = std::make_shared<Outcome>();
    const bool finished = run(
        [request, gated, outcome](ofSoundBackend& b) {
            outcome->ok = b.open(request, gated, outcome->error);
            outcome->sampleRate = b.getSampleRate();
        },
        false);
    error = finished ? outcome->error : std::string();
    sampleRate = finished ? outcome->sampleRate : 0;
    return finished && outcome->ok;
}

bool ofSoundBackendThread::start(std::string& error) {
    const auto outcome = std::make_shared<Outcome>();
    const bool finished =
        run([outcome](ofSoundBackend& b) { outcome->ok = b.start(outcome->error); }, false);
    error = finished ? outcome->error : std::string();
    return finished && outcome->ok;
}

void ofSoundBackendThread::stop() {
    run([](ofSoundBackend& b) { b.stop(); }, true);
}

void ofSoundBackendThread::close() {
    run(
        [](ofSoundBackend& b) {
            b.stop();
            b.close();
        },
        true, kCloseLimit);
}
