#pragma once

#include <string>
#include <vector>

// One audio device of an audio interface, as the interface lists it.
struct ofSoundDevice {
    enum Api { UNSPECIFIED = 0, DEFAULT = 1, ALSA, PULSE, JACK };

    std::string name;
    int deviceID = -1;  // the interface's own index
    Api api = UNSPECIFIED;
    int inputChannels = 0;
    int outputChannels = 0;
    bool isDefaultInput = false;  // only the system's default input, and only with input channels
    std::vector<unsigned int> sampleRates;  // ascending, without repeats
};
