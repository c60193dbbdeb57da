/*
 * Measures whole GL frames of the program against a vertex-array floor built from one recorded
 * frame of the same drawing. compareFramesWithFloor first runs one update and draw into a
 * recording renderer, builds the floor from its commands, then puts the previous renderer back. It
 * hands compareWithFloor two frame closures that both end in BenchWindow::finishFrame.
 * compareWithFloor warms both sides up, times each with measure, and turns the sums into per-frame
 * counters.
 */
#include "frame_cost.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <ctime>

#include "ofAppGLFWWindow.h"
#include "ofRecordingRenderer.h"
#include "vertex_array_floor.h"

namespace {

struct Cost {
    double cpu = 0, wall = 0;
};

// Reads the given POSIX clock as seconds; CLOCK_PROCESS_CPUTIME_ID sums every thread of the
// process, so CPU time can exceed wall time when other threads work alongside.
double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Cost measure(const std::function<void()>& frame) {
    const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID), wall = seconds(CLOCK_MONOTONIC);
    frame();
    return {seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu, seconds(CLOCK_MONOTONIC) - wall};
}

// Textures are uploaded and driver caches filled in the first frames.
constexpr int kWarmUpFrames = 5;

}  // namespace

BenchWindow::BenchWindow(int width, int height) : window(std::make_unique<ofAppGLFWWindow>()) {
    open = window->setup(width, height);
    if (open) window->show();
}

BenchWindow::~BenchWindow() = default;

void BenchWindow::startFrame() { window->startFrame(); }

void BenchWindow::finishFrame() {
    // glFinish blocks until GL has executed the frame, so the wall time covers the work itself and
    // not only its submission.
    glfwSwapBuffers(glfwGetCurrentContext());
    glFinish();
}

void compareWithFloor(benchmark::State& state, const std::function<void()>& ourFrame,
                      const std::function<void()>& floorFrame) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        ourFrame();
        floorFrame();
    }
    Cost ours, floor;
    for (auto _ : state) {
        const Cost o = measure(ourFrame);
        const Cost f = measure(floorFrame);
        ours.cpu += o.cpu;
        ours.wall += o.wall;
        floor.cpu += f.cpu;
        floor.wall += f.wall;
        // Only our frame's wall time becomes the benchmark's manual time; the floor appears in the
        // counters alone.
        state.SetIterationTime(o.wall);
    }
    const double frames = static_cast<double>(state.iterations());
    // With no iterations nothing is reported, which keeps the per-frame divisions off zero.
    if (frames == 0) return;
    state.counters["cpu_ms"] = 1e3 * ours.cpu / frames;
    state.counters["floor_cpu_ms"] = 1e3 * floor.cpu / frames;
    state.counters["cpu_ratio"] = ours.cpu / floor.cpu;
    state.counters["wall_ms"] = 1e3 * ours.wall / frames;
    state.counters["floor_wall_ms"] = 1e3 * floor.wall / frames;
    state.counters["wall_ratio"] = ours.wall / floor.wall;
}

void compareFramesWithFloor(benchmark::State& state, BenchWindow& window,
                            const std::function<void()>& update,
                            const std::function<void()>& draw) {
    // Calling an empty std::function throws, so this wrapper is what lets `update` be empty.
    const auto runUpdate = [&update] {
        if (update) {
            update();
        }
    };
    ofBaseRenderer& gl = ofGetCurrentRenderer();
    ofRecordingRenderer recorder;
    // The recording frame runs update once before timing starts, so the timed frames begin from a
    // state already advanced by one update.
    ofSetCurrentRenderer(&recorder);
    runUpdate();
    draw();
    ofSetCurrentRenderer(&gl);
    VertexArrayFloor floor(recorder.commands);

    compareWithFloor(
        state,
        [&] {
            runUpdate();
            window.startFrame();
            draw();
            window.finishFrame();
        },
        [&] {
            floor.drawOffScreen();
            // The off-screen passes change the viewport and matrices, so startFrame comes after
            // them to set up the window's view again.
            window.startFrame();
            floor.drawOnScreen();
            window.finishFrame();
        });
}
