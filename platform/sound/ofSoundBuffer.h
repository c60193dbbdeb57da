#pragma once

#include <cstddef>
#include <vector>

// One buffer of interleaved float samples: frames x channels.
class ofSoundBuffer {
public:
    // Replaces the contents; keeps the storage, so a buffer reused on the audio thread stops
    // allocating once it has held its largest size.
    void copyFrom(const float* interleaved, std::size_t numFrames, std::size_t numChannels,
                  unsigned int sampleRate);

    float getSample(std::size_t frame, std::size_t channel) const {
        return samples[frame * channels + channel];
    }
    std::vector<float>& getBuffer() { return samples; }
    const std::vector<float>& getBuffer() const { return samples; }
    std::size_t getNumFrames() const { return channels == 0 ? 0 : samples.size() / channels; }
    std::size_t getNumChannels() const { return channels; }
    unsigned int getSampleRate() const { return rate; }

private:
    std::vector<float> samples;
    std::size_t channels = 1;
    unsigned int rate = 44100;
};
