#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "ofRtAudioBackend.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// What the audio service sees and keeps of the backend: the stream's callbacks, so that a test
// can run them from threads of its own and report errors through them, as RtAudio does.
struct FakeRtAudio {
    RtAudio::Api api = RtAudio::LINUX_ALSA;
    std::vector<RtAudio::DeviceInfo> devices = std::vector<RtAudio::DeviceInfo>(1);
    int unreadableDevice = -1;    // reading this device's details throws, as RtAudio's can
    bool interfaceFails = false;  // counting the devices throws: the interface cannot be used

    unsigned int defaultInput = 0;

    // What the last openStream was given; a direction without channels is not passed.
    struct Opened {
        bool hasInput = false;
        bool hasOutput = false;
        RtAudio::StreamParameters input;
        RtAudio::StreamParameters output;
        RtAudioFormat format = 0;
        unsigned int bufferFrames = 0;
        unsigned int numberOfBuffers = 0;
    } opened;
    RtAudioCallback callback = nullptr;
    void* userData = nullptr;
    RtAudioErrorCallback onError = nullptr;
    unsigned int sampleRate = 0;
    std::atomic<bool> open{false};
    std::atomic<bool> running{false};
    std::atomic<int> closes{0};
    bool startFails = false;  // startStream throws, as RtAudio's does when the device is busy
    bool openFails = false;   // openStream throws, as RtAudio's does for a device it cannot use

    int runCallback(std::vector<float> input, unsigned int status = 0) {
        return callback(nullptr, input.data(), static_cast<unsigned int>(input.size()), 0.0, status,
                        userData);
    }
    void report(RtAudioError::Type type, const std::string& text) { onError(type, text); }
};

class FakeRtAudioService : public ofRtAudioService {
public:
    explicit FakeRtAudioService(FakeRtAudio& fake) : fake(fake) {}

    RtAudio::Api getCurrentApi() override { return fake.api; }
    unsigned int getDeviceCount() override {
        if (fake.interfaceFails) {
            throw RtAudioError("pa_context_connect() failed", RtAudioError::DRIVER_ERROR);
        }
        return static_cast<unsigned int>(fake.devices.size());
    }
    RtAudio::DeviceInfo getDeviceInfo(unsigned int device) override {
        if (static_cast<int>(device) == fake.unreadableDevice) {
            throw RtAudioError("snd_pcm_open error", RtAudioError::WARNING);
        }
        return fake.devices.at(device);
    }
    unsigned int getDefaultInputDevice() override { return fake.defaultInput; }
    unsigned int getDefaultOutputDevice() override { return 0; }

    void openStream(RtAudio::StreamParameters* output, RtAudio::StreamParameters* input,
                    RtAudioFormat format, unsigned int sampleRate, unsigned int* bufferFrames,
                    RtAudioCallback callback, void* userData, RtAudio::StreamOptions* options,
                    RtAudioErrorCallback onError) override {
        if (fake.openFails) {
            throw RtAudioError("input device parameter value is invalid.",
                               RtAudioError::INVALID_PARAMETER);
        }
        fake.opened.hasInput = input != nullptr;
        fake.opened.hasOutput = output != nullptr;
        fake.opened.input = input ? *input : RtAudio::StreamParameters();
        fake.opened.output = output ? *output : RtAudio::StreamParameters();
        fake.opened.format = format;
        fake.opened.bufferFrames = *bufferFrames;
        fake.opened.numberOfBuffers = options ? options->numberOfBuffers : 0;
        fake.callback = callback;
        fake.userData = userData;
        fake.onError = onError;
        fake.sampleRate = sampleRate;
        fake.open = true;
    }
    bool isStreamOpen() override { return fake.open; }
    bool isStreamRunning() override { return fake.running; }
    unsigned int getStreamSampleRate() override { return fake.sampleRate; }
    void startStream() override {
        if (fake.startFails) {
            throw RtAudioError("cannot start the stream", RtAudioError::SYSTEM_ERROR);
        }
        fake.running = true;
    }
    void stopStream() override { fake.running = false; }
    void closeStream() override {
        fake.open = false;
        fake.running = false;
        ++fake.closes;
    }

private:
    FakeRtAudio& fake;
};

