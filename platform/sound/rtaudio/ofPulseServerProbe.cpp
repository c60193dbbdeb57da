/*
 * Asks the PulseAudio server for its server info over a private main loop. A context connects
 * without autospawning, and the loop is iterated until the context is ready. It is then iterated
 * until the info callback has run or the operation ends. The answer says whether the default sink
 * or default source name is missing. Every failure along the way returns false.
 */
#include "ofPulseServerProbe.h"

#include <pulse/pulseaudio.h>

#include <memory>

namespace {

struct ServerInfoRequest {
    bool answered = false;
    bool lacksDefaults = false;
};

void onServerInfo(pa_context*, const pa_server_info* info, void* userdata) {
    auto* request = static_cast<ServerInfoRequest*>(userdata);
    request->answered = true;
    // A null info means the request failed; it counts as having defaults, so the result stays
    // false.
    request->lacksDefaults = info != nullptr && (info->default_sink_name == nullptr ||
                                                 info->default_source_name == nullptr);
}

struct MainloopDeleter {
    void operator()(pa_mainloop* m) const { pa_mainloop_free(m); }
};
struct ContextDeleter {
    void operator()(pa_context* c) const {
        pa_context_disconnect(c);
        pa_context_unref(c);
    }
};

// Runs the loop until the context is ready; false when it failed or ended.
bool connect(pa_mainloop* loop, pa_context* context) {
    // PA_CONTEXT_NOAUTOSPAWN keeps the check from starting a server that is not already running.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        return false;
    }
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY) {
            return true;
        }
        // Each blocking iteration waits for the next event; a failed or terminated context ends
        // the wait.
        if (!PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop, 1, nullptr) < 0) {
            return false;
        }
    }
}

}  // namespace

bool ofPulseServerLacksDefaultDevices() {
    const std::unique_ptr<pa_mainloop, MainloopDeleter> loop(pa_mainloop_new());
    if (!loop) {
        return false;
    }
    const std::unique_ptr<pa_context, ContextDeleter> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "tapSwipe device check"));
    if (!context || !connect(loop.get(), context.get())) {
        return false;
    }
    ServerInfoRequest request;
    pa_operation* operation = pa_context_get_server_info(context.get(), &onServerInfo, &request);
    if (operation == nullptr) {
        return false;
    }
    while (!request.answered && pa_operation_get_state(operation) == PA_OPERATION_RUNNING &&
           pa_mainloop_iterate(loop.get(), 1, nullptr) >= 0) {
    }
    pa_operation_unref(operation);
    return request.lacksDefaults;
}
