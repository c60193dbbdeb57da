// The default interface on PulseAudio servers of every configuration: a server that names no
// default sink or no default source is passed over, since RtAudio's probing of it would crash
// the process (this test's, here).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PulseTestServer.h"
#include "ofPulseServerProbe.h"
#include "ofRtAudioService.h"

using testing::HasSubstr;

namespace {

struct ServerCase {
    const char* what;
    std::vector<std::string> configuration;
    bool lacksDefaults;
};

const ServerCase kServers[] = {
    {"a virtual microphone",
     {"load-module module-null-sink sink_name=out", "set-default-sink out",
      "set-default-source out.monitor"},
     false},
    // A null sink's monitor becomes the default source by itself.
    {"a sink only", {"load-module module-null-sink sink_name=out"}, false},
    {"no sink or source", {}, true},
    {"a source only", {"load-module module-null-source source_name=mic"}, true},
};

class ScopedPulseServer {
public:
    explicit ScopedPulseServer(const std::string& address) {
        setenv("PULSE_SERVER", address.c_str(), 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
    }
    ~ScopedPulseServer() { unsetenv("PULSE_SERVER"); }
};

}  // namespace

TEST(PulseServerProbe, AServerWithoutADefaultSinkOrSourceIsPassedOver) {
    for (const ServerCase& server : kServers) {
        SCOPED_TRACE(server.what);
        PulseTestServer pulse(server.configuration);
        ASSERT_TRUE(pulse.isRunning());
        const ScopedPulseServer reached(pulse.address());

        EXPECT_EQ(ofPulseServerLacksDefaultDevices(), server.lacksDefaults);

        const std::unique_ptr<ofRtAudioService> chosen = ofMakeRtAudioService(RtAudio::UNSPECIFIED);
        if (server.lacksDefaults) {
            EXPECT_NE(chosen->getCurrentApi(), RtAudio::LINUX_PULSE);
            EXPECT_THAT(chosen->getSoundServerNote(),
                        HasSubstr("PulseAudio server has no default sink or source"));
            EXPECT_THROW(ofMakeRtAudioService(RtAudio::LINUX_PULSE), RtAudioError);
        } else {
            EXPECT_EQ(chosen->getCurrentApi(), RtAudio::LINUX_PULSE);
            EXPECT_EQ(chosen->getSoundServerNote(), "");
            EXPECT_GT(chosen->getDeviceCount(), 0u);
        }
    }
}

// RtAudio copes with a missing server itself (it finds no devices there).
TEST(PulseServerProbe, NoServerIsLeftToRtAudio) {
    const ScopedPulseServer reached("unix:/nonexistent/tapswipe/native");
    EXPECT_FALSE(ofPulseServerLacksDefaultDevices());
    EXPECT_NO_THROW(ofMakeRtAudioService(RtAudio::LINUX_PULSE));
}
