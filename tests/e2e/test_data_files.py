"""End-to-end runs of the real program with wrong things in place of its data files.

Every data file (the three position files, the panel settings file, the font and the two icons)
is in turn a FIFO, a link to /dev/zero and a folder: the program must start as usual, treat each
as missing, and leave them as they were. Large, deeply nested position files must neither make a
release write what the next start refuses nor keep a signal from ending the program.
"""

import os
import shutil
import signal
import stat
import unittest

from program import Program, wait_until
from sound_servers import start_own_server
from test_program import DATA, EXE, GRAPH_NAMES

DATA_FILES = (["ofxStripChart/" + name + ".xml" for name in GRAPH_NAMES] +
              ["settings.xml", "ofxStripChart/font.ttf", "ofxStripChart/move.png",
               "ofxStripChart/expand.png"])

KINDS = {
    "fifo": (os.mkfifo, stat.S_ISFIFO),
    "link to /dev/zero": (lambda path: os.symlink("/dev/zero", path), stat.S_ISCHR),
    "folder": (os.mkdir, stat.S_ISDIR),
}


def setUpModule():
    # A sound server of the run's own, never one the shell happens to reach.
    unittest.addModuleCleanup(start_own_server().stop)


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


def packed_nested_file(size, depth):
    """A position file of about size bytes on one line: a chain of elements depth deep holding
    many small ones, the frame after it. A save prints one element a line, indented by its depth,
    so such a file grows many times over."""
    chain = depth - 2
    head = "<settings>" + "<a>" * chain
    tail = "</a>" * chain + "<x>40.000000000</x></settings>\n"
    return head + "<b/>" * ((size - len(head) - len(tail)) // 4) + tail


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class LargeFileTest(unittest.TestCase):
    def program_with_position_files(self, text):
        program = Program(EXE, DATA)
        self.addCleanup(program.cleanup)
        for name in GRAPH_NAMES:
            with open(os.path.join(program.data, "ofxStripChart", name + ".xml"), "w") as f:
                f.write(text)
        return program

    def test_a_release_never_writes_a_position_file_the_next_start_refuses(self):
        large = packed_nested_file(400000, 63)
        program = self.program_with_position_files(large)
        program.start()
        program.click(1000, 740)  # every release saves the three position files
        paths = [os.path.join(program.data, "ofxStripChart", name + ".xml")
                 for name in GRAPH_NAMES]

        def saved(path):
            with open(path) as f:
                text = f.read()
            return text != large and text.endswith("</settings>\n")

        wait_until(lambda: all(saved(path) for path in paths), "the release saved nothing",
                   timeout=120)
        program.signal()
        self.assertEqual(program.wait(timeout=60), 0, program.stderr())

        again = Program(EXE, DATA)
        self.addCleanup(again.cleanup)
        for path in paths:
            shutil.copy(path, os.path.join(again.data, "ofxStripChart"))
        again.start()
        wait_until(lambda: len(again.lines("load settings")) == 3,
                   lambda: "the next start refused what the release saved: " + again.stdout())

    def test_sigterm_during_a_start_with_large_nested_position_files_ends_it_at_once(self):
        program = self.program_with_position_files(packed_nested_file(4000000, 63))
        program.spawn()
        # Three seconds of processor time: past the window's set-up (about one second here),
        # inside the loads if they are slow, or else running frames.
        wait_until(lambda: cpu_seconds(program.proc.pid) >= 3, "the program never got going",
                   timeout=60)
        program.signal(signal.SIGTERM)
        # Far longer than a stop may take, far shorter than a load of such files once took.
        self.assertEqual(program.wait(timeout=5), 0, program.stderr())


if __name__ == "__main__":
    unittest.main()
