#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

class ofAppGLFWWindow;

// What a user pays for a frame: the process's CPU time (every thread, the GL driver's
// included) and the wall time from the start of drawing until the frame is on screen.

// A shown window with the program's GL settings and its renderer installed. Needs a display.
class BenchWindow {
public:
    BenchWindow(int width, int height);
    ~BenchWindow();
    bool isOpen() const { return open; }
    // Clears to the program's background and sets up the y-down pixel view.
    void startFrame();
    // Swaps the buffers and waits until GL has finished: the frame is complete, with no pacing.
    void finishFrame();

private:
    std::unique_ptr<ofAppGLFWWindow> window;
    bool open = false;
};

// Runs a whole frame of ours and one of the floor in turn, every iteration, so that whatever
// else the machine does weighs on both alike. The benchmark's time is our frame's wall time;
// the counters give each side's CPU and wall milliseconds per frame and the ratios ours / floor.
void compareWithFloor(benchmark::State& state, const std::function<void()>& ourFrame,
                      const std::function<void()>& floorFrame);

// The usual GL benchmark of a frame: records one frame (`update`, then `draw`) to build its
// floor, then compares whole frames of ours (`update`, then `draw` into the window) with the
// floor's. `update` may be empty: a frame with nothing to do before drawing.
void compareFramesWithFloor(benchmark::State& state, BenchWindow& window,
                            const std::function<void()>& update, const std::function<void()>& draw);
