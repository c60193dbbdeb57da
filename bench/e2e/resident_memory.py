"""Resident memory of the program while continuous noise keeps one gesture going.

    python3 bench/e2e/resident_memory.py build/apps/tapSwipe/bin/tapSwipe [minutes]
Prints the resident set size every 30 seconds; it should stay flat. White noise at 3 dB below
full scale lies far above the default threshold, so no gesture may end while it plays.
"""

import atexit
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from program import Program  # noqa: E402
from sound_servers import start_own_server  # noqa: E402

# The virtual microphone, a private server ended with this script (TAPSWIPE_SOUND_SERVER=pipewire
# for PipeWire).
atexit.register(start_own_server().stop)

exe = sys.argv[1]
minutes = float(sys.argv[2]) if len(sys.argv) > 2 else 10
data = os.path.join(os.path.dirname(__file__), "..", "..", "data")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


program = Program(exe, data).start()
noise = subprocess.Popen(
    "sox -q -n -t raw -r 44100 -c 1 -e float -b 32 - synth %d whitenoise gain -n -3 | "
    "pacat --format=float32le --rate=44100 --channels=1" % int(minutes * 60 + 30),
    shell=True, start_new_session=True)
try:
    start = time.monotonic()
    while time.monotonic() - start < minutes * 60:
        print(f"{(time.monotonic() - start) / 60:5.1f} min  RSS {resident_kib(program.proc.pid)} KiB",
              flush=True)
        time.sleep(30)
    print(f"{minutes:5.1f} min  RSS {resident_kib(program.proc.pid)} KiB")
    print(f"gestures ended while the noise played: "
          f"{program.stdout().count('Tap!!') + program.stdout().count('Swipe!!')}")
finally:
    os.killpg(noise.pid, signal.SIGTERM)
    program.cleanup()
