"""Private sound servers for the end-to-end tests, each in a folder of its own with its own socket.

A test never uses whatever server the shell happens to reach (a desktop's, another user's): it
starts its own and points PULSE_SERVER at it. Every process a server needs is a child of the test
that ends with it, even when the test is killed.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

from program import make_sound, wait_until

PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _end_with_parent():
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class _Server:
    """The processes of one server, ended in the reverse order of their start."""

    def __init__(self, prefix):
        self.dir = tempfile.mkdtemp(prefix=prefix)
        self.address = None
        self._procs = []

    def _spawn(self, name, argv, env):
        log = open(os.path.join(self.dir, name + ".log"), "w")
        self._procs.append(subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                            stderr=subprocess.STDOUT, cwd=self.dir,
                                            preexec_fn=_end_with_parent))
        log.close()
        return self._procs[-1]

    def _log_tails(self):
        tails = []
        for name in sorted(os.listdir(self.dir)):
            if name.endswith(".log"):
                with open(os.path.join(self.dir, name), errors="replace") as f:
                    tails.append(name + ": " + f.read()[-2000:])
        return "\n".join(tails)

    def _wait_for(self, condition, what, timeout=30):
        def failure():
            ended = [" ".join(p.args[:1]) for p in self._procs if p.poll() is not None]
            return "%s (ended: %s)\n%s" % (what, ", ".join(ended) or "none", self._log_tails())
        wait_until(condition, failure, timeout)

    def pactl(self, *args):
        return subprocess.run(["pactl", "--server=" + self.address, *args],
                              capture_output=True, text=True)

    def answers(self):
        return self.pactl("info").returncode == 0

    def defaults(self):
        info = self.pactl("info").stdout
        found = {}
        for line in info.splitlines():
            key, _, value = line.partition(": ")
            found[key] = value
        return found.get("Default Sink"), found.get("Default Source")

    def stop(self):
        for proc in reversed(self._procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGCONT)
                proc.terminate()
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        self._procs = []
        shutil.rmtree(self.dir, ignore_errors=True)


class PulseServer(_Server):
    """A PulseAudio server loading only the given configuration lines after its own socket.

    With the default lines it is a virtual microphone: a null sink (44100 Hz, mono, float) that
    is the default sink, with its monitor as the default source, so that what paplay plays into
    it is what the default input hears.
    """

    VIRTUAL_MICROPHONE = (
        "load-module module-null-sink sink_name=vsink rate=44100 channels=1 format=float32le",
        "set-default-sink vsink",
        "set-default-source vsink.monitor",
    )

    def __init__(self, lines=VIRTUAL_MICROPHONE):
        super().__init__("tapswipe-pulse-")
        self.socket = os.path.join(self.dir, "native")
        self.address = "unix:" + self.socket
        conf = os.path.join(self.dir, "server.pa")
        with open(conf, "w") as f:
            f.write("load-module module-native-protocol-unix auth-anonymous=1 socket=%s\n"
                    % self.socket)
            f.writelines(line + "\n" for line in lines)
        env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=self.dir,
                   XDG_CONFIG_HOME=self.dir)
        env.pop("PULSE_SERVER", None)
        self.server = self._spawn("pulseaudio", [
            "pulseaudio", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
            "--realtime=false", "--disable-shm", "-n", "-F", conf], env)
        self._wait_for(self.answers, "pulseaudio did not answer")
        if lines == self.VIRTUAL_MICROPHONE:
            self._keep_awake()

    def _keep_awake(self):
        # An idle null sink sleeps in blocks of about two seconds; a reader asking for 10 ms keeps
        # it awake, and once a 10 ms sound plays through quickly, sound reaches the monitor
        # within tens of milliseconds.
        self._spawn("pacat", ["pacat", "--server=" + self.address, "--record", "-d",
                              "vsink.monitor", "--latency-msec=10", "--raw"], os.environ)
        blip = os.path.join(self.dir, "blip.wav")
        make_sound(blip, "trim", "0", "0.01")

        def quick_blip():
            start = time.monotonic()
            subprocess.run(["paplay", "--server=" + self.address, blip], check=True)
            return time.monotonic() - start < 0.3
        self._wait_for(quick_blip, "the null sink stayed asleep")

    def suspend(self):
        """Stops the server as SIGSTOP does: it accepts no connection and answers nothing."""
        self.server.send_signal(signal.SIGSTOP)

    def waiting_connections(self):
        """How many connections wait in the server's socket to be accepted."""
        with open("/proc/net/unix") as table:
            # An accepted connection has an inode; one still in the listen queue has none.
            return sum(1 for row in table
                       if row.split()[-1:] == [self.socket] and row.split()[6] == "0")


