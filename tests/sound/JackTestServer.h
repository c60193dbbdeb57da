#pragma once

#include <sys/types.h>

#include <string>

// A private JACK server for one test: the dummy backend (no sound card) at 44100 Hz with one
// capture port and the given period, under a name of its own so that it meets no other server.
// Clients reach it through JACK_DEFAULT_SERVER=name(). It runs in sync mode: every cycle waits
// for every client, so a loaded machine slows the cycles down instead of skipping clients.
//
// The server ends with the object, and with the thread that made it should the test process
// die; what a server of a dead test left behind is removed when the next one starts.
class JackTestServer {
public:
    static constexpr int kSampleRate = 44100;

    explicit JackTestServer(int period);  // waits until the server answers
    ~JackTestServer();
    JackTestServer(const JackTestServer&) = delete;
    JackTestServer& operator=(const JackTestServer&) = delete;

    bool isRunning() const { return pid > 0; }
    const std::string& name() const { return serverName; }
    // What the server printed so far.
    std::string log() const;

private:
    bool answers() const;
    void stop();

    std::string serverName;
    int logFile = -1;  // unnamed, so that nothing is left of it however the test ends
    pid_t pid = -1;
};