ofRtAudioServiceFactory serviceOf(FakeRtAudio& fake) {
    return [&fake](RtAudio::Api) { return std::make_unique<FakeRtAudioService>(fake); };
}

struct Heard {
    std::atomic<int> buffers{0};
    std::atomic<int> overflows{0};
};

// A mono input stream of the backend over the fake, started.
void openAndStart(ofRtAudioBackend& backend, Heard& heard) {
    ofSoundStreamRequest request;
    request.inputChannels = 1;
    std::string error;
    ASSERT_TRUE(backend.open(
        request,
        [&heard](const float*, std::size_t, std::size_t, bool overflow) {
            ++heard.buffers;
            heard.overflows += overflow ? 1 : 0;
        },
        error))
        << error;
    ASSERT_TRUE(backend.start(error)) << error;
}

constexpr int kAbort = 2;  // the callback's result that makes RtAudio abort the stream

}  // namespace

// RtAudio aborts the stream itself on an error; PulseAudio's warnings while running mean a
// connection that is gone, and the callback would spin; JACK's mean a callback that gave up and
// is called no more. ALSA's warnings (an overrun is one) leave the stream running and must leave
// capture running.
TEST(RtAudioBackend, ReportsEndCaptureOnlyWhenTheStreamHasEnded) {
    const RtAudioError::Type errors[] = {
        RtAudioError::UNSPECIFIED,  RtAudioError::NO_DEVICES_FOUND,  RtAudioError::INVALID_DEVICE,
        RtAudioError::MEMORY_ERROR, RtAudioError::INVALID_PARAMETER, RtAudioError::INVALID_USE,
        RtAudioError::DRIVER_ERROR, RtAudioError::SYSTEM_ERROR,      RtAudioError::THREAD_ERROR};
    struct Case {
        RtAudio::Api api;
        RtAudioError::Type type;
        bool endsCapture;
    };
    std::vector<Case> cases;
    for (RtAudio::Api api : {RtAudio::LINUX_ALSA, RtAudio::UNIX_JACK, RtAudio::LINUX_PULSE}) {
        for (RtAudioError::Type type : {RtAudioError::WARNING, RtAudioError::DEBUG_WARNING}) {
            cases.push_back({api, type, api != RtAudio::LINUX_ALSA});
        }
        for (RtAudioError::Type type : errors) {
            cases.push_back({api, type, true});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << RtAudio::getApiName(c.api) << ", type " << c.type);
        FakeRtAudio fake;
        fake.api = c.api;
        ofRtAudioBackend backend(serviceOf(fake));
        Heard heard;
        openAndStart(backend, heard);
        ASSERT_EQ(fake.runCallback(std::vector<float>(256, 0.5f)), 0);

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        for (int turn = 0; turn < 3; ++turn) {
            fake.report(c.type, "service report");
        }
        const int result = fake.runCallback(std::vector<float>(256, 0.5f));
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();

        if (c.endsCapture) {
            EXPECT_EQ(result, kAbort);
            EXPECT_EQ(heard.buffers, 1);
            EXPECT_EQ(err, "[ error ] ofSoundStream: audio input ended: service report\n");
            EXPECT_EQ(out, "");
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(heard.buffers, 2);
            EXPECT_EQ(out,
                      "[warning] ofSoundStream: the audio service reported a problem, "
                      "capture goes on: service report\n");
            EXPECT_EQ(err, "");
        }
    }
}

// An ALSA overrun: a warning whose text is whatever RtAudio reported last, then buffers flagged
// with the overflow. Capture goes on; each distinct warning is logged once.
TEST(RtAudioBackend, AlsaOverrunsKeepCaptureGoingAndEachWarningIsLoggedOnce) {
    FakeRtAudio fake;
    fake.api = RtAudio::LINUX_ALSA;
    ofRtAudioBackend backend(serviceOf(fake));
    Heard heard;
    openAndStart(backend, heard);

    testing::internal::CaptureStdout();
    int aborts = 0;
    for (int overrun = 0; overrun < 50; ++overrun) {
        fake.report(RtAudioError::WARNING, "");
        aborts += fake.runCallback(std::vector<float>(512, 0.1f), RTAUDIO_INPUT_OVERFLOW) != 0;
        // Two buffers that lost nothing, so that only flagged buffers add up to the overflows.
        aborts += fake.runCallback(std::vector<float>(512, 0.1f)) != 0;
        aborts += fake.runCallback(std::vector<float>(512, 0.1f)) != 0;
    }
    fake.report(RtAudioError::WARNING, "RtApiAlsa::callbackEvent: audio read error, x.");
    fake.report(RtAudioError::WARNING, "RtApiAlsa::callbackEvent: audio read error, x.");
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(aborts, 0);
    EXPECT_EQ(heard.buffers, 150);
    EXPECT_EQ(heard.overflows, 50);
    EXPECT_EQ(out,
              "[warning] ofSoundStream: the audio service reported a problem, capture goes on\n"
              "[warning] ofSoundStream: the audio service reported a problem, capture goes on: "
              "RtApiAlsa::callbackEvent: audio read error, x.\n");
}

