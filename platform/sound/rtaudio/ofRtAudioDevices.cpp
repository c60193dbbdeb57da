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

bool convertsAnyRate(const RtAudio::DeviceInfo& info, ofSoundDevice::Api api) {
    return api == ofSoundDevice::PULSE || acceptsEveryProbedRate(info.sampleRates);
}

}  // namespace

RtAudio::Api ofToRtAudioApi(ofSoundDevice::Api api) {
    switch (api) {
        case ofSoundDevice::ALSA:
            return RtAudio::LINUX_ALSA;
        case ofSoundDevice::PULSE:
            return RtAudio::LINUX_PULSE;
        case ofSoundDevice::JACK:
            return RtAudio::UNIX_JACK;
        case ofSoundDevice::UNSPECIFIED:
        case ofSoundDevice::DEFAULT:
            break;
    }
    return RtAudio::UNSPECIFIED;
}

ofSoundDevice::Api ofFromRtAudioApi(RtAudio::Api api) {
    switch (api) {
        case RtAudio::LINUX_ALSA:
            return ofSoundDevice::ALSA;
        case RtAudio::LINUX_PULSE:
            return ofSoundDevice::PULSE;
        case RtAudio::UNIX_JACK:
            return ofSoundDevice::JACK;
        default:
            return ofSoundDevice::UNSPECIFIED;
    }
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
