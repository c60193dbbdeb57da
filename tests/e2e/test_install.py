"""The program as `cmake --install` lays it out: it must run from the prefix and find its data.

Needs DISPLAY; starts its own sound server. TAPSWIPE_BUILD names the configured and built build
tree.
"""

import os
import signal
import subprocess
import tempfile
import unittest

from program import Program
from sound_servers import start_own_server

BUILD = os.environ["TAPSWIPE_BUILD"]
GRAPH_NAMES = ["Sound Volume", "Power Spectrum 100 to 1000[Hz]",
               "Power Spectrum 3000 to 8000[Hz]"]


def setUpModule():
    # A sound server of the run's own, never one the shell happens to reach.
    unittest.addModuleCleanup(start_own_server().stop)


class InstalledProgram(Program):
    """Runs the program where the install put it, instead of a private copy."""

    def __init__(self, build):
        self.root = tempfile.mkdtemp(prefix="tapswipe-install-")
        subprocess.run(["cmake", "--install", build, "--prefix", self.root], check=True,
                       stdout=subprocess.DEVNULL)
        self.exe = os.path.join(self.root, "apps", "tapSwipe", "bin", "tapSwipe")
        self.data = os.path.join(self.root, "data")
        self.env = dict(os.environ)
        self.stdout_path = os.path.join(self.root, "stdout.txt")
        self.stderr_path = os.path.join(self.root, "stderr.txt")
        self.proc = None
        self.window = None


class InstallTest(unittest.TestCase):
    def test_the_installed_program_finds_its_data_folder(self):
        program = InstalledProgram(BUILD)
        self.addCleanup(program.cleanup)
        graphs = os.path.join(program.data, "ofxStripChart")
        for name in ("font.ttf", "move.png", "expand.png"):
            self.assertTrue(os.path.isfile(os.path.join(graphs, name)), name)
        # Each graph reads its position file at start-up and says so.
        for name in GRAPH_NAMES:
            with open(os.path.join(graphs, name + ".xml"), "w") as f:
                f.write("<settings><x>40</x><y>300</y><w>400</w><h>150</h></settings>")
        program.start()
        program.signal(signal.SIGINT)
        self.assertEqual(program.wait(), 0)
        self.assertEqual(len(program.lines("load settings")), 3)
        self.assertNotIn("font not allocated", program.stderr())


if __name__ == "__main__":
    unittest.main()