// stop returns only once no callback runs, and none is delivered after it: a callback is held
// inside the listener while another thread stops the stream.
TEST(RtAudioBackend, NoCallbackRunsOnceStopHasReturned) {
    FakeRtAudio fake;
    ofRtAudioBackend backend(serviceOf(fake));
    std::mutex m;
    std::condition_variable changed;
    bool inFlight = false;
    bool release = false;
    std::atomic<int> delivered{0};
    ofSoundStreamRequest request;
    request.inputChannels = 1;
    std::string error;
    ASSERT_TRUE(backend.open(
        request,
        [&](const float*, std::size_t, std::size_t, bool) {
            ++delivered;
            std::unique_lock<std::mutex> lock(m);
            inFlight = true;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        },
        error));
    ASSERT_TRUE(backend.start(error));

    std::thread audioThread([&] { fake.runCallback(std::vector<float>(64, 0.2f)); });
    {
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return inFlight; }));
    }
    std::atomic<bool> stopReturned{false};
    std::thread stopper([&] {
        backend.stop();
        stopReturned = true;
    });
    // While the callback is held, stop must not return; a stop that does not wait returns at
    // once, well inside this bound.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!stopReturned && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(stopReturned) << "stop returned while a callback was running";
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    changed.notify_all();
    audioThread.join();
    stopper.join();

    // A turn of the service's thread that began before stop and arrives after it is not delivered.
    EXPECT_EQ(fake.runCallback(std::vector<float>(64, 0.2f)), 0);
    EXPECT_EQ(delivered, 1);
}

// The stream that RtAudio holds follows the backend: start runs it, stop halts it and keeps it
// open, close and the backend's end close it, and a new open first closes the stream opened
// before. Only an open stream starts; a start that RtAudio refuses fails with its reason.
TEST(RtAudioBackend, TheServiceStreamFollowsOpenStartStopAndClose) {
    FakeRtAudio fake;
    Heard heard;
    std::string error;
    {
        ofRtAudioBackend backend(serviceOf(fake));
        EXPECT_FALSE(backend.start(error)) << "nothing is open yet";
        openAndStart(backend, heard);
        EXPECT_TRUE(fake.open);
        EXPECT_TRUE(fake.running);
        backend.stop();
        EXPECT_TRUE(fake.open);
        EXPECT_FALSE(fake.running);
        ASSERT_TRUE(backend.start(error)) << error;
        EXPECT_TRUE(fake.running);
        backend.close();
        EXPECT_FALSE(fake.open);
        EXPECT_EQ(fake.closes, 1);
        EXPECT_FALSE(backend.start(error)) << "after close";
        EXPECT_FALSE(fake.running);

        openAndStart(backend, heard);
        openAndStart(backend, heard);
        EXPECT_EQ(fake.closes, 2) << "the stream opened before is closed";
        backend.stop();

        fake.startFails = true;
        error.clear();
        EXPECT_FALSE(backend.start(error));
        EXPECT_EQ(error, "cannot start the stream");
        EXPECT_EQ(fake.runCallback(std::vector<float>(64, 0.2f)), 0);
        EXPECT_EQ(heard.buffers, 0) << "a stream that did not start delivers nothing";
        fake.startFails = false;
        openAndStart(backend, heard);
    }
    EXPECT_FALSE(fake.open) << "the backend's end closes its stream";
    EXPECT_EQ(fake.closes, 4);
}

