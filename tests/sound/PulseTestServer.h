#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts a program with the process's environment; returns its pid, or -1.
pid_t spawnProgram(const std::vector<std::string>& argv, const std::string& outputFile = "");
// Waits for a spawned program; its exit status, or -1 when it did not exit normally.
int waitForProgram(pid_t pid);

// A private PulseAudio server for one test. By default a virtual microphone: a null sink
// (44100 Hz, mono, float) that is the default sink, with its monitor as the default source, so
// that what paplay plays into it is what the default input hears. Clients reach it through
// PULSE_SERVER=address().
class PulseTestServer {
public:
    PulseTestServer();  // waits until the server answers
    // A server that loads only these configuration lines besides its socket.
    explicit PulseTestServer(const std::vector<std::string>& configuration);
    ~PulseTestServer();
    PulseTestServer(const PulseTestServer&) = delete;
    PulseTestServer& operator=(const PulseTestServer&) = delete;

    bool isRunning() const { return pid > 0; }
    const std::string& address() const { return serverAddress; }
    // Ends the server at once, as a crash would.
    void kill();

private:
    bool start(const std::vector<std::string>& configuration);
    void keepSinkAwake();

    std::string dir;
    std::string serverAddress;
    pid_t pid = -1;
    pid_t awakeReader = -1;
};

// Writes a mono 32-bit float WAV file of a sine.
bool writeSineWav(const std::string& path, double frequency, float amplitude, double seconds,
                  int sampleRate);