class PipeWireServer(_Server):
    """PipeWire with WirePlumber and its PulseAudio replacement, as a Debian 12 desktop runs
    them, on a session bus of its own (WirePlumber needs one), with the same virtual microphone
    as PulseServer made through the PulseAudio interface."""

    def __init__(self):
        super().__init__("tapswipe-pipewire-")
        bus = os.path.join(self.dir, "bus")
        env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=self.dir,
                   XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
                   XDG_STATE_HOME=os.path.join(self.dir, "state"),
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + bus)
        for inherited in ("PULSE_SERVER", "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR", "DISPLAY"):
            env.pop(inherited, None)
        self.address = "unix:" + os.path.join(self.dir, "pulse", "native")

        self._spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                    "--address=unix:path=" + bus], env)
        self._wait_for(lambda: os.path.exists(bus), "dbus-daemon made no bus")
        self._spawn("pipewire", ["pipewire"], env)
        self._wait_for(lambda: os.path.exists(os.path.join(self.dir, "pipewire-0")),
                       "pipewire made no socket")
        self._spawn("wireplumber", ["wireplumber"], env)
        self._spawn("pipewire-pulse", ["pipewire-pulse"], env)
        self._wait_for(self.answers, "pipewire-pulse did not answer")

        result = self.pactl("load-module", "module-null-sink", "sink_name=vsink", "rate=44100",
                            "channels=1", "format=float32le")
        if result.returncode != 0:
            raise AssertionError("no null sink: " + result.stderr)
        # The session manager takes the new sink in a moment later; only then can it be the
        # default.
        def vsink_is_default():
            self.pactl("set-default-sink", "vsink")
            self.pactl("set-default-source", "vsink.monitor")
            return self.defaults() == ("vsink", "vsink.monitor")
        self._wait_for(vsink_is_default, "the null sink did not become the default")


class JackServer(_Server):
    """A JACK server as a user without a sound card could run it: the dummy backend at 44100 Hz
    with one capture port and the period TAPSWIPE_JACK_PERIOD names (256 frames without it),
    under a name of its own. Every cycle waits for every client (sync mode), so a loaded machine
    slows the cycles down instead of leaving a client out. Sound reaches the program through
    jack_sound_player, which plays into the program's input port."""

    RATE = 44100

    def __init__(self):
        # The JACK tests' prefix and this process's id: the semaphores of a server that was
        # killed with its test are removed by the next JACK test.
        super().__init__("tapswipe-jack-")
        period = int(os.environ.get("TAPSWIPE_JACK_PERIOD") or "256")
        self.address = "tapswipe-test-%d-e2e-%d" % (os.getpid(), period)
        self.env = dict(os.environ, JACK_DEFAULT_SERVER=self.address, JACK_NO_START_SERVER="1")
        # The dummy backend waits one period between cycles, as a sound card would.
        self._spawn("jackd", [
            "jackd", "--name", self.address, "--no-realtime", "--sync", "--timeout", "10000",
            "--port-max", "16", "-d", "dummy", "-r", str(self.RATE), "-p", str(period),
            "-w", str(1000000 * period // self.RATE), "-C", "1", "-P", "0"], self.env)
        self._wait_for(self.answers, "jackd did not answer")

    def answers(self):
        return subprocess.run(["jack_lsp"], env=self.env, capture_output=True).returncode == 0


def start_own_server():
    """The server the run asks for in TAPSWIPE_SOUND_SERVER: "pulseaudio" (the default) or
    "pipewire", started with a virtual microphone, and PULSE_SERVER then points at it, for the
    program and for paplay and pactl; or "jack", and JACK_DEFAULT_SERVER then points at it, for
    the program and for jack_sound_player, jack_lsp and jack_bufsize."""
    kind = os.environ.get("TAPSWIPE_SOUND_SERVER", "pulseaudio")
    server = {"pulseaudio": PulseServer, "pipewire": PipeWireServer, "jack": JackServer}[kind]()
    if kind == "jack":
        os.environ.update(JACK_DEFAULT_SERVER=server.address, JACK_NO_START_SERVER="1")
    else:
        os.environ["PULSE_SERVER"] = server.address
    return server
