#include "ofRtAudioDevices.h"

#include <algorithm>

namespace {

// Every rate RtAudio's ALSA interface asks a device about. Hardware supports a few of them; a
// device that takes them all, down to 4000 Hz, is a converter.
constexpr unsigned int kAlsaProbedRates[] = {4000,  5512,  8000,  9600,  11025, 16000,  22050,
                                             32000, 44100, 48000, 88200, 96000, 176400, 192000};

bool acceptsEveryProbedRate(const std::vector<unsigned int>& rates) {
    return std::all_of(std::begin(kAlsaProbedRates), std::end(kAlsaProbedRates),
                       [&rates](unsigned int rate) {
                           return std::find(rates.begin(), rates.end(), rate) != rates.end();
                       });
}

// The interfaces the platform names, each with RtAudio's name for it; any other is UNSPECIFIED.
struct ApiNames {
    ofSoundDevice::Api ours;
    RtAudio::Api rtAudio;
};
constexpr ApiNames kApiNames[] = {{ofSoundDevice::ALSA, RtAudio::LINUX_ALSA},
                                  {ofSoundDevice::PULSE, RtAudio::LINUX_PULSE},
                                  {ofSoundDevice::JACK, RtAudio::UNIX_JACK}};

bool convertsAnyRate(const RtAudio::DeviceInfo& info, ofSoundDevice::Api api) {
    return api == ofSoundDevice::PULSE || acceptsEveryProbedRate(info.sampleRates);
}

}  // namespace

RtAudio::Api ofToRtAudioApi(ofSoundDevice::Api api) {
    for (const ApiNames& names : kApiNames) {
        if (names.ours == api) {
            return names.rtAudio;
        }
    }
    return RtAudio::UNSPECIFIED;
}

ofSoundDevice::Api ofFromRtAudioApi(RtAudio::Api api) {
    for (const ApiNames& names : kApiNames) {
        if (names.rtAudio == api) {
            return names.ours;
        }
    }
    return ofSoundDevice::UNSPECIFIED;
}

ofSoundDevice ofToSoundDevice(const RtAudio::DeviceInfo& info, unsigned int index,
                              ofSoundDevice::Api api) {
    ofSoundDevice device;
    device.name = info.name;
    device.deviceID = static_cast<int>(index);
    device.api = api;
    device.inputChannels = static_cast<int>(info.inputChannels);
    device.outputChannels = static_cast<int>(info.outputChannels);
    device.isDefaultInput = info.isDefaultInput && info.inputChannels > 0;
    device.sampleRates = info.sampleRates;
    std::sort(device.sampleRates.begin(), device.sampleRates.end());
    device.sampleRates.erase(std::unique(device.sampleRates.begin(), device.sampleRates.end()),
                             device.sampleRates.end());
    // A converter that names no preferred rate keeps its whole range.
    if (convertsAnyRate(info, api) && info.preferredSampleRate != 0) {
        device.sampleRates = {info.preferredSampleRate};
    }
    return device;
}
