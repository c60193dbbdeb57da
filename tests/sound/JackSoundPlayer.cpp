// Plays a sound into the input ports of a JACK client, as paplay plays one into a PulseAudio
// server: `jack_sound_player CLIENT < SAMPLES`, the samples 32-bit floats, mono, at the server's
// rate. The server is the one JACK_DEFAULT_SERVER names (JACK's default without it). Waits until
// the client has an input port, makes the sound the only thing that port hears, and ends once the
// whole sound has been played.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <vector>

#include "JackSignalSource.h"

namespace {

std::vector<float> readSamples(std::FILE* in) {
    std::vector<float> samples;
    float chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, sizeof(float), 4096, in)) > 0) {
        samples.insert(samples.end(), chunk, chunk + n);
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: jack_sound_player CLIENT < SAMPLES\n";
        return 2;
    }
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    JackSignalSource source(server != nullptr ? server : "default", readSamples(stdin));
    if (!source.isPlaying()) {
        std::cerr << "jack_sound_player: no JACK server answered\n";
        return 1;
    }
    if (!source.feedOnly(argv[1])) {
        std::cerr << "jack_sound_player: " << argv[1] << " has no input port to play into\n";
        return 1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!source.hasPlayedRecording()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::cerr << "jack_sound_player: the server stopped playing the sound\n";
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}
