// The probe on real audio: a private PulseAudio server whose default source hears what paplay
// plays into its null sink.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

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

int loudestBin(const FFT& fft) {
    const auto loudest =
        std::max_element(fft.spectrum.begin(), fft.spectrum.end(),
                         [](const Spectrum& a, const Spectrum& b) { return a.power < b.power; });
    return static_cast<int>(loudest - fft.spectrum.begin());
}

void runFrames(ofxSoundProbe& probe, Clock::duration length) {
    const Clock::time_point end = Clock::now() + length;
    while (Clock::now() < end) {
        probe.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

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
    runFrames(probe, std::chrono::milliseconds(300));
    EXPECT_EQ(probe.fft.spectrum[1].freq, 86.1328125f) << "not captured at 44100 Hz";

    // Frames while the sine plays and for a while after paplay ends, since the sound reaches
    // the input a little later.
    std::atomic<int> playerStatus{-2};
    std::thread player([&] { playerStatus = waitForProgram(spawnProgram({"paplay", wav})); });
    std::vector<float> loudPowers;
    int framesOnBinTen = 0;
    Clock::time_point end = Clock::time_point::max();
    while (Clock::now() < end) {
        probe.update();
        if (probe.fft.avgPower > 1) {
            loudPowers.push_back(probe.fft.avgPower);
            framesOnBinTen += loudestBin(probe.fft) == 10 ? 1 : 0;
        }
        if (playerStatus != -2 && end == Clock::time_point::max()) {
            end = Clock::now() + std::chrono::milliseconds(500);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    player.join();
    ASSERT_EQ(playerStatus, 0);

    ASSERT_GE(loudPowers.size(), 30u) << "the sine was hardly heard";
    EXPECT_GE(framesOnBinTen, static_cast<int>(loudPowers.size() * 9 / 10));
    std::nth_element(loudPowers.begin(), loudPowers.begin() + loudPowers.size() / 2,
                     loudPowers.end());
    EXPECT_NEAR(loudPowers[loudPowers.size() / 2], kExpectedAvgPower, kExpectedAvgPower * 0.05f);

    runFrames(probe, std::chrono::milliseconds(500));
    EXPECT_LT(probe.fft.avgPower, 1e-3f);
}

TEST_F(SoundProbeE2ETest, ADyingServerEndsCaptureQuietly) {
    ofxSoundProbe probe;
    probe.setup(512);
    const pid_t player = spawnProgram({"paplay", wav});
    ASSERT_GT(player, 0);
    runFrames(probe, std::chrono::milliseconds(700));
    ASSERT_GT(probe.fft.avgPower, 1) << "nothing was captured before the server went";

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    server.kill();
    runFrames(probe, std::chrono::milliseconds(300));
    const std::clock_t cpuBefore = std::clock();
    runFrames(probe, std::chrono::seconds(1));
    const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    waitForProgram(player);

    EXPECT_LE(std::count(err.begin(), err.end(), '\n') + std::count(out.begin(), out.end(), '\n'),
              2)
        << out << err;
    EXPECT_THAT(err, HasSubstr("[ error ] ofSoundStream: "));
    // A spinning audio thread would burn a whole core.
    EXPECT_LT(cpuSeconds, 0.3);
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