// An interface without devices, or a device that RtAudio cannot open: open fails with the
// reason and leaves no stream behind to start.
TEST(RtAudioBackend, AFailedOpenGivesTheReasonAndLeavesNothingToStart) {
    const struct {
        bool devices;
        const char* reason;
    } cases[] = {{false, "no audio device was found"},
                 {true, "input device parameter value is invalid."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        FakeRtAudio fake;
        if (!c.devices) fake.devices.clear();
        fake.openFails = c.devices;
        ofRtAudioBackend backend(serviceOf(fake));
        ofSoundStreamRequest request;
        request.inputChannels = 1;
        std::string error;
        EXPECT_FALSE(backend.open(
            request, [](const float*, std::size_t, std::size_t, bool) {}, error));
        EXPECT_THAT(error, HasSubstr(c.reason));
        EXPECT_FALSE(fake.open);
        EXPECT_FALSE(backend.start(error));
        EXPECT_FALSE(fake.running);
    }
}

// A stream that also opens an output plays silence there, in every channel of every frame.
TEST(RtAudioBackend, TheOutputOfADuplexStreamIsSilent) {
    FakeRtAudio fake;
    ofRtAudioBackend backend(serviceOf(fake));
    ofSoundStreamRequest request;
    request.inputChannels = 1;
    request.outputChannels = 2;
    std::string error;
    ASSERT_TRUE(backend.open(
        request, [](const float*, std::size_t, std::size_t, bool) {}, error))
        << error;
    ASSERT_TRUE(backend.start(error)) << error;
    std::vector<float> input(64, 0.5f);
    std::vector<float> output(2 * 64, 0.75f);
    EXPECT_EQ(fake.callback(output.data(), input.data(), 64, 0.0, 0, fake.userData), 0);
    EXPECT_EQ(output, std::vector<float>(2 * 64, 0.0f));
}

// Each distinct warning is logged once for each stream: a stream opened again logs it again.
TEST(RtAudioBackend, AWarningIsLoggedOnceForEachStream) {
    FakeRtAudio fake;
    ofRtAudioBackend backend(serviceOf(fake));
    Heard heard;
    testing::internal::CaptureStdout();
    for (int stream = 0; stream < 2; ++stream) {
        openAndStart(backend, heard);
        fake.report(RtAudioError::WARNING, "overrun");
        fake.report(RtAudioError::WARNING, "overrun");
        backend.close();
    }
    const std::string warning =
        "[warning] ofSoundStream: the audio service reported a problem, capture goes on: "
        "overrun\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), warning + warning);
}

// The interface's own order and device numbers; each device's rates ascending without repeats;
// the default-input flag only on the system's default input, and only when it has input channels.
TEST(RtAudioBackend, DevicesKeepTheirOrderAndOnlyADefaultInputThatRecordsIsFlagged) {
    const auto device = [](const char* name, unsigned int inputs, bool isDefaultInput,
                           std::vector<unsigned int> rates) {
        RtAudio::DeviceInfo info;
        info.probed = true;
        info.name = name;
        info.inputChannels = inputs;
        info.outputChannels = 2;
        info.isDefaultInput = isDefaultInput;
        info.sampleRates = std::move(rates);
        return info;
    };
    FakeRtAudio fake;
    fake.api = RtAudio::LINUX_ALSA;
    fake.devices = {device("hw:Speakers,0", 0, true, {48000}),
                    device("hw:USB Mic,0", 1, true, {48000, 16000, 44100, 16000}),
                    device("hw:Line In,0", 2, false, {96000, 44100})};
    ofRtAudioBackend backend(serviceOf(fake));
    std::vector<std::string> errors;
    const std::vector<ofSoundDevice> listed = backend.listDevices(ofSoundDevice::DEFAULT, errors);
    EXPECT_TRUE(errors.empty());
    const struct {
        const char* name;
        bool flagged;
        std::vector<unsigned int> rates;
    } expected[] = {{"hw:Speakers,0", false, {48000}},
                    {"hw:USB Mic,0", true, {16000, 44100, 48000}},
                    {"hw:Line In,0", false, {44100, 96000}}};
    ASSERT_EQ(listed.size(), std::size(expected));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(listed[i].name, expected[i].name);
        EXPECT_EQ(listed[i].deviceID, static_cast<int>(i));
        EXPECT_EQ(listed[i].isDefaultInput, expected[i].flagged);
        EXPECT_EQ(listed[i].sampleRates, expected[i].rates);
    }
}

