/*
 * Gathers interleaved input of any length into blocks of one fixed size. prepare and shape size a
 * staging vector and the listener's buffer together. push copies frames into the staging vector
 * and hands the listener a full block each time it fills.
 */
#include "ofSoundBlockGatherer.h"

#include <algorithm>

void ofSoundBlockGatherer::prepare(std::size_t frames, std::size_t numChannels, unsigned int rate) {
    framesPerBlock = frames;
    sampleRate = rate;
    shape(numChannels);
}

void ofSoundBlockGatherer::shape(std::size_t numChannels) {
    channels = numChannels;
    gathering.assign(framesPerBlock * channels, 0.0f);
    // The listener's buffer holds a whole block once, so that refilling it keeps its storage.
    block.copyFrom(gathering.data(), framesPerBlock, channels, sampleRate);
    filled = 0;
}

void ofSoundBlockGatherer::push(const float* interleaved, std::size_t frames,
                                std::size_t numChannels, const Listener& listener) {
    if (numChannels != channels) {
        shape(numChannels);
    }
    while (frames > 0) {
        // Takes only what fits the current block: with 256-frame blocks, 200 frames filled and a
        // 100-frame push, 56 frames finish this block and 44 start the next.
        const std::size_t taken = std::min(frames, framesPerBlock - filled);
        std::copy_n(interleaved, taken * channels, gathering.data() + filled * channels);
        filled += taken;
        interleaved += taken * channels;
        frames -= taken;
        if (filled == framesPerBlock) {
            filled = 0;
            block.copyFrom(gathering.data(), framesPerBlock, channels, sampleRate);
            if (listener) {
                listener(block);
            }
        }
    }
}
