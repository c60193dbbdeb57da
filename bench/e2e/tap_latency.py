"""Latency from the end of a played tap to the program's "Tap!!" line, over many taps.

Run under the virtual display and microphone (scripts/start-xvfb.sh, scripts/start-pulse.sh):
    python3 bench/e2e/tap_latency.py build/apps/tapSwipe/bin/tapSwipe [taps]
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from program import Program, make_sound, play  # noqa: E402

exe = sys.argv[1]
taps = int(sys.argv[2]) if len(sys.argv) > 2 else 20
data = os.path.join(os.path.dirname(__file__), "..", "..", "data")
thump = "/tmp/tapswipe-bench-thump.wav"
make_sound(thump, "synth", "0.25", "sine", "300", "fade", "h", "0.03", "0.25", "0.15",
           "gain", "-n", "-1")

program = Program(exe, data).start()
latencies = []
try:
    for _ in range(taps):
        before = program.stdout().count("Tap!!")
        play(thump)
        played = time.monotonic()
        while program.stdout().count("Tap!!") == before:
            if time.monotonic() - played > 2:
                break
            time.sleep(0.0005)
        else:
            latencies.append((time.monotonic() - played) * 1000)
        time.sleep(0.4)
finally:
    program.cleanup()

print(f"taps detected: {len(latencies)} of {taps}")
if latencies:
    print(f"latency ms: median {statistics.median(latencies):.1f}, "
          f"min {min(latencies):.1f}, max {max(latencies):.1f}")
