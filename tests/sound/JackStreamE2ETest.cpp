// The stream and the probe on a real JACK server, which imposes its period on every client
// whatever buffer size was asked for: a private server with the dummy backend, at a period
// shorter and at one longer than the probe's 512 frames, and a JACK client playing a known
// signal into the stream's input port.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

#include "JackSignalSource.h"
#include "JackTestServer.h"
#include "ProbeTestSupport.h"
#include "ofSoundStream.h"
#include "ofxSoundProbe.h"

using Clock = std::chrono::steady_clock;
using testing::Each;

namespace {

constexpr std::size_t kBlock = 512;
// The name RtAudio gives its JACK client.
const char* const kStreamClient = "RtApiJack";

bool waitFor(const std::function<bool()>& condition,
             Clock::duration limit = std::chrono::seconds(30)) {
    const Clock::time_point end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Keeps the sizes and the first frames of the first buffers it hears once the signal arrives (the
// dummy backend's silence before it is not kept), in storage made beforehand; called on the
// audio thread.
struct BufferRecorder {
    static constexpr std::size_t kBuffers = 200;
    static constexpr std::size_t kKeptFrames = 4096;

    BufferRecorder() : samples(kBuffers * kKeptFrames), frames(kBuffers) {}
    void audioIn(ofSoundBuffer& buffer) {
        const std::size_t n = count.load(std::memory_order_relaxed);
        const std::vector<float>& heard = buffer.getBuffer();
        if (n == kBuffers ||
            (n == 0 && std::all_of(heard.begin(), heard.end(), [](float x) { return x == 0; }))) {
            return;
        }
        frames[n] = buffer.getNumFrames();
        const std::size_t kept = std::min(buffer.getNumFrames(), kKeptFrames);
        for (std::size_t i = 0; i < kept; ++i) {
            samples[n * kKeptFrames + i] = buffer.getSample(i, 0);
        }
        count.store(n + 1, std::memory_order_release);
    }
    std::vector<float> samples;
    std::vector<std::size_t> frames;
    std::atomic<std::size_t> count{0};
};

class JackStreamE2ETest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning()) << "jackd did not start:\n" << server.log();
        // RtAudio's default interface is the first that has devices, JACK before the others.
        setenv("JACK_DEFAULT_SERVER", server.name().c_str(), 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
    }
    void TearDown() override {
        unsetenv("JACK_DEFAULT_SERVER");
        unsetenv("JACK_NO_START_SERVER");
    }

    JackTestServer server{GetParam()};
};

}  // namespace

// A counting signal: every buffer has 512 frames, and from the first counted sample on each
// sample is one more than the one before, across buffers.
TEST_P(JackStreamE2ETest, TheStreamDeliversConsecutiveBuffersOf512Frames) {
    JackSignalSource source(server.name(), JackSignalSource::Counting);
    ASSERT_TRUE(source.isPlaying());
    ASSERT_EQ(source.period(), static_cast<std::uint32_t>(GetParam()));

    ofSoundStream stream;
    const std::vector<ofSoundDevice> devices = stream.getDeviceList();
    ASSERT_FALSE(devices.empty());
    ASSERT_EQ(devices[0].api, ofSoundDevice::JACK);
    BufferRecorder recorder;
    ofSoundStreamSettings settings;
    settings.setInListener(&recorder);
    settings.numInputChannels = 1;
    settings.bufferSize = kBlock;
    ASSERT_TRUE(stream.setup(settings));
    ASSERT_TRUE(source.feedOnly(kStreamClient));
    ASSERT_TRUE(waitFor([&] { return recorder.count.load() == BufferRecorder::kBuffers; }))
        << recorder.count.load() << " buffers arrived";
    stream.close();

    EXPECT_THAT(recorder.frames, Each(kBlock));
    // The first buffer may begin with the silence heard before the signal was connected.
    std::vector<float> heard;
    for (std::size_t b = 0; b < BufferRecorder::kBuffers; ++b) {
        const auto begin =
            recorder.samples.begin() + static_cast<std::ptrdiff_t>(b * BufferRecorder::kKeptFrames);
        heard.insert(heard.end(), begin, begin + static_cast<std::ptrdiff_t>(kBlock));
    }
    const auto first =
        std::find_if(heard.begin(), heard.end(), [](float sample) { return sample != 0; });
    ASSERT_NE(first, heard.end()) << "the signal never arrived";
    std::size_t breaks = 0;
    for (auto sample = first + 1; sample != heard.end(); ++sample) {
        breaks += *sample == *(sample - 1) + 1 ? 0 : 1;
    }
    const std::size_t counted = static_cast<std::size_t>(heard.end() - first);
    EXPECT_GT(counted, (BufferRecorder::kBuffers - 1) * kBlock);
    EXPECT_EQ(breaks, 0u);
    std::cout << "JACK period " << GetParam() << ": " << recorder.frames.size() << " buffers of "
              << recorder.frames[0] << " frames; " << counted << " counted samples from " << *first
              << ", " << breaks << " breaks\n";
}

