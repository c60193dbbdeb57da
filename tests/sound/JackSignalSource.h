#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// A JACK client with one output port that plays a known signal from its first cycle on, a count
// (sample n is n + 1, exact in a float up to 2^24) or a sine; or that plays a recorded sound once,
// from the moment feedOnly has connected it, and silence after it.
class JackSignalSource {
public:
    enum Signal { Counting, SineOnBinTen, Recording };  // bin ten of a 512-point analysis

    JackSignalSource(const std::string& serverName, Signal signal);
    JackSignalSource(const std::string& serverName, std::vector<float> recording);
    ~JackSignalSource();
    JackSignalSource(const JackSignalSource&) = delete;
    JackSignalSource& operator=(const JackSignalSource&) = delete;

    bool isPlaying() const { return client != nullptr; }
    static constexpr float kSineAmplitude = 0.5f;

    // Makes the signal the only thing that the input ports of the named client hear: waits until
    // the client has an input port, then connects the signal to each of them and disconnects
    // every other source. False when no such port appears in time.
    bool feedOnly(const std::string& clientName);
    // The period the server runs at.
    std::uint32_t period() const;
    // Asks the server to run at another period, as jack_bufsize does; false when it refuses.
    bool setPeriod(std::uint32_t frames);
    // Whether the whole recording has been played.
    bool hasPlayedRecording() const { return recordingPlayed.load(std::memory_order_acquire); }
    // How many cycles the source has played so far.
    std::uint64_t cycles() const { return cyclesPlayed.load(std::memory_order_acquire); }

private:
    void open(const std::string& serverName);
    static int process(jack_nframes_t frames, void* self);
    void playSignal(float* out, jack_nframes_t frames);
    void playRecording(float* out, jack_nframes_t frames);

    jack_client_t* client = nullptr;
    jack_port_t* output = nullptr;
    Signal signal;
    const std::vector<float> recording;
    std::atomic<bool> recordingConnected{false};
    std::atomic<bool> recordingPlayed{false};
    std::uint64_t next = 0;  // index of the next sample; the process thread's
    std::atomic<std::uint64_t> cyclesPlayed{0};
};
