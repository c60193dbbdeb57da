/*
 * Feeds a test signal into a JACK server as a client with one output port. open joins a named
 * server without starting one, then registers the port and a process callback. Each period, the
 * callback writes a counting ramp, a sine or a recording. next holds the position across periods.
 * feedOnly makes this port the only source for a named client's inputs, and it lets a recording
 * play only when every connection succeeded. Atomic flags and cyclesPlayed pass state between the
 * audio thread and the test thread.
 */
#include "JackSignalSource.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

JackSignalSource::JackSignalSource(const std::string& serverName, Signal s) : signal(s) {
    open(serverName);
}

JackSignalSource::JackSignalSource(const std::string& serverName, std::vector<float> samples)
    : signal(Recording), recording(std::move(samples)) {
    open(serverName);
}

void JackSignalSource::open(const std::string& serverName) {
    jack_status_t status;
    client = jack_client_open("tapswipe-signal",
                              static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                              &status, serverName.c_str());
    // When the client cannot be opened, client stays null and nothing else is set up.
    if (client == nullptr) {
        return;
    }
    output = jack_port_register(client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    // The callback is set before activation. If any step fails, the client is closed and nulled so
    // the destructor skips it.
    if (output == nullptr || jack_set_process_callback(client, &process, this) != 0 ||
        jack_activate(client) != 0) {
        jack_client_close(client);
        client = nullptr;
    }
}

JackSignalSource::~JackSignalSource() {
    if (client != nullptr) {
        // Deactivating first stops the process callback before the client is closed.
        jack_deactivate(client);
        jack_client_close(client);
    }
}

int JackSignalSource::process(jack_nframes_t frames, void* self) {
    auto* source = static_cast<JackSignalSource*>(self);
    auto* out = static_cast<float*>(jack_port_get_buffer(source->output, frames));
    if (source->signal == Recording) {
        source->playRecording(out, frames);
    } else {
        source->playSignal(out, frames);
    }
    // cyclesPlayed counts completed periods, published with release ordering.
    source->cyclesPlayed.fetch_add(1, std::memory_order_release);
    return 0;
}

void JackSignalSource::playSignal(float* out, jack_nframes_t frames) {
    for (jack_nframes_t i = 0; i < frames; ++i, ++next) {
        if (signal == Counting) {
            // Writes the running sample index plus one, continuing across periods: the first
            // sample is 1.
            out[i] = static_cast<float>(next + 1);
        } else {
            // Ten cycles every 512 samples, from an exact phase.
            const double phase = 2 * M_PI * 10 * static_cast<double>(next % 512) / 512;
            // The phase comes from next % 512, so the sine repeats exactly every 512 samples
            // whatever the period size. For example, next = 128 gives 2π·10·128/512 = 5π, where
            // the sine is 0.
            out[i] = kSineAmplitude * static_cast<float>(std::sin(phase));
        }
    }
}

void JackSignalSource::playRecording(float* out, jack_nframes_t frames) {
    // The buffer is silenced first, so periods before the connection and after the recording ends
    // play zeros.
    std::fill(out, out + frames, 0.0f);
    if (!recordingConnected.load(std::memory_order_acquire)) {
        return;
    }
    // Copies only what remains. For a 1000-sample recording at next 768 with 256 frames, 232 are
    // copied, the last 24 stay zero, and next reaches 1000, which sets recordingPlayed.
    const std::size_t n =
        std::min<std::size_t>(frames, recording.size() - static_cast<std::size_t>(next));
    std::copy_n(recording.begin() + static_cast<std::ptrdiff_t>(next), n, out);
    next += n;
    if (next == recording.size()) {
        recordingPlayed.store(true, std::memory_order_release);
    }
}

std::uint32_t JackSignalSource::period() const { return jack_get_buffer_size(client); }

bool JackSignalSource::setPeriod(std::uint32_t frames) {
    return jack_set_buffer_size(client, frames) == 0;
}

bool JackSignalSource::feedOnly(const std::string& clientName) {
    const std::string ourPort = jack_port_name(output);
    // The pattern anchors at the start of the port name, so only ports of a client named exactly
    // clientName match.
    const std::string pattern = "^" + clientName + ":";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const char** inputs = nullptr;
    // Polls every 20 ms for up to 20 seconds, since the target client may not have registered its
    // inputs yet. On timeout it returns false and leaves recording playback off.
    while ((inputs = jack_get_ports(client, pattern.c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                    JackPortIsInput)) == nullptr) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    bool fed = true;
    for (const char** input = inputs; *input != nullptr; ++input) {
        jack_port_t* port = jack_port_by_name(client, *input);
        if (const char** sources = jack_port_get_all_connections(client, port)) {
            for (const char** source = sources; *source != nullptr; ++source) {
                // The call comes before && fed, so every disconnect and connect is attempted even
                // after a failure. fed stays true only if all of them succeed.
                fed = jack_disconnect(client, *source, *input) == 0 && fed;
            }
            jack_free(sources);
        }
        fed = jack_connect(client, ourPort.c_str(), *input) == 0 && fed;
    }
    jack_free(inputs);
    // The release store pairs with the acquire load in playRecording, which starts playing the
    // recording only once this is true.
    recordingConnected.store(fed, std::memory_order_release);
    return fed;
}