// A sine on bin 10: every analysis the probe shows once the sine plays peaks on bin 10, and all
// but those of the moment it began have the windowed energy of a sine of amplitude 0.5.
TEST_P(JackStreamE2ETest, TheProbeSeesASineOnBinTen) {
    JackSignalSource source(server.name(), JackSignalSource::SineOnBinTen);
    ASSERT_TRUE(source.isPlaying());
    constexpr float kAmplitude = JackSignalSource::kSineAmplitude;
    constexpr float kExpectedAvgPower = 191.625f * kAmplitude * kAmplitude / 2;

    ofxSoundProbe probe;
    probe.setup(kBlock);
    ASSERT_TRUE(source.feedOnly(kStreamClient));
    std::vector<float> avgPowers;
    int onBinTen = 0;
    const bool enough = waitFor([&] {
        probe.update();
        if (probe.fft.avgPower > 1) {
            avgPowers.push_back(probe.fft.avgPower);
            onBinTen += loudestBin(probe.fft) == 10 ? 1 : 0;
        }
        return avgPowers.size() >= 50;
    });
    ASSERT_TRUE(enough) << avgPowers.size() << " loud frames";
    EXPECT_EQ(probe.fft.spectrum[10].freq, 861.328125f) << "not captured at 44100 Hz";
    EXPECT_EQ(onBinTen, static_cast<int>(avgPowers.size()));
    const auto asExpected = std::count_if(avgPowers.begin(), avgPowers.end(), [](float p) {
        return std::abs(p - kExpectedAvgPower) < kExpectedAvgPower * 0.02f;
    });
    EXPECT_GE(asExpected, static_cast<long>(avgPowers.size()) - 3);
    std::sort(avgPowers.begin(), avgPowers.end());
    std::cout << "JACK period " << GetParam() << ": " << avgPowers.size()
              << " frames with the sine, loudest bin 10 in " << onBinTen << ", " << asExpected
              << " within 2% of avgPower " << kExpectedAvgPower << " (median "
              << avgPowers[avgPowers.size() / 2] << ", range " << avgPowers.front() << " .. "
              << avgPowers.back() << "); last bin 10 power " << probe.fft.spectrum[10].power
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(Periods, JackStreamE2ETest, testing::Values(256, 1024),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Period" + std::to_string(info.param);
                         });

// RtAudio's JACK interface cannot follow a period change: from the first cycle at the new period
// its callback gives up and JACK calls it no more. Capture has truly ended, and the program says
// so once, never that capture goes on.
TEST(JackStreamPeriodChange, EndsCaptureWithOneTrueErrorLine) {
    JackTestServer server(256);
    ASSERT_TRUE(server.isRunning()) << "jackd did not start:\n" << server.log();
    setenv("JACK_DEFAULT_SERVER", server.name().c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    JackSignalSource source(server.name(), JackSignalSource::Counting);
    ASSERT_TRUE(source.isPlaying());
    struct BufferCounter {
        void audioIn(ofSoundBuffer&) { count.fetch_add(1); }
        std::atomic<int> count{0};
    } buffers;
    ofSoundStream stream;
    ofSoundStreamSettings settings;
    settings.setInListener(&buffers);
    settings.numInputChannels = 1;
    settings.bufferSize = kBlock;
    ASSERT_TRUE(stream.setup(settings));
    ASSERT_TRUE(source.feedOnly(kStreamClient));
    ASSERT_TRUE(waitFor([&] { return buffers.count.load() >= 20; }));

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool changed = source.setPeriod(1024);
    const bool changedInTime = waitFor([&] { return source.period() == 1024; });
    // A few cycles for a buffer of the old period still on its way; then long enough at the new
    // period for a flood of reports, or for buffers that show capture going on.
    const std::uint64_t cycle = source.cycles();
    const bool settled = waitFor([&] { return source.cycles() >= cycle + 3; });
    const int heardAtTheNewPeriod = buffers.count.load();
    const bool ranOn = waitFor([&] { return source.cycles() >= cycle + 103; });
    const int heardLater = buffers.count.load();
    stream.close();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("JACK_DEFAULT_SERVER");
    unsetenv("JACK_NO_START_SERVER");

    ASSERT_TRUE(changed && changedInTime && settled && ranOn) << server.log();
    EXPECT_EQ(heardLater, heardAtTheNewPeriod) << "buffers still arrive";
    EXPECT_THAT(err, testing::MatchesRegex("\\[ error \\] ofSoundStream: audio input ended: "
                                           "[^\n]*buffer size has changed[^\n]*\n"));
    EXPECT_THAT(out, testing::Not(testing::HasSubstr("capture goes on")));
    std::cout << "JACK period 256 -> 1024 after " << heardAtTheNewPeriod << " buffers; printed:\n"
              << out << err;
}
