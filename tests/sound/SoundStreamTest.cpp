/*
 * Tests ofSoundStream over a fake audio service: settings defaults, the request sent to the
 * service when a stream opens, the start, stop and close states, and how errors, device-list
 * problems and overflows are reported. The fake records each open request, counts open and running
 * streams, and delivers its queued buffers on its own thread to the listener given in the
 * settings. Errors are checked on captured stderr and overflow warnings on captured stdout. The
 * last test runs the stream over ofScopedNullSound instead of the fake.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "FakeSoundBackend.h"
#include "ofNullSoundBackend.h"
#include "ofSoundStream.h"

using testing::HasSubstr;

namespace {

// Keeps copies of what it hears; called on the fake's audio thread.
struct RecordingListener {
    // Runs on the fake's audio thread while the test thread may read the same fields, so every
    // push happens under the mutex.
    void audioIn(ofSoundBuffer& buffer) {
        std::lock_guard<std::mutex> lock(mutex);
        frames.push_back(buffer.getNumFrames());
        channels.push_back(buffer.getNumChannels());
        firstSamples.push_back(
            {buffer.getSample(0, 0), buffer.getNumChannels() > 1 ? buffer.getSample(0, 1) : 0.0f});
        // Atomic so the test can read the call count without taking the mutex.
        ++calls;
    }
    std::mutex mutex;
    std::vector<std::size_t> frames;
    std::vector<std::size_t> channels;
    std::vector<std::pair<float, float>> firstSamples;
    std::atomic<int> calls{0};
};

// Settings that send `channels` channels of the default input to the listener.
ofSoundStreamSettings inputTo(RecordingListener& listener, int channels) {
    ofSoundStreamSettings settings;
    // Rate, buffer size and device keep their defaults, so the default input at 44100 is asked
    // for.
    settings.setInListener(&listener);
    settings.numInputChannels = channels;
    return settings;
}

}  // namespace

TEST(SoundStreamSettings, DefaultsAndDeviceSelection) {
    ofSoundStreamSettings settings;
    EXPECT_EQ(settings.sampleRate, 44100u);
    EXPECT_EQ(settings.numBuffers, 4u);
    EXPECT_EQ(settings.getInDevice(), nullptr);
    EXPECT_EQ(settings.getApi(), ofSoundDevice::DEFAULT);

    settings.setInDevice(makeInputDevice("first", 3, true, {44100}));
    ofSoundDevice second = makeInputDevice("second", 5, true, {48000});
    second.api = ofSoundDevice::ALSA;
    // A second setInDevice replaces the first one, and getApi follows the api of the device that
    // was set.
    settings.setInDevice(second);
    ASSERT_NE(settings.getInDevice(), nullptr);
    EXPECT_EQ(settings.getInDevice()->name, "second");
    EXPECT_EQ(settings.getApi(), ofSoundDevice::ALSA);
}

TEST(SoundStream, SetupPassesTheSettingsAndRoundsTheBufferSizeUp) {
    const struct {
        std::size_t asked;
        int opened;
    } cases[] = {{512, 512}, {500, 512}, {513, 1024}, {1, 1}};
    for (const auto& c : cases) {
        ScopedFakeAudio fake;
        ofSoundStreamSettings settings;
        settings.setInDevice(makeInputDevice("mic", 7, true, {22050}));
        settings.sampleRate = 22050;
        settings.bufferSize = c.asked;
        settings.numInputChannels = 2;
        ofSoundStream stream;
        ASSERT_TRUE(stream.setup(settings));
        ASSERT_EQ(fake->requests().size(), 1u);
        const ofSoundStreamRequest request = fake->requests()[0];
        EXPECT_EQ(request.bufferSize, c.opened) << c.asked;
        EXPECT_EQ(request.inputDeviceID, 7);
        // The request carries the api of the chosen device; the device built by makeInputDevice
        // has PULSE.
        EXPECT_EQ(request.api, ofSoundDevice::PULSE);
        EXPECT_EQ(request.sampleRate, 22050);
        EXPECT_EQ(request.inputChannels, 2);
        EXPECT_EQ(request.outputChannels, 0);
        EXPECT_EQ(request.numBuffers, 4);
        EXPECT_EQ(stream.getBufferSize(), c.opened);
    }
}

TEST(SoundStream, WithoutADeviceTheDefaultInputIsAskedFor) {
    ScopedFakeAudio fake;
    ofSoundStreamSettings settings;
    settings.numInputChannels = 1;
    ofSoundStream stream;
    ASSERT_TRUE(stream.setup(settings));
    // An id of -1 and the DEFAULT api mean that no particular device was set.
    EXPECT_EQ(fake->requests().at(0).inputDeviceID, -1);
    EXPECT_EQ(fake->requests().at(0).api, ofSoundDevice::DEFAULT);
    EXPECT_EQ(fake->requests().at(0).sampleRate, 44100);
}

TEST(SoundStream, AStreamThatCannotOpenIsReportedAndDeliversNothing) {
    ScopedFakeAudio fake;
    fake->openError = "input device parameter value is invalid.";
    // A buffer is queued so that a delivery would show in listener.calls if the failed stream ran
    // anyway.
    fake->buffers = {std::vector<float>(512, 0.5f)};
    RecordingListener listener;
    ofSoundStream stream;

    testing::internal::CaptureStderr();
    const bool opened = stream.setup(inputTo(listener, 1));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_THAT(err, HasSubstr("[ error ] ofSoundStream: "));
    EXPECT_THAT(err, HasSubstr("input device parameter value is invalid."));
    EXPECT_EQ(listener.calls, 0);
}

TEST(SoundStream, AStreamThatCannotStartIsReportedLetGoAndDeliversNothing) {
    ScopedFakeAudio fake;
    fake->startError = "device or resource busy";
    fake->buffers = {std::vector<float>(512, 0.5f)};
    RecordingListener listener;
    ofSoundStream stream;

    testing::internal::CaptureStderr();
    const bool started = stream.setup(inputTo(listener, 1));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(started);
    EXPECT_THAT(err, HasSubstr("[ error ] ofSoundStream: "));
    EXPECT_THAT(err, HasSubstr("device or resource busy"));
    // After the failed start, the stream that was opened must be closed again.
    EXPECT_EQ(fake->openStreams(), 0) << "the device stays open after a failed start";
    EXPECT_EQ(listener.calls, 0);
}

// Stop halts the stream and keeps it open for another start; close lets the device go. Only an
// open stream starts: before setup, after a failed setup and after close, start fails with an
// error logged.
TEST(SoundStream, StopHaltsCloseLetsGoAndOnlyAnOpenStreamStarts) {
    ScopedFakeAudio fake;
    fake->buffers = {std::vector<float>(512, 0.5f)};
    fake->repeat = true;
    RecordingListener listener;
    ofSoundStream stream;

    testing::internal::CaptureStderr();
    // Four errors are expected in all: the start before setup, the start after close, the failed
    // setup, and the start after that failed setup.
    EXPECT_FALSE(stream.start()) << "before setup";
    ASSERT_TRUE(stream.setup(inputTo(listener, 1)));
    EXPECT_EQ(fake->openStreams(), 1);
    EXPECT_EQ(fake->runningStreams(), 1);
    // After stop the stream stays open, so the next start succeeds without another setup.
    stream.stop();
    EXPECT_EQ(fake->runningStreams(), 0);
    EXPECT_EQ(fake->openStreams(), 1);
    EXPECT_TRUE(stream.start());
    EXPECT_EQ(fake->runningStreams(), 1);
    stream.close();
    EXPECT_EQ(fake->runningStreams(), 0);
    EXPECT_EQ(fake->openStreams(), 0);
    EXPECT_FALSE(stream.start()) << "after close";
    fake->openError = "input device parameter value is invalid.";
    EXPECT_FALSE(stream.setup(inputTo(listener, 1)));
    EXPECT_FALSE(stream.start()) << "after a failed setup";
    EXPECT_EQ(fake->runningStreams(), 0);
    const std::string err = testing::internal::GetCapturedStderr();

    std::size_t errors = 0;
    // Each search resumes one character past the last match, so every occurrence is counted once.
    for (std::size_t at = err.find("[ error ]"); at != std::string::npos;
         at = err.find("[ error ]", at + 1)) {
        ++errors;
    }
    EXPECT_EQ(errors, 4u) << err;
}

TEST(SoundStream, DeviceListProblemsAreLoggedAndTheReadableDevicesKept) {
    ScopedFakeAudio fake;
    fake->devices = {makeInputDevice("a", 0, false, {44100}), makeInputDevice("c", 2, true, {})};
    // The stream logs the device that could not be read, and still returns the two that could.
    fake->listErrors = {"cannot read device 1"};
    ofSoundStream stream;
    testing::internal::CaptureStderr();
    const std::vector<ofSoundDevice> devices = stream.getDeviceList();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[1].name, "c");
    EXPECT_THAT(err, HasSubstr("cannot read device 1"));
}

TEST(SoundStream, BuffersReachTheListenerAndAnOverflowIsAWarning) {
    ScopedFakeAudio fake;
    fake->channels = 2;
    // Only the first delivery is flagged as an overflow. It is logged as a warning on stdout, and
    // the buffer still reaches the listener.
    fake->overflowsWith = {0};
    std::vector<float> stereo(2 * 256);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        stereo[i] = static_cast<float>(i);
    }
    fake->buffers = {stereo, stereo};
    RecordingListener listener;
    ofSoundStream stream;

    testing::internal::CaptureStdout();
    ASSERT_TRUE(stream.setup(inputTo(listener, 2)));
    ASSERT_TRUE(fake->waitForDeliveries(2));
    stream.close();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_THAT(out, HasSubstr("[warning] ofSoundStream: "));
    EXPECT_THAT(out, HasSubstr("overflow"));
    ASSERT_EQ(listener.calls, 2);
    EXPECT_EQ(listener.frames[0], 256u);
    EXPECT_EQ(listener.channels[0], 2u);
    // The first interleaved frame is stereo[0] = 0 for channel 0 and stereo[1] = 1 for channel 1.
    // The 512 floats make 256 frames of 2 channels.
    EXPECT_EQ(listener.firstSamples[0], std::make_pair(0.0f, 1.0f));
}

// Tests and benchmarks that feed the analysis themselves run the stream over no audio service.
TEST(NullSound, StreamsOpenAtTheAskedRateWithoutDevicesOrErrors) {
    // The scoped null service replaces the audio service until the end of this test.
    ofScopedNullSound silence;
    RecordingListener listener;
    ofSoundStreamSettings settings = inputTo(listener, 1);
    settings.sampleRate = 48000;
    ofSoundStream stream;

    testing::internal::CaptureStderr();
    const std::vector<ofSoundDevice> devices = stream.getDeviceList();
    const bool opened = stream.setup(settings);
    const int rate = stream.getSampleRate();
    stream.close();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(devices.empty());
    EXPECT_TRUE(opened);
    // The null service opens at whatever rate is asked for, here 48000. It lists no devices, logs
    // nothing and never calls the listener.
    EXPECT_EQ(rate, 48000);
    EXPECT_EQ(err, "");
    EXPECT_EQ(listener.calls, 0);
}