// What the stream asks for reaches RtAudio: the chosen input device, or the interface's default
// input when none was chosen; only the directions that have channels; 32-bit floats at the rate,
// buffer size and number of buffers asked for.
TEST(RtAudioBackend, OpensTheChosenDeviceOrTheDefaultInputInFloats) {
    const struct {
        int device;
        int inputs;
        int outputs;
        unsigned int opened;
    } cases[] = {{-1, 1, 0, 2}, {0, 1, 0, 0}, {1, 2, 0, 1}, {-1, 0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "device " << c.device << ", " << c.inputs << " in, "
                                        << c.outputs << " out");
        FakeRtAudio fake;
        fake.devices = std::vector<RtAudio::DeviceInfo>(3);
        fake.defaultInput = 2;
        ofRtAudioBackend backend(serviceOf(fake));
        ofSoundStreamRequest request;
        request.inputDeviceID = c.device;
        request.inputChannels = c.inputs;
        request.outputChannels = c.outputs;
        request.sampleRate = 48000;
        request.bufferSize = 512;
        request.numBuffers = 4;
        std::string error;
        ASSERT_TRUE(backend.open(
            request, [](const float*, std::size_t, std::size_t, bool) {}, error))
            << error;
        EXPECT_EQ(fake.opened.hasInput, c.inputs > 0);
        EXPECT_EQ(fake.opened.hasOutput, c.outputs > 0);
        if (c.inputs > 0) {
            EXPECT_EQ(fake.opened.input.deviceId, c.opened);
            EXPECT_EQ(fake.opened.input.nChannels, static_cast<unsigned int>(c.inputs));
        } else {
            EXPECT_EQ(fake.opened.output.nChannels, static_cast<unsigned int>(c.outputs));
        }
        EXPECT_EQ(fake.opened.format, RTAUDIO_FLOAT32);
        EXPECT_EQ(fake.sampleRate, 48000u);
        EXPECT_EQ(fake.opened.bufferFrames, 512u);
        EXPECT_EQ(fake.opened.numberOfBuffers, 4u);
        EXPECT_EQ(backend.getSampleRate(), 48000);
    }
}

// A device that cannot be read is left out and the others keep their numbers; an interface that
// cannot be used lists none. Each problem is one error line.
TEST(RtAudioBackend, UnreadableDevicesAreLeftOutAndAFailingInterfaceListsNone) {
    FakeRtAudio fake;
    fake.devices = std::vector<RtAudio::DeviceInfo>(4);
    for (RtAudio::DeviceInfo& info : fake.devices) {
        info.probed = true;
        info.inputChannels = 1;
    }
    fake.devices[1].name = "hw:Unplugged,0";
    fake.devices[1].probed = false;
    fake.unreadableDevice = 2;
    ofRtAudioBackend backend(serviceOf(fake));
    std::vector<std::string> errors;
    const std::vector<ofSoundDevice> listed = backend.listDevices(ofSoundDevice::DEFAULT, errors);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].deviceID, 0);
    EXPECT_EQ(listed[1].deviceID, 3);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("device 1"));
    EXPECT_THAT(errors[0], HasSubstr("hw:Unplugged,0"));
    EXPECT_THAT(errors[1], HasSubstr("device 2"));
    EXPECT_THAT(errors[1], HasSubstr("snd_pcm_open error"));

    fake.interfaceFails = true;
    errors.clear();
    EXPECT_TRUE(backend.listDevices(ofSoundDevice::DEFAULT, errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("pa_context_connect() failed"));
}

