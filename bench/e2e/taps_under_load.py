"""How many taps are decided "Tap" while every core is busy.

Gesture detection runs once a frame, so a slow frame loop decides a tap on fewer frames: one seen
only in its first frame counts as a swipe, one that falls between two frames is missed. This
plays a 100 ms tap (a low tone with a sharp attack and a linear decay) through the virtual
microphone while stress-ng keeps one worker busy on every core, and counts, for each program
given, how many taps came out "Tap", "Swipe" or nothing. Several programs (say a build before
and after a change) listen side by side to the same taps under the same load.

Before the load starts, each program's idle CPU (cores used, all threads, over a few seconds)
is measured as well.

Run under the desk lock and a virtual display; it starts its own virtual microphone:
    python3 bench/e2e/taps_under_load.py EXE [EXE...] [--taps 20]
"""

import argparse
import atexit
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from program import Program, make_sound  # noqa: E402
from sound_servers import start_own_server  # noqa: E402

# The virtual microphone, a private server ended with this script (TAPSWIPE_SOUND_SERVER=pipewire
# for PipeWire).
atexit.register(start_own_server().stop)

parser = argparse.ArgumentParser()
parser.add_argument("programs", nargs="+")
parser.add_argument("--taps", type=int, default=20)
parser.add_argument("--idle-seconds", type=float, default=5)
parser.add_argument("--workers-per-core", type=int, default=1, help="stress-ng CPU workers a core")
parser.add_argument("--without-load", action="store_true", help="the same taps on a quiet machine")
args = parser.parse_args()

data = os.path.join(os.path.dirname(__file__), "..", "..", "data")
tap = "/tmp/tapswipe-bench-tap.wav"
length = 0.1
make_sound(tap, "synth", str(length), "sine", "250", "fade", "t", "0.001", str(length),
           str(length - 0.001), "gain", "-n", "-1")
# A result comes within a few frames of the tap's end; a frame under this load may take long.
patience = 3.0
pause = 0.4


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def results(program):
    return [line for line in program.stdout().splitlines() if line in ("Tap!!", "Swipe!!")]


programs = [Program(exe, data).start() for exe in args.programs]
stress = None
try:
    start = [cpu_seconds(p.proc.pid) for p in programs]
    time.sleep(args.idle_seconds)
    idle = [(cpu_seconds(p.proc.pid) - s) / args.idle_seconds for p, s in zip(programs, start)]

    if not args.without_load:
        bound = args.taps * (length + patience + pause) + 30
        workers = args.workers_per_core * os.cpu_count()
        stress = subprocess.Popen(["stress-ng", "--cpu", str(workers), "--timeout",
                                   f"{bound:.0f}s", "--quiet"])
        time.sleep(2)
    decided = [{"Tap!!": 0, "Swipe!!": 0, "nothing": 0} for _ in programs]
    for _ in range(args.taps):
        before = [len(results(p)) for p in programs]
        subprocess.run(["paplay", tap], check=True)
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline:
            if all(len(results(p)) > b for p, b in zip(programs, before)):
                break
            time.sleep(0.005)
        # Let a program that is still deciding finish before the next tap.
        time.sleep(pause)
        for p, b, d in zip(programs, before, decided):
            new = results(p)[b:]
            d[new[0] if new else "nothing"] += 1
    load = os.getloadavg()[0]
finally:
    if stress:
        stress.terminate()
        stress.wait()
    for p in programs:
        p.cleanup()

setting = ("no added load" if args.without_load
           else f"stress-ng with {args.workers_per_core} CPU worker(s) on every core")
print(f"{args.taps} taps, {setting}; 1-minute load average after the taps {load:.1f}")
for exe, cores, d in zip(args.programs, idle, decided):
    print(f"{exe}: idle {cores:.2f} cores; Tap {d['Tap!!']}, Swipe {d['Swipe!!']}, "
          f"nothing {d['nothing']}")
