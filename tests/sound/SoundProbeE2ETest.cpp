// The probe on real audio: a private PulseAudio server whose default source hears what paplay
// plays into its null sink.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "ProbeTestSupport.h"
#include "PulseTestServer.h"
#include "ofxSoundProbe.h"

using testing::HasSubstr;
using Clock = std::chrono::steady_clock;

namespace {

// A sine exactly on bin 10 at 44100 Hz with 512-sample buffers.
constexpr double kBinTen = 44100.0 / 512 * 10;
constexpr float kAmplitude = 0.5f;
// The windowed energy of a sine of amplitude A: 191.625 * A^2 / 2.
constexpr float kExpectedAvgPower = 191.625f * kAmplitude * kAmplitude / 2;

// Runs frames about 10 ms apart until the condition holds or the time is up; a loaded machine
// only makes the wait longer.
bool runFramesUntil(ofxSoundProbe& probe, const std::function<bool()>& condition,
                    Clock::duration limit = std::chrono::seconds(20)) {
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
        probe.update();
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Sends standard error into a file that can be read while the test goes on.
class StderrToFile {
public:
    StderrToFile() : path("/tmp/tapswipe-stderr-" + std::to_string(getpid()) + ".txt") {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~StderrToFile() {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        std::remove(path.c_str());
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

    std::string text() const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path;
    int saved = -1;
};

// The process's processor time, all threads, in seconds.
double processCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

class SoundProbeE2ETest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
        setenv("PULSE_SERVER", server.address().c_str(), 1);
        wav = "/tmp/tapswipe-sine-" + std::to_string(getpid()) + ".wav";
        ASSERT_TRUE(writeSineWav(wav, kBinTen, kAmplitude, 1.5, 44100));
    }
    void TearDown() override {
        unsetenv("PULSE_SERVER");
        std::remove(wav.c_str());
    }

    PulseTestServer server;
    std::string wav;
};

}  // namespace

TEST_F(SoundProbeE2ETest, APlayedSineShowsOnBinTenAndFadesAfterwards) {
    ofxSoundProbe probe;
    probe.setup(512);
    ASSERT_TRUE(runFramesUntil(probe, [&] { return probe.fft.spectrum[1].freq != 0; }))
        << "no analysis arrived";
    EXPECT_EQ(probe.fft.spectrum[1].freq, 86.1328125f) << "not captured at 44100 Hz";

    // Frames while the sine plays, and after paplay ends until the input is quiet again, since
    // the sound reaches the input a little later.
    std::atomic<int> playerStatus{-2};
    std::thread player([&] { playerStatus = waitForProgram(spawnProgram({"paplay", wav})); });
    std::vector<float> loudPowers;
    int framesOnBinTen = 0;
    const bool quietAfterwards = runFramesUntil(probe, [&] {
        if (probe.fft.avgPower > 1) {
            loudPowers.push_back(probe.fft.avgPower);
            framesOnBinTen += loudestBin(probe.fft) == 10 ? 1 : 0;
        }
        return playerStatus != -2 && probe.fft.avgPower < 1e-3f;
    });
    player.join();
    ASSERT_EQ(playerStatus, 0);
    EXPECT_TRUE(quietAfterwards) << "the volume stayed at " << probe.fft.avgPower;

    ASSERT_GE(loudPowers.size(), 30u) << "the sine was hardly heard";
    EXPECT_GE(framesOnBinTen, static_cast<int>(loudPowers.size() * 9 / 10));
    std::nth_element(loudPowers.begin(), loudPowers.begin() + loudPowers.size() / 2,
                     loudPowers.end());
    EXPECT_NEAR(loudPowers[loudPowers.size() / 2], kExpectedAvgPower, kExpectedAvgPower * 0.05f);
}

TEST_F(SoundProbeE2ETest, ADyingServerEndsCaptureQuietly) {
    ofxSoundProbe probe;
    probe.setup(512);
    const pid_t player = spawnProgram({"paplay", wav});
    ASSERT_GT(player, 0);
    ASSERT_TRUE(runFramesUntil(probe, [&] { return probe.fft.avgPower > 1; }))
        << "nothing was captured before the server went";

    testing::internal::CaptureStdout();
    std::string err;
    bool calm = false;
    {
        const StderrToFile errors;
        server.kill();
        // The loss is logged, and a spinning audio thread would then burn a whole core: wait
        // until the error is out and the process uses less than a fifth of a core over a quarter
        // of a second. A slow machine only makes it slower to get there.
        double cpuBefore = processCpuSeconds();
        Clock::time_point windowStart = Clock::now();
        calm = runFramesUntil(probe, [&] {
            const std::chrono::duration<double> wall = Clock::now() - windowStart;
            if (wall < std::chrono::milliseconds(250)) {
                return false;
            }
            const double cpu = processCpuSeconds() - cpuBefore;
            const bool logged =
                errors.text().find("[ error ] ofSoundStream: ") != std::string::npos;
            cpuBefore = processCpuSeconds();
            windowStart = Clock::now();
            return logged && cpu < 0.2 * wall.count();
        });
        err = errors.text();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    waitForProgram(player);

    EXPECT_TRUE(calm) << "the process kept a core busy after the server died";
    EXPECT_LE(std::count(err.begin(), err.end(), '\n') + std::count(out.begin(), out.end(), '\n'),
              2)
        << out << err;
    EXPECT_THAT(err, HasSubstr("[ error ] ofSoundStream: "));
    EXPECT_GT(probe.fft.avgPower, 0) << "the last analysis stays visible";
}

TEST(SoundProbeWithoutAudio, SetupCompletesAndTheProgramRunsOn) {
    // No PulseAudio server, no JACK server started on demand, no ALSA card configuration.
    setenv("PULSE_SERVER", "unix:/nonexistent/tapswipe/native", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
    ofxSoundProbe probe;
    testing::internal::CaptureStderr();
    probe.setup(512);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("[ error ] ofSoundStream: setup(): cannot open the audio stream"));
    for (int frame = 0; frame < 5; ++frame) {
        probe.update();
        EXPECT_EQ(probe.fft.avgPower, 0);
    }
    EXPECT_EQ(probe.fft.spectrum.size(), 256u);
}
