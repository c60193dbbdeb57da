"""Latency from the end of a played tap to the program's "Tap!!" line, over many taps.

The tap is a low tone that swells in and stops dead, so the gesture ends where the sound does.
The end is taken as the moment the player started plus the sound's length; the figure therefore
includes the virtual microphone's own latency (about 30 ms) besides one buffer and one frame.

Run under a virtual display (scripts/start-xvfb.sh); it starts its own virtual microphone:
    python3 bench/e2e/tap_latency.py build/apps/tapSwipe/bin/tapSwipe [taps]
"""

import atexit
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from program import Program, make_sound  # noqa: E402
from sound_servers import start_own_server  # noqa: E402

# The virtual microphone, a private server ended with this script (TAPSWIPE_SOUND_SERVER=pipewire
# for PipeWire).
atexit.register(start_own_server().stop)

exe = sys.argv[1]
taps = int(sys.argv[2]) if len(sys.argv) > 2 else 20
data = os.path.join(os.path.dirname(__file__), "..", "..", "data")
thump = "/tmp/tapswipe-bench-thump.wav"
length = 0.15
make_sound(thump, "synth", str(length), "sine", "300", "fade", "h", "0.03", "gain", "-n", "-1")

program = Program(exe, data).start()
latencies = []
try:
    for _ in range(taps):
        before = program.stdout().count("Tap!!")
        player = subprocess.Popen(["paplay", thump])
        ended = time.monotonic() + length
        while program.stdout().count("Tap!!") == before:
            if time.monotonic() - ended > 2:
                break
            time.sleep(0.0005)
        else:
            latencies.append((time.monotonic() - ended) * 1000)
        player.wait()
        time.sleep(0.4)
finally:
    program.cleanup()

print(f"taps detected: {len(latencies)} of {taps}")
if latencies:
    print(f"latency ms: median {statistics.median(latencies):.1f}, "
          f"min {min(latencies):.1f}, max {max(latencies):.1f}")
