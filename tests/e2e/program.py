"""Runs the real program under the virtual display and the virtual microphone.

The program finds its data folder at its own folder + ../../../data, so every run gets a private
copy of the binary and of the data folder: the position files it writes never touch the
repository, and a test can take files away.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

# The name RtAudio gives the program's JACK client.
JACK_CLIENT = "RtApiJack"

SANITIZER_MARKERS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                     "UndefinedBehaviorSanitizer")


class Program:
    def __init__(self, exe, data, env=None, drop=()):
        self.root = tempfile.mkdtemp(prefix="tapswipe-e2e-")
        bindir = os.path.join(self.root, "apps", "tapSwipe", "bin")
        os.makedirs(bindir)
        self.exe = os.path.join(bindir, "tapSwipe")
        shutil.copy2(exe, self.exe)
        self.data = os.path.join(self.root, "data")
        shutil.copytree(data, self.data, symlinks=False,
                        ignore=shutil.ignore_patterns("*.xml"))
        for name in drop:
            os.remove(os.path.join(self.data, name))
        self.env = dict(os.environ, **(env or {}))
        self.stdout_path = os.path.join(self.root, "stdout.txt")
        self.stderr_path = os.path.join(self.root, "stderr.txt")
        self.proc = None
        self.window = None

    def spawn(self, blocked_signals=()):
        """Starts the process without waiting for its window, with the given signals blocked
        (pending until the program unblocks them) as a launcher may start it."""
        release_input()
        with open(self.stdout_path, "w") as out, open(self.stderr_path, "w") as err:
            self.proc = subprocess.Popen(
                [self.exe], cwd=self.root, env=self.env, stdout=out, stderr=err,
                stdin=subprocess.DEVNULL,
                preexec_fn=lambda: signal.pthread_sigmask(signal.SIG_BLOCK, blocked_signals))
        return self

    def start(self, audio=True):
        """Starts the program and waits until its window shows (the first frame has run) and,
        with audio, until it records from the sound server."""
        self.spawn()
        self.window = self._find_window()
        if audio:
            wait_until(self.records_sound, "the program opened no input stream")
        return self

    def records_sound(self):
        if jack_runs():
            # The server's only client of that name: every run of the program has ended before
            # the next starts.
            ports = subprocess.run(["jack_lsp", "-p"], capture_output=True, text=True,
                                   env=self.env).stdout
            return re.search(r"^%s:.*\n\s+properties: input," % JACK_CLIENT, ports,
                             re.MULTILINE) is not None
        streams = subprocess.run(["pactl", "list", "source-outputs"], capture_output=True,
                                 text=True, env=self.env).stdout
        return 'application.process.id = "%d"' % self.proc.pid in streams

    def _find_window(self):
        deadline = time.time() + 20
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError("program ended at start-up: " + self.stderr())
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.proc.pid)], capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                return ids[0]
            time.sleep(0.2)
        raise AssertionError("no visible window appeared")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True)

    def focus(self):
        self.xdotool("windowfocus", "--sync", self.window)

    def key(self, name, hold=0.15):
        # Press and release in different frames, as a person's key press is. The key goes through
        # the server's input (not a sent event), and is released even if the window is gone.
        self.focus()
        try:
            self.xdotool("keydown", name)
            time.sleep(hold)
        finally:
            subprocess.run(["xdotool", "keyup", name])

    def click(self, x, y, hold=0.15):
        self.xdotool("mousemove", "--sync", "--window", self.window, str(x), str(y))
        time.sleep(0.1)
        try:
            self.xdotool("mousedown", "1")
            time.sleep(hold)
        finally:
            subprocess.run(["xdotool", "mouseup", "1"])

    def move_mouse(self, x, y):
        self.xdotool("mousemove", "--sync", "--window", self.window, str(x), str(y))

    def screenshot(self, path):
        subprocess.run(["import", "-window", self.window, path], check=True)

    def signal(self, sig=signal.SIGINT):
        self.proc.send_signal(sig)

    def wait(self, timeout=20):
        return self.proc.wait(timeout=timeout)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGINT)
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def stdout(self):
        with open(self.stdout_path) as f:
            return f.read()

    def stderr(self):
        with open(self.stderr_path) as f:
            return f.read()

    def lines(self, text):
        return [line for line in self.stdout().splitlines() if line == text]

    def cleanup(self):
        # A memory fault that a sanitizer build of the program reports fails the run, whatever
        # the test itself looked at.
        self.stop()
        try:
            reports = [line for line in self.stderr().splitlines()
                       if any(marker in line for marker in SANITIZER_MARKERS)
                       ] if os.path.exists(self.stderr_path) else []
        finally:
            shutil.rmtree(self.root, ignore_errors=True)
        if reports:
            raise AssertionError("sanitizer report: " + "\n".join(reports))


def wait_until(condition, what, timeout=30):
    """Polls the condition until it holds; a slow machine only makes the wait longer. what is
    the failure's text, or a function that gives it at the time of the failure."""
    deadline = time.time() + timeout
    while not condition():
        if time.time() > deadline:
            raise AssertionError(what() if callable(what) else what)
        time.sleep(0.05)


def release_input():
    # A key or button left held by an earlier run would reach the new window as repeats.
    for key in ("Escape", "space"):
        subprocess.run(["xdotool", "keyup", key])
    for button in ("1", "2", "3"):
        subprocess.run(["xdotool", "mouseup", button])


def jack_runs():
    """Whether the run's sound server is JACK rather than a PulseAudio one."""
    return os.environ.get("TAPSWIPE_SOUND_SERVER") == "jack"


def play(wav):
    """Plays the sound file to the program's microphone: through the PulseAudio server's virtual
    microphone, or on JACK into the program's input port (waiting until it has one)."""
    if not jack_runs():
        subprocess.run(["paplay", wav], check=True)
        return
    samples = subprocess.run(["sox", "-q", wav, "-t", "f32", "-r", "44100", "-c", "1", "-"],
                             capture_output=True, check=True).stdout
    player = subprocess.run([os.environ["TAPSWIPE_JACK_PLAYER"], JACK_CLIENT], input=samples,
                            capture_output=True)
    if player.returncode != 0:
        raise AssertionError("jack_sound_player: " + player.stderr.decode(errors="replace"))


def make_sound(path, *effects):
    subprocess.run(["sox", "-q", "-n", "-r", "44100", "-c", "1", "-b", "16", path, *effects],
                   check=True)
