/*
 * Replaces the samples with assign, which keeps the storage when the new size fits.
 */
#include "ofSoundBuffer.h"

void ofSoundBuffer::copyFrom(const float* interleaved, std::size_t numFrames,
                             std::size_t numChannels, unsigned int sampleRate) {
    samples.assign(interleaved, interleaved + numFrames * numChannels);
    channels = numChannels;
    rate = sampleRate;
}
