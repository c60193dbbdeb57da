#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "ofSoundBuffer.h"

// Cuts input buffers of whatever length the audio interface delivers into consecutive blocks of
// one fixed number of frames: short buffers are gathered, long ones split, so that every sample
// reaches exactly one block, in order. A block is delivered as soon as its last frame arrives;
// frames short of a whole block wait for the next buffer.
//
// prepare sizes everything; after it, push never allocates (unless the channel count changes).
class ofSoundBlockGatherer {
public:
    using Listener = std::function<void(ofSoundBuffer&)>;

    // Before the first push: blocks of framesPerBlock (at least 1) frames of `channels`
    // interleaved channels, labelled with sampleRate. Nothing is gathered yet.
    void prepare(std::size_t framesPerBlock, std::size_t channels, unsigned int sampleRate);

    // Drops the frames gathered towards the next block, so that it starts with the next push.
    void discardPartial() { filled = 0; }

    // Appends `frames` interleaved frames and hands every block they complete to the listener.
    // A push of another channel count than the blocks' starts afresh at that count.
    void push(const float* interleaved, std::size_t frames, std::size_t channels,
              const Listener& listener);

private:
    void shape(std::size_t channels);

    std::size_t framesPerBlock = 0;
    std::size_t channels = 0;
    unsigned int sampleRate = 0;
    std::vector<float> gathering;  // the next block's frames so far
    std::size_t filled = 0;        // frames of it
    ofSoundBuffer block;           // what the listener gets
};
