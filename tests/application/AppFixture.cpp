#include "AppFixture.h"

#include "FFT.h"
#include "FreshProcess.h"
#include "ofAppRunner.h"

void AppTest::SetUp() {
    data = std::make_unique<TestDataFolder>();
    data->installGraphAssets();
    ofSetCurrentRenderer(&renderer);
    installSound();
    // A fresh process: the graphs find the toolkit's own GUI defaults.
    resetToFreshProcess(0);
    ofSetWindowShape(1024, 768);

    // Zero-filled, then constructed, as the program's entry point makes it.
    app.reset(new ofApp());
    ::testing::internal::CaptureStderr();
    app->setup();
    ::testing::internal::GetCapturedStderr();
}

// A stream that delivers nothing: the analysis stays what a test puts in.
void AppTest::installSound() { audio = std::make_unique<ofScopedNullSound>(); }

void AppTest::TearDown() {
    app.reset();
    audio.reset();
    ofSetCurrentRenderer(nullptr);
    data.reset();
}

void AppTest::restart() {
    TearDown();
    SetUp();
}

void AppTest::frame() {
    ofSetFrameNum(ofGetFrameNum() + 1);
    app->update();
    renderer.commands.clear();
    app->draw();
}

void AppTest::setAnalysis(float volume, float lowAverage, float highAverage, int sampleRate) {
    FFT& fft = app->soundProbe.fft;
    fft.avgPower = volume;
    const float step = FFT::getFreqStep(sampleRate, 512);
    for (size_t i = 0; i < fft.spectrum.size(); i++) {
        Spectrum& bin = fft.spectrum[i];
        bin.freq = step * static_cast<float>(i);
        if (100 <= bin.freq && bin.freq <= 1000) {
            bin.power = lowAverage;
        } else if (3000 <= bin.freq && bin.freq <= 8000) {
            bin.power = highAverage;
        } else {
            bin.power = 1e6f;
        }
    }
}
