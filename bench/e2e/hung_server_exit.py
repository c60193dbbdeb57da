"""How long the program takes to end when its sound server stops answering (SIGSTOP).

Three ways, each several times: a SIGINT while the set-up waits on a server stopped before the
program started, a SIGINT while the stream waits on a server stopped while the program records,
and Esc in that case. Prints, for each, the seconds from the signal (from the key press for Esc,
which includes xdotool's focus and a 0.15 s key hold) to the program's end.

Run under a virtual display (scripts/start-xvfb.sh):
    python3 bench/e2e/hung_server_exit.py build/apps/tapSwipe/bin/tapSwipe [runs]
"""

import os
import signal
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from program import Program, wait_until  # noqa: E402
from sound_servers import PulseServer  # noqa: E402

exe = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
data = os.path.join(os.path.dirname(__file__), "..", "..", "data")


def seconds_to_end(program, action):
    start = time.monotonic()
    action()
    status = program.wait(timeout=30)
    seconds = time.monotonic() - start
    if status != 0 or program.stdout() or program.stderr():
        raise AssertionError("status %d, output %r %r" % (status, program.stdout(),
                                                          program.stderr()))
    return seconds


def during_set_up(server, program):
    server.suspend()
    program.spawn()
    wait_until(lambda: server.waiting_connections() > 0, "the program never reached the server")
    return seconds_to_end(program, lambda: program.signal(signal.SIGINT))


def while_recording(ending):
    def run(server, program):
        program.start()
        server.suspend()
        return seconds_to_end(program, lambda: ending(program))
    return run


cases = {
    "SIGINT during set-up": during_set_up,
    "SIGINT while recording": while_recording(lambda p: p.signal(signal.SIGINT)),
    "Esc while recording": while_recording(lambda p: p.key("Escape")),
}
for name, case in cases.items():
    times = []
    for _ in range(runs):
        server = PulseServer()
        program = Program(exe, data, env={"PULSE_SERVER": server.address,
                                          "JACK_NO_START_SERVER": "1"})
        try:
            times.append(case(server, program))
        finally:
            program.cleanup()
            server.stop()
    print("%-24s median %.3f s, max %.3f s over %d runs" % (name, statistics.median(times),
                                                          max(times), runs))
