#pragma once

#include <RtAudio.h>

#include "ofSoundDevice.h"

RtAudio::Api ofToRtAudioApi(ofSoundDevice::Api api);
ofSoundDevice::Api ofFromRtAudioApi(RtAudio::Api api);

// The platform's entry for device `index` of an interface, from what RtAudio read of it.
//
// Sample rates: RtAudio's list, ascending and without repeats, except for a device that converts
// any rate itself. Such a device lists a whole range that says nothing about the hardware (a
// PulseAudio device: 8000 .. 192000 Hz; ALSA's "default" and other plug devices: every rate that
// RtAudio tries, 4000 .. 192000 Hz), and the lowest of it would throw away most of the spectrum;
// it is listed with the one rate it runs at without converting, its preferred rate.
ofSoundDevice ofToSoundDevice(const RtAudio::DeviceInfo& info, unsigned int index,
                              ofSoundDevice::Api api);
