"""The real program on sound servers that are not a working microphone: one that answers but has
no default sink or source, and one that stops answering (SIGSTOP) at start-up or while the
program records. Each test starts its own server.

Needs DISPLAY; TAPSWIPE_EXE names the built program, TAPSWIPE_DATA the data folder.
"""

import os
import signal
import sys
import time
import unittest

from program import Program, wait_until
from sound_servers import PulseServer

EXE = os.environ["TAPSWIPE_EXE"]
DATA = os.environ["TAPSWIPE_DATA"]


class SoundServerTest(unittest.TestCase):
    def server(self, *args):
        server = PulseServer(*args)
        self.addCleanup(server.stop)
        return server

    def program(self, server):
        program = Program(EXE, DATA, env={"PULSE_SERVER": server.address,
                                          "JACK_NO_START_SERVER": "1"})
        self.addCleanup(program.cleanup)
        return program

    def interrupt(self, program):
        """SIGINT; the status and the seconds until the program ended."""
        return self.end(program, "SIGINT", lambda: program.signal(signal.SIGINT))

    def end(self, program, what, action):
        start = time.monotonic()
        action()
        status = program.wait(timeout=20)
        seconds = time.monotonic() - start
        print("\n%s: ended %.3f s after %s" % (self.id(), seconds, what), file=sys.stderr)
        return status, seconds


class ServerWithoutDevicesTest(SoundServerTest):
    def test_the_program_says_so_in_one_line_and_runs_on(self):
        server = self.server([])
        self.assertEqual(server.defaults(), ("(null)", "(null)"))
        program = self.program(server)
        program.start(audio=False)
        wait_until(lambda: program.stderr().endswith("\n"), "nothing was logged")
        self.assertIsNone(program.proc.poll())
        status, _ = self.interrupt(program)
        self.assertEqual(status, 0, program.stderr())
        lines = program.stderr().splitlines()
        self.assertEqual(len(lines), 1, program.stderr())
        self.assertTrue(lines[0].startswith(
            "[ error ] ofSoundStream: setup(): cannot open the audio stream: "), lines[0])
        self.assertIn("the PulseAudio server has no default sink or source", lines[0])
        self.assertEqual(program.stdout(), "")


class HungServerTest(SoundServerTest):
    def assert_ends_quietly(self, program, ending=None):
        status, _ = ending() if ending else self.interrupt(program)
        self.assertEqual(status, 0, program.stderr())
        self.assertEqual(program.stdout(), "")
        self.assertEqual(program.stderr(), "")

    def test_a_signal_ends_the_set_up_that_waits_on_the_server(self):
        server = self.server()
        server.suspend()
        program = self.program(server)
        program.spawn()
        # The program connected and waits for the server's answer, in its set-up.
        wait_until(lambda: server.waiting_connections() > 0,
                   lambda: "the program never reached the server: " + program.stderr())
        self.assertIsNone(program.proc.poll())
        self.assert_ends_quietly(program)

    def recording_from_a_server_that_stops(self):
        """A program that records, from a server that then stops answering."""
        server = self.server()
        program = self.program(server)
        program.start()
        server.suspend()
        return program

    def test_a_signal_ends_the_program_whose_stream_waits_on_the_server(self):
        self.assert_ends_quietly(self.recording_from_a_server_that_stops())

    def test_esc_ends_the_program_whose_stream_waits_on_the_server(self):
        program = self.recording_from_a_server_that_stops()
        self.assert_ends_quietly(
            program, lambda: self.end(program, "Esc", lambda: program.key("Escape")))


if __name__ == "__main__":
    unittest.main()
