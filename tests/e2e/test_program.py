"""End-to-end tests of the real program: window under Xvfb, sound through the virtual microphone.

Needs DISPLAY (the test script starts a virtual display); the module starts its own sound server
whose default source hears what paplay plays: PulseAudio, or PipeWire with
TAPSWIPE_SOUND_SERVER=pipewire; or with TAPSWIPE_SOUND_SERVER=jack a JACK server (dummy backend,
period TAPSWIPE_JACK_PERIOD) on which the sounds go into the program's input port. TAPSWIPE_EXE
names the built program, TAPSWIPE_DATA the data folder and TAPSWIPE_ARTIFACTS where screenshots
go.
"""

import os
import re
import signal
import subprocess
import tempfile
import unittest

from program import Program, jack_runs, make_sound, play, wait_until
from sound_servers import start_own_server

EXE = os.environ["TAPSWIPE_EXE"]
DATA = os.environ["TAPSWIPE_DATA"]
ARTIFACTS = os.environ.get("TAPSWIPE_ARTIFACTS", tempfile.gettempdir())
SOUNDS = tempfile.mkdtemp(prefix="tapswipe-sounds-")

# A knock: a low tone that swells in and dies away without a click, so nearly all of its power
# lies below 1000 Hz.
THUMP = os.path.join(SOUNDS, "thump.wav")
make_sound(THUMP, "synth", "0.25", "sine", "300", "fade", "h", "0.03", "0.25", "0.15",
           "gain", "-n", "-1")
# A brush, made steady: a tone sweeping from 3.5 to 7.5 kHz puts its power in the high band as a
# brush does, and its volume stays far above the threshold from one buffer to the next. Noise at
# full scale is only about twice the threshold, and a buffer that dips below it would split one
# brush into two gestures.
HISS = os.path.join(SOUNDS, "hiss.wav")
make_sound(HISS, "synth", "0.3", "sine", "3500-7500", "fade", "h", "0.03", "0.3", "0.05",
           "gain", "-n", "-1")
# Quiet noise, well below the threshold, that keeps the volume graph moving; longer than any
# test needs it, and stopped when the test ends.
MURMUR = os.path.join(SOUNDS, "murmur.wav")
make_sound(MURMUR, "synth", "60", "pinknoise", "gain", "-n", "-30")

POSITION_FILE = re.compile(
    r"<settings>\n"
    r"    <x>-?\d+\.000000000</x>\n"
    r"    <y>-?\d+\.000000000</y>\n"
    r"    <w>-?\d+\.000000000</w>\n"
    r"    <h>-?\d+\.000000000</h>\n"
    r"</settings>\n\Z")
EXIT_SIGNALS = (signal.SIGTERM, signal.SIGQUIT, signal.SIGINT, signal.SIGHUP, signal.SIGABRT)
GRAPH_NAMES = ["Sound Volume", "Power Spectrum 100 to 1000[Hz]",
               "Power Spectrum 3000 to 8000[Hz]"]


def complete_file(path):
    try:
        with open(path, newline="") as f:
            return f.read().endswith("</settings>\n")
    except FileNotFoundError:
        return False


def setUpModule():
    # A sound server of the run's own, never one the shell happens to reach.
    unittest.addModuleCleanup(start_own_server().stop)


class ProgramTest(unittest.TestCase):
    def launch(self, audio=True, **kwargs):
        program = Program(EXE, DATA, **kwargs)
        self.addCleanup(program.cleanup)
        return program.start(audio=audio)


class GestureTest(ProgramTest):
    def test_a_low_thump_is_one_tap(self):
        program = self.launch()
        play(THUMP)
        wait_until(lambda: program.lines("Tap!!"), lambda: "no Tap!! line: " + program.stdout())
        program.screenshot(os.path.join(ARTIFACTS, "after-tap.png"))
        self.assertEqual(len(program.lines("Tap!!")), 1, program.stdout())
        self.assertEqual(program.lines("Swipe!!"), [], program.stdout())

    def test_a_high_hiss_is_one_swipe(self):
        program = self.launch()
        play(HISS)
        wait_until(lambda: program.lines("Swipe!!"), lambda: "no Swipe!! line: " + program.stdout())
        self.assertEqual(len(program.lines("Swipe!!")), 1, program.stdout())
        self.assertEqual(program.lines("Tap!!"), [], program.stdout())

    def test_no_audio_server_runs_and_detects_nothing(self):
        program = self.launch(audio=False, env={"PULSE_SERVER": "unix:/nonexistent/pulse",
                                                "JACK_DEFAULT_SERVER": "tapswipe-no-server",
                                                "JACK_NO_START_SERVER": "1"})
        # A JACK server plays only into a client's input port, and this program has none.
        if not jack_runs():
            play(THUMP)
        self.assertIsNone(program.proc.poll())
        program.signal(signal.SIGINT)
        self.assertEqual(program.wait(), 0)
        self.assertNotIn("Tap!!", program.stdout())
        self.assertNotIn("Swipe!!", program.stdout())
        # The whole of standard error: the platform's one line, none of the libraries' chatter.
        self.assertEqual(program.stderr(),
                         "[ error ] ofSoundStream: setup(): cannot open the audio stream: no audio "
                         "device was found (no sound server or sound card answered)\n")


