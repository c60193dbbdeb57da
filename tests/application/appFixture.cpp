/*
 * Gives each application test a fresh world before an ofApp is made and set up. That world is a
 * private data folder in the temporary directory, named after the test and the process, holding
 * the font and two icons copied from the project data. It also has a recording renderer, a fake
 * audio service whose stream fails to open, and reset mouse, frame number, window size and GUI
 * defaults. TearDown undoes these in reverse order, the application before the audio it uses, then
 * removes the folder; restart runs both.
 */
#include "appFixture.h"

#include <unistd.h>

#include <filesystem>

#include "FFT.h"
#include "ofAppRunner.h"
#include "ofUtils.h"
#include "ofxBaseGui.h"

void AppTest::SetUp() {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name plus the process id keeps separate tests and parallel runs from sharing a
    // folder.
    dataRoot = (fs::temp_directory_path() /
                ("tapswipe-app-" + std::string(info->name()) + "-" + std::to_string(::getpid())))
                   .string();
    // Clears anything an earlier run with the same name left, since copy_file fails on an existing
    // target.
    fs::remove_all(dataRoot);
    fs::create_directories(fs::path(dataRoot) / "ofxStripChart");
    for (const char* file : {"font.ttf", "move.png", "expand.png"}) {
        fs::copy_file(fs::path(TAPSWIPE_DATA_DIR) / "ofxStripChart" / file,
                      fs::path(dataRoot) / "ofxStripChart" / file);
    }
    ofSetDataPathRoot(dataRoot + "/");
    ofSetCurrentRenderer(&renderer);
    // No input device: the stream cannot open, so the analysis stays what a test puts in.
    audio = std::make_unique<ScopedFakeAudio>();
    (*audio)->openError = "no input device";
    ofGetMouseState() = ofMouseState();
    ofSetFrameNum(0);
    ofSetWindowShape(1024, 768);
    // A fresh process: the graphs find the toolkit's own GUI defaults.
    ofxBaseGui::setDefaultWidth(200);
    ofxBaseGui::setDefaultHeight(18);

    // Zero-filled, then constructed, as the program's entry point makes it.
    app.reset(new ofApp());
    ::testing::internal::CaptureStderr();
    app->setup();
    ::testing::internal::GetCapturedStderr();
}

void AppTest::TearDown() {
    app.reset();
    audio.reset();
    ofSetCurrentRenderer(nullptr);
    ofSetDataPathRoot("");
    // Removes the copied assets and anything the test wrote.
    std::filesystem::remove_all(dataRoot);
}

void AppTest::restart() {
    TearDown();
    SetUp();
}

void AppTest::frame() {
    ofSetFrameNum(ofGetFrameNum() + 1);
    app->update();
    // Cleared between update and draw, so the commands hold exactly one draw.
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
            // A power far from any average, so a bin wrongly taken into a band would show in the
            // result.
            bin.power = 1e6f;
        }
    }
}
