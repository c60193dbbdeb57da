/*
 * Runs helper programs and a private PulseAudio server for tests. spawnProgram starts a program
 * through PATH with its output appended to a file or discarded, and waitForProgram reaps it.
 * start() writes a config that opens an anonymous unix socket in a fresh temporary directory plus
 * the given lines, launches pulseaudio there, and polls pactl until it answers. The default
 * constructor then runs keepSinkAwake, which holds a low-latency recorder on the sink's monitor
 * and plays silent blips until one finishes quickly. kill() ends the recorder and the server with
 * SIGKILL, and the destructor also deletes the directory.
 */
#include "PulseTestServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

pid_t spawnProgram(const std::vector<std::string>& argv, const std::string& outputFile) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = outputFile.empty() ? "/dev/null" : outputFile;
    // If no output file is given, the child's stdout is /dev/null. O_APPEND lets several programs
    // append to one log without overwriting each other.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // This makes stderr a copy of the stdout just opened, so both streams land in the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // posix_spawnp searches PATH for args[0]. A nonzero rc means nothing was started, and -1 is
    // returned.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int waitForProgram(pid_t pid) {
    int status = 0;
    // A program killed by a signal counts as -1, just like a failed wait.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

PulseTestServer::PulseTestServer() {
    // keepSinkAwake runs only when the server answered, because it talks to testsink on that
    // server.
    if (start({"load-module module-null-sink sink_name=testsink rate=44100 channels=1 "
               "format=float32le",
               "set-default-sink testsink", "set-default-source testsink.monitor"})) {
        keepSinkAwake();
    }
}

PulseTestServer::PulseTestServer(const std::vector<std::string>& configuration) {
    start(configuration);
}

bool PulseTestServer::start(const std::vector<std::string>& configuration) {
    char pattern[] = "/tmp/tapswipe-pulse-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return false;
    }
    dir = pattern;
    serverAddress = "unix:" + dir + "/native";
    {
        // The inner block closes and flushes server.pa before pulseaudio is spawned to read it.
        std::ofstream conf(dir + "/server.pa");
        conf << "load-module module-native-protocol-unix socket=" << dir
             << "/native auth-anonymous=1\n";
        for (const std::string& line : configuration) {
            conf << line << "\n";
        }
    }
    // The server keeps its runtime files in its own folder, apart from any other server, and
    // ends with the test even when the test crashes.
    pid = spawnProgram({"setpriv", "--pdeathsig", "KILL", "env", "HOME=" + dir,
                        "XDG_RUNTIME_DIR=" + dir, "XDG_CONFIG_HOME=" + dir, "pulseaudio",
                        "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
                        "--realtime=false", "--disable-shm", "-n", "-F", dir + "/server.pa"},
                       dir + "/server.log");
    bool answers = false;
    // There are at most 100 tries 100 ms apart, and the loop stops at once if spawning failed. A
    // pactl exit status of 0 means the server accepted a client.
    for (int attempt = 0; attempt < 100 && pid > 0 && !answers; ++attempt) {
        answers = waitForProgram(spawnProgram({"pactl", "--server=" + serverAddress, "info"})) == 0;
        if (!answers) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // A server that never answered is killed, which leaves pid at -1 so that isRunning() is false.
    if (!answers) {
        kill();
    }
    return answers;
}

// An idle null sink sleeps in blocks of about two seconds; a reader asking for 10 ms keeps it
// awake, and once a 10 ms sound plays through quickly, sound reaches the monitor within tens of
// milliseconds.
void PulseTestServer::keepSinkAwake() {
    // The recorder's samples go to /dev/null, because only its 10 ms latency request matters.
    awakeReader = spawnProgram({"pacat", "--server=" + serverAddress, "--record", "-d",
                                "testsink.monitor", "--latency-msec=10", "--raw"});
    const std::string blip = dir + "/blip.wav";
    // Amplitude 0 makes the blip silent. It only needs to pass through the sink.
    writeSineWav(blip, 1000, 0, 0.01, 44100);
    // A paplay run that finishes in under 300 ms shows the sink is awake. After 50 slow runs the
    // method returns anyway.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        waitForProgram(spawnProgram({"paplay", "--server=" + serverAddress, blip}));
        if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
            return;
        }
    }
}

PulseTestServer::~PulseTestServer() {
    kill();
    if (!dir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
}

void PulseTestServer::kill() {
    if (awakeReader > 0) {
        ::kill(awakeReader, SIGKILL);
        waitpid(awakeReader, nullptr, 0);
        awakeReader = -1;
    }
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

bool writeSineWav(const std::string& path, double frequency, float amplitude, double seconds,
                  int sampleRate) {
    // The frame count is seconds * sampleRate truncated toward zero.
    const auto frames = static_cast<std::uint32_t>(seconds * sampleRate);
    std::vector<float> samples(frames);
    for (std::uint32_t m = 0; m < frames; ++m) {
        samples[m] =
            amplitude * static_cast<float>(std::sin(2 * M_PI * frequency * m / sampleRate));
    }
    // Each sample takes 4 bytes. The RIFF size of 36 + dataBytes covers everything after the first
    // 8 bytes: "WAVE", the 24-byte fmt chunk, and the 8-byte data header.
    const std::uint32_t dataBytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(3);  // IEEE float
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(sampleRate));
    // The byte rate and the block align of 4 follow from mono 32-bit samples.
    u32(static_cast<std::uint32_t>(sampleRate) * 4);
    u16(4);
    u16(32);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    // The result is false if the file failed to open or any write failed.
    return static_cast<bool>(out);
}
