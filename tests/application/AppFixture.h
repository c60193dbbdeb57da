#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestDataFolder.h"
#include "ofApp.h"
#include "ofNullSoundBackend.h"
#include "ofRecordingRenderer.h"

// A set-up application with a sound stream that delivers nothing, recording its drawing, with a
// private data folder that holds the font and icons. Tests fill soundProbe.fft to stand in for the
// microphone.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new application, as in a new process.
    void restart();
    // The sound service the application's stream opens: by default one that delivers nothing.
    virtual void installSound();

    // One frame as the frame loop runs it.
    void frame();
    // Sets the analysis that the next update sees: volume, and every bin of each band to the
    // given average; bins outside both bands get a power that would spoil either average.
    void setAnalysis(float volume, float lowAverage, float highAverage, int sampleRate = 44100);

    ofRecordingRenderer renderer;
    std::unique_ptr<TestDataFolder> data;
    std::unique_ptr<ofScopedNullSound> audio;
    std::unique_ptr<ofApp> app;
};