class WindowTest(ProgramTest):
    def graphs_region(self, program):
        # Everything below the spectrum image: the three graphs.
        path = os.path.join(tempfile.mkdtemp(), "shot.png")
        program.screenshot(path)
        out = subprocess.run(["convert", path, "-crop", "1024x520+0+240", "+repage",
                              "-depth", "8", "rgb:-"], capture_output=True, check=True)
        return out.stdout

    def test_space_pauses_the_graphs(self):
        program = self.launch()
        program.move_mouse(2, 760)  # away from every graph: no readout
        murmur = subprocess.Popen(["paplay", MURMUR])
        self.addCleanup(murmur.wait)
        self.addCleanup(murmur.terminate)

        # How many screenshots in a row it takes to see the graphs move: the pace of this
        # machine, which sets how long a paused picture must stand below.
        shots_to_move = 1
        first = self.graphs_region(program)
        while self.graphs_region(program) == first:
            shots_to_move += 1
            self.assertLess(shots_to_move, 200, "graphs should scroll")

        program.key("space")
        shots = 0
        paused = self.graphs_region(program)
        while True:
            latest = self.graphs_region(program)
            if latest == paused:
                break
            paused = latest
            shots += 1
            self.assertLess(shots, 200, "the graphs never stood still after space")
        for _ in range(max(5, 3 * shots_to_move)):
            self.assertEqual(paused, self.graphs_region(program), "paused graphs should stand")
        self.assertIsNone(murmur.poll(), "the murmur ended: the graphs had nothing to show")

    def test_a_mouse_release_writes_the_three_position_files(self):
        program = self.launch()
        folder = os.path.join(program.data, "ofxStripChart")
        paths = [os.path.join(folder, name + ".xml") for name in GRAPH_NAMES]
        for path in paths:
            self.assertFalse(os.path.exists(path))
        program.click(1000, 740)
        wait_until(lambda: all(complete_file(path) for path in paths), "no position files")
        for path in paths:
            with open(path, newline="") as f:
                self.assertRegex(f.read(), POSITION_FILE)

    def test_window_opens_at_1024_by_768_without_a_title(self):
        program = self.launch(audio=False)
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", program.window],
                                  capture_output=True, text=True, check=True).stdout
        self.assertIn("WIDTH=1024\n", geometry)
        self.assertIn("HEIGHT=768\n", geometry)
        title = subprocess.run(["xdotool", "getwindowname", program.window],
                               capture_output=True, text=True, check=True).stdout
        self.assertEqual(title, "\n")

    def test_a_broken_font_and_icons_are_each_reported_once(self):
        # The font gone, one icon junk and the other cut short: the program runs on without text
        # and icons, and says so once for each file, not once for each graph or each frame.
        program = Program(EXE, DATA, drop=["ofxStripChart/font.ttf"])
        self.addCleanup(program.cleanup)
        icons = os.path.join(program.data, "ofxStripChart")
        with open(os.path.join(icons, "move.png"), "wb") as f:
            f.write(b"not an image")
        with open(os.path.join(icons, "expand.png"), "rb+") as f:
            f.truncate(100)
        program.start()
        # Inside all three graphs wherever they start, so that their readouts draw text too.
        program.move_mouse(520, 420)
        murmur = subprocess.Popen(["paplay", MURMUR])
        self.addCleanup(murmur.wait)
        self.addCleanup(murmur.terminate)
        for _ in range(3):
            shown = self.graphs_region(program)
            wait_until(lambda: self.graphs_region(program) != shown, "the graphs stand still")
        self.assertIsNone(program.proc.poll())
        program.signal(signal.SIGINT)
        self.assertEqual(program.wait(), 0)

        lines = sorted(program.stderr().splitlines())
        expected = [
            r"\[ error \] ofImage: load\(\): couldn't load image from \".*/expand\.png\": .",
            r"\[ error \] ofImage: load\(\): couldn't load image from \".*/move\.png\"",
            r"\[ error \] ofTrueTypeFont: drawString\(\): font not allocated$",
            r"\[ error \] ofTrueTypeFont: load\(\): couldn't read \".*/font\.ttf\"$",
        ]
        self.assertEqual(len(lines), len(expected), program.stderr())
        for line, pattern in zip(lines, expected):
            self.assertRegex(line, "^" + pattern)
        self.assertNotIn("ofImage", program.stdout())


class ExitTest(ProgramTest):
    def test_esc_ends_with_status_0_writing_nothing(self):
        program = self.launch()
        program.key("Escape")
        self.assertEqual(program.wait(), 0)
        self.assertEqual(os.listdir(os.path.join(program.data, "ofxStripChart")).count(
            "Sound Volume.xml"), 0)
        self.assertFalse(os.path.exists(os.path.join(program.data, "settings.xml")))

    def test_sigint_ends_with_status_0(self):
        program = self.launch()
        program.signal(signal.SIGINT)
        self.assertEqual(program.wait(), 0)

    def test_a_signal_before_the_handlers_are_in_place_ends_with_status_0(self):
        # Until the program's first instruction the dynamic loader maps its libraries, and only a
        # launcher that blocks the signals across the exec can keep one sent then. Such a signal
        # ends the program as soon as its handlers are in place: before the first frame, with
        # nothing said about the files that set-up was given no time to read.
        for sig in EXIT_SIGNALS:
            with self.subTest(signal=sig.name):
                program = Program(EXE, DATA)
                self.addCleanup(program.cleanup)
                program.spawn(blocked_signals=EXIT_SIGNALS)
                program.signal(sig)
                self.assertEqual(program.wait(), 0, program.stderr())
                self.assertEqual(program.stderr(), "")


if __name__ == "__main__":
    unittest.main()
