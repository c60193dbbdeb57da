/*
 * Starts and supervises a private jackd for one test. The constructor clears semaphores left by
 * dead tests, forks a child that runs jackd with the dummy backend and its output going to an
 * unnamed log file, and then polls with a throwaway client until the server accepts one. If the
 * child exits or 30 seconds pass first, pid ends at -1 and isRunning() is false. stop() is shared
 * by the timeout path and the destructor, and it does nothing once pid is -1. log() rereads the
 * whole log file on each call.
 */
#include "JackTestServer.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

const std::string kNamePrefix = "tapswipe-test-";

void ignoreJackMessage(const char*) {}

// A client killed with its test leaves its semaphore in /dev/shm, named after the server
// ("jack_sem.<uid>_<server>_<client>"), and the server's name carries the test's pid.
void removeSemaphoresOfDeadTests() {
    // The leading underscore matches the separator that comes before the server name in a
    // semaphore file name, so only servers named by this class match.
    const std::string marker = "_" + kNamePrefix;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error)) {
        const std::string file = entry.path().filename().string();
        const std::size_t at = file.find(marker);
        if (file.rfind("jack_sem.", 0) != 0 || at == std::string::npos) {
            continue;
        }
        // atol reads the pid digits and stops at the "-" before the period; for example,
        // "..._tapswipe-test-4242-256_client" gives 4242.
        const pid_t owner = static_cast<pid_t>(std::atol(file.c_str() + at + marker.size()));
        // Only ESRCH proves that no such process exists. EPERM means the process is alive under
        // another user, so its files are kept.
        if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

JackTestServer::JackTestServer(int period)
    : serverName(kNamePrefix + std::to_string(getpid()) + "-" + std::to_string(period)) {
    // The client library reports every failed attempt to reach the server while it starts.
    jack_set_error_function(&ignoreJackMessage);
    jack_set_info_function(&ignoreJackMessage);
    removeSemaphoresOfDeadTests();
    // If O_TMPFILE is unsupported, logFile stays -1, the child's dup2 calls fail, and log()
    // returns an empty string.
    logFile = open("/tmp", O_TMPFILE | O_RDWR, 0600);

    // The dummy backend waits one period between cycles, as a sound card would.
    const std::vector<std::string> argv = {"jackd",
                                           "--name",
                                           serverName,
                                           "--no-realtime",
                                           "--sync",
                                           "--timeout",
                                           "10000",
                                           "--port-max",
                                           "16",
                                           "-d",
                                           "dummy",
                                           "-r",
                                           std::to_string(kSampleRate),
                                           "-p",
                                           std::to_string(period),
                                           "-w",
                                           std::to_string(1000000L * period / kSampleRate),
                                           "-C",
                                           "1",
                                           "-P",
                                           "0"};
    // execvp needs mutable, null-terminated char pointers. These point into argv, which outlives
    // the exec call.
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);

    // The pid is captured before fork so the child can tell whether its parent already died before
    // PR_SET_PDEATHSIG took effect. A signal is never sent for a death that happened earlier.
    const pid_t parent = getpid();
    pid = fork();
    if (pid == 0) {
        // SIGTERM lets the server remove its own files.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(1);
        }
        dup2(logFile, STDOUT_FILENO);
        dup2(logFile, STDERR_FILENO);
        execvp(args[0], args.data());
        // Reached only if execvp fails. The parent sees the exit through waitpid below and reports
        // the server as not running.
        _exit(127);
    }
    if (pid < 0) {
        return;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    // The dummy backend's -w value is the period in microseconds, computed with integer division:
    // 1000000 * 256 / 44100 = 5804, and 1024 gives 23219.
    while (!answers()) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        if (Clock::now() > deadline) {
            stop();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// JackNoStartServer stops the probe from launching a server of its own. JackServerName makes it
// target serverName instead of the default.
bool JackTestServer::answers() const {
    jack_status_t status;
    jack_client_t* client = jack_client_open(
        "tapswipe-test-ping", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
        &status, serverName.c_str());
    if (client == nullptr) {
        return false;
    }
    jack_client_close(client);
    return true;
}

JackTestServer::~JackTestServer() {
    stop();
    if (logFile >= 0) {
        close(logFile);
    }
}

// The server gets SIGTERM and up to 10 seconds to exit. After that it gets SIGKILL and a blocking
// wait, so the child is always reaped before pid is cleared.
void JackTestServer::stop() {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (waitpid(pid, nullptr, WNOHANG) != pid) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid = -1;
}

std::string JackTestServer::log() const {
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    // pread leaves the file offset alone, which the child's writes share through the dup'd
    // descriptor. It reads from offset 0 on every call.
    for (off_t at = 0; logFile >= 0 && (n = pread(logFile, chunk, sizeof chunk, at)) > 0; at += n) {
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}
