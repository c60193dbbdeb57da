"""End-to-end runs of the real program with wrong things in place of its data files.

Every data file (the three position files, the panel settings file, the font and the two icons)
is in turn a FIFO, a link to /dev/zero and a folder: the program must start as usual, treat each
as missing, and leave them as they were.
"""

import os
import signal
import stat
import unittest

from program import Program, wait_until
from test_program import DATA, EXE, GRAPH_NAMES

DATA_FILES = (["ofxStripChart/" + name + ".xml" for name in GRAPH_NAMES] +
              ["settings.xml", "ofxStripChart/font.ttf", "ofxStripChart/move.png",
               "ofxStripChart/expand.png"])

KINDS = {
    "fifo": (os.mkfifo, stat.S_ISFIFO),
    "link to /dev/zero": (lambda path: os.symlink("/dev/zero", path), stat.S_ISCHR),
    "folder": (os.mkdir, stat.S_ISDIR),
}


class DataFileTest(unittest.TestCase):
    def test_wrong_kinds_of_file_count_as_missing(self):
        for kind, (make, is_kind) in KINDS.items():
            with self.subTest(kind=kind):
                program = Program(EXE, DATA)
                self.addCleanup(program.cleanup)
                for name in DATA_FILES:
                    path = os.path.join(program.data, name)
                    if os.path.lexists(path):
                        os.remove(path)
                    make(path)
                # Start-up fails the test when no window shows within its usual deadline.
                program.start()
                program.click(1000, 740)  # every release saves the three position files
                program.signal()
                self.assertEqual(program.wait(), 0, program.stderr())

                self.assertNotIn("load settings", program.stdout())
                self.assertIn("drawString(): font not allocated", program.stderr())
                for name in DATA_FILES:
                    self.assertTrue(is_kind(os.stat(os.path.join(program.data, name)).st_mode),
                                    name + " was replaced")


class SlowLoadTest(unittest.TestCase):
    def test_sigint_during_a_slow_load_ends_the_program(self):
        program = Program(EXE, DATA)
        self.addCleanup(program.cleanup)
        # Three position files close to the readers' size bound take a while each to load.
        note = "    <note>a flat position file, large but within the bound</note>\n"
        text = ("<settings>\n" + note * (4000000 // len(note)) +
                "    <x>40.000000000</x>\n</settings>\n")
        for name in GRAPH_NAMES:
            with open(os.path.join(program.data, "ofxStripChart", name + ".xml"), "w") as f:
                f.write(text)

        program.spawn()
        wait_until(lambda: program.lines("load settings"),
                   lambda: "the first graph loaded no file: " + program.stdout(), timeout=60)
        program.signal(signal.SIGINT)

        self.assertEqual(program.wait(timeout=60), 0, program.stderr())
        # The loads still to come when the signal arrived were given up, and the frame loop never
        # started.
        self.assertLess(len(program.lines("load settings")), 3, program.stdout())


if __name__ == "__main__":
    unittest.main()
