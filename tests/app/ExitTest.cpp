// Drives the platform test program under a display: it must end with status 0 on Esc and on
// the exit signals, destroying the application while its window (GL context) still exists.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

class RunningProgram {
public:
    RunningProgram() {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(PLATFORM_TEST_APP, PLATFORM_TEST_APP, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        output = out[0];
    }

    ~RunningProgram() {
        if (pid > 0 && !finished) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0) close(output);
    }

    // Reads output until the line appears or the time is up.
    bool waitForLine(const std::string& line, std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (text.find(line + "\n") == std::string::npos) {
            if (Clock::now() > end || !readSome(end)) return false;
        }
        return true;
    }

    // Waits for the exit and collects the rest of the output; false on timeout.
    bool waitForExit(std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (readSome(end)) {
        }
        while (Clock::now() < end) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                finished = true;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    bool xdotool(const std::string& arguments) const {
        return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
    }

    std::string window() const {
        return "$(timeout 10 xdotool search --sync --pid " + std::to_string(pid) + ")";
    }

    // Press and release in different frames, as a person's click is.
    bool click(int x, int y, int button) const {
        const std::string b = std::to_string(button);
        return xdotool("mousemove --sync --window " + window() + " " + std::to_string(x) + " " +
                       std::to_string(y)) &&
               xdotool("mousedown " + b) && xdotool("sleep 0.2") && xdotool("mouseup " + b);
    }

    bool pressKey(const std::string& key) const {
        return xdotool("windowfocus --sync " + window()) && xdotool("keydown " + key) &&
               xdotool("sleep 0.1") && xdotool("keyup " + key);
    }

    // Reads output until the line has appeared the given number of times or the time is up.
    bool waitForLines(const std::string& line, int count, std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (occurrences(line + "\n") < count) {
            if (Clock::now() > end || !readSome(end)) return false;
        }
        return true;
    }

    int occurrences(const std::string& piece) const {
        int n = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
            ++n;
        }
        return n;
    }

    pid_t pid = -1;
    int status = -1;
    std::string text;

private:
    bool readSome(Clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{output, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(output, buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, static_cast<size_t>(n));
        return true;
    }

    int output = -1;
    bool finished = false;
};

// The shutdown as the output shows it: the app goes while the GL context lives, then the window.
void expectOrderlyExit(RunningProgram& program, int returned) {
    ASSERT_TRUE(program.waitForExit(std::chrono::seconds(20))) << program.text;
    ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
    EXPECT_EQ(WEXITSTATUS(program.status), 0);
    const size_t destroyed = program.text.find("app destroyed after ");
    const size_t alive = program.text.find("GL context alive: 1\n", destroyed);
    const size_t closed = program.text.find("ofRunApp returned " + std::to_string(returned) +
                                            ", GL context alive: 0\n");
    ASSERT_NE(destroyed, std::string::npos) << program.text;
    EXPECT_NE(alive, std::string::npos) << program.text;
    ASSERT_NE(closed, std::string::npos) << program.text;
    EXPECT_LT(destroyed, closed);
}

class ExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need a display (Xvfb)";
        ASSERT_GT(program.pid, 0);
        ASSERT_TRUE(program.waitForLine("running", std::chrono::seconds(30))) << program.text;
    }

    RunningProgram program;
};

TEST_F(ExitTest, EscEndsAfterTheApplicationSawIt) {
    ASSERT_TRUE(program.pressKey("Escape"));
    expectOrderlyExit(program, 0);
    const size_t key = program.text.find("keyPressed 27\n");
    EXPECT_NE(key, std::string::npos);
    EXPECT_LT(key, program.text.find("app destroyed"));
}

// Each press reaches the application once, with the character code of the key; keys that type
// control characters come with those codes.
TEST_F(ExitTest, KeysReachTheApplicationAsTheirCharacterCodes) {
    const struct {
        const char* key;
        int code;
    } keys[] = {{"space", 32}, {"a", 97},        {"shift+a", 65}, {"Return", 13},
                {"Tab", 9},    {"BackSpace", 8}, {"Delete", 127}};
    for (const auto& k : keys) {
        const std::string line = "keyPressed " + std::to_string(k.code);
        ASSERT_TRUE(program.pressKey(k.key)) << k.key;
        ASSERT_TRUE(program.waitForLine(line, std::chrono::seconds(10))) << k.key << program.text;
        EXPECT_EQ(program.occurrences(line + "\n"), 1) << k.key << program.text;
    }
    kill(program.pid, SIGTERM);
    expectOrderlyExit(program, SIGTERM);
}

// A held key repeats the call, a printable one and a control key alike, while it is down.
TEST_F(ExitTest, HeldKeysRepeatTheCall) {
    for (const auto& [key, line] : {std::pair<std::string, std::string>{"space", "keyPressed 32"},
                                    {"Return", "keyPressed 13"}}) {
        ASSERT_TRUE(program.xdotool("windowfocus --sync " + program.window()));
        ASSERT_TRUE(program.xdotool("keydown " + key));
        const bool repeated = program.waitForLines(line, 3, std::chrono::seconds(10));
        program.xdotool("keyup " + key);
        EXPECT_TRUE(repeated) << key << program.text;
    }
    kill(program.pid, SIGTERM);
    expectOrderlyExit(program, SIGTERM);
}

TEST_F(ExitTest, MouseGoesToListenersFirstThenTheAppAndIntoTheFrameState) {
    // xdotool numbers buttons from 1; the program from 0.
    ASSERT_TRUE(program.click(300, 200, 1));
    ASSERT_TRUE(program.waitForLine("frame sees released 300 200 -1", std::chrono::seconds(10)))
        << program.text;
    ASSERT_TRUE(program.click(50, 60, 3));
    ASSERT_TRUE(program.waitForLine("frame sees released 50 60 -1", std::chrono::seconds(10)))
        << program.text;
    kill(program.pid, SIGTERM);
    expectOrderlyExit(program, SIGTERM);

    const std::string& out = program.text;
    const size_t pressed = out.find("mousePressed 300 200 0\n");
    const size_t seen = out.find("frame sees pressed 300 200 -1\n");
    const size_t released = out.find("mouseReleased 300 200 0\n");
    ASSERT_NE(pressed, std::string::npos) << out;
    ASSERT_NE(seen, std::string::npos) << out;
    ASSERT_NE(released, std::string::npos) << out;
    EXPECT_LT(pressed, seen);
    EXPECT_LT(seen, released);
    // Taken by the listener: the app never hears of it, but the frames see it.
    EXPECT_NE(out.find("listener took 50 60 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("frame sees pressed 50 60 -1\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("mousePressed 50 60"), std::string::npos) << out;
    EXPECT_EQ(out.find("mouseReleased 50 60"), std::string::npos) << out;
}

TEST_F(ExitTest, SignalsEndTheLoopWithStatusZero) {
    // One program per signal: a fresh fixture each time is too slow, so run the others here.
    kill(program.pid, SIGINT);
    expectOrderlyExit(program, SIGINT);
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        RunningProgram another;
        ASSERT_TRUE(another.waitForLine("running", std::chrono::seconds(30))) << another.text;
        kill(another.pid, signal);
        expectOrderlyExit(another, signal);
    }
}

}  // namespace