// Device tables as RtAudio 5.2 reports them: PulseAudio and ALSA's "default" as read on a
// Debian 12 machine; an ALSA hw device of an HDA codec and a JACK server as RtAudio lists them.
TEST(RtAudioBackend, DevicesThatConvertAnyRateAreListedWithTheirOwnRate) {
    const auto device = [](const char* name, std::vector<unsigned int> rates,
                           unsigned int preferred) {
        RtAudio::DeviceInfo info;
        info.probed = true;
        info.name = name;
        info.inputChannels = 2;
        info.isDefaultInput = true;
        info.sampleRates = std::move(rates);
        info.preferredSampleRate = preferred;
        return info;
    };
    const std::vector<unsigned int> alsaProbed = {4000,  5512,  8000,   9600,  11025,
                                                  16000, 22050, 32000,  44100, 48000,
                                                  88200, 96000, 176400, 192000};
    const struct {
        RtAudio::Api api;
        RtAudio::DeviceInfo info;
        std::vector<unsigned int> listed;
    } cases[] = {
        {RtAudio::LINUX_PULSE,
         device("Monitor of Null Output", {8000, 16000, 22050, 32000, 44100, 48000, 96000, 192000},
                44100),
         {44100}},
        {RtAudio::LINUX_ALSA, device("default", alsaProbed, 48000), {48000}},
        {RtAudio::LINUX_ALSA, device("sysdefault:CARD=PCH", alsaProbed, 48000), {48000}},
        {RtAudio::LINUX_ALSA,
         device("hw:HDA Intel PCH,0", {44100, 48000, 96000, 192000}, 48000),
         {44100, 48000, 96000, 192000}},
        // A range that misses RtAudio's lowest rates is hardware's, not a converter's.
        {RtAudio::LINUX_ALSA,
         device("hw:USB Audio,0",
                {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000},
                48000),
         {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000}},
        // A converter that names no preferred rate keeps its range.
        {RtAudio::LINUX_ALSA, device("plug", alsaProbed, 0), alsaProbed},
        {RtAudio::UNIX_JACK, device("system", {48000}, 48000), {48000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.name);
        FakeRtAudio fake;
        fake.api = c.api;
        fake.devices = {c.info};
        ofRtAudioBackend backend(serviceOf(fake));
        std::vector<std::string> errors;
        const std::vector<ofSoundDevice> listed =
            backend.listDevices(ofSoundDevice::DEFAULT, errors);
        EXPECT_TRUE(errors.empty());
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].sampleRates, c.listed);
        EXPECT_TRUE(listed[0].isDefaultInput);
    }
}

// The service is made for RtAudio's counterpart of the interface asked for (the default:
// RtAudio's own choice), and the devices are listed under the interface the service then runs
// on, which for the default is whichever RtAudio chose.
TEST(RtAudioBackend, ListsTheAskedInterfaceUnderTheNameOfTheOneThatRuns) {
    const struct {
        ofSoundDevice::Api asked;
        RtAudio::Api made;
        RtAudio::Api runs;
        ofSoundDevice::Api listed;
    } cases[] = {
        {ofSoundDevice::ALSA, RtAudio::LINUX_ALSA, RtAudio::LINUX_ALSA, ofSoundDevice::ALSA},
        {ofSoundDevice::PULSE, RtAudio::LINUX_PULSE, RtAudio::LINUX_PULSE, ofSoundDevice::PULSE},
        {ofSoundDevice::JACK, RtAudio::UNIX_JACK, RtAudio::UNIX_JACK, ofSoundDevice::JACK},
        {ofSoundDevice::DEFAULT, RtAudio::UNSPECIFIED, RtAudio::LINUX_PULSE, ofSoundDevice::PULSE},
        {ofSoundDevice::UNSPECIFIED, RtAudio::UNSPECIFIED, RtAudio::UNIX_JACK, ofSoundDevice::JACK},
        // An interface the platform has no name for.
        {ofSoundDevice::DEFAULT, RtAudio::UNSPECIFIED, RtAudio::LINUX_OSS,
         ofSoundDevice::UNSPECIFIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "asked " << c.asked << ", runs " << RtAudio::getApiName(c.runs));
        FakeRtAudio fake;
        fake.api = c.runs;
        fake.devices[0].probed = true;
        fake.devices[0].inputChannels = 1;
        std::vector<RtAudio::Api> made;
        ofRtAudioBackend backend([&fake, &made](RtAudio::Api api) {
            made.push_back(api);
            return std::make_unique<FakeRtAudioService>(fake);
        });
        std::vector<std::string> errors;
        const std::vector<ofSoundDevice> listed = backend.listDevices(c.asked, errors);
        EXPECT_EQ(made, std::vector<RtAudio::Api>{c.made});
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].api, c.listed);
    }
}
