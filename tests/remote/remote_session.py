"""Runs tools/remote-session.sh for a test and inspects what it started."""

import ctypes
import os
import re
import selectors
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

SKIP = 77
PR_SET_PDEATHSIG = 1
MAIN_WINDOW = "Welcome To Brelvo Control"
SESSION_COMMANDS = ["Xtigervnc", "tigervncpasswd", "openbox", "websockify", "xauth", "mcookie", "ss", "xwininfo"]


class Failure(Exception):
    pass


STARTED = time.monotonic()


def check(condition, what, detail=""):
    """Passes on what, or fails with what and detail."""
    if not condition:
        raise Failure(f"{what}: {detail}")
    print(f"ok ({time.monotonic() - STARTED:4.1f} s): {what}", flush=True)


def skip_unless_available(commands, test_name):
    missing = [c for c in commands if shutil.which(c) is None]
    if missing:
        print(f"SKIPPED {test_name}: missing {', '.join(missing)}. "
              "tools/install-deps.sh (run by ./test.sh) installs them.", flush=True)
        sys.exit(SKIP)


def run_test(main):
    try:
        main()
    except Failure as failure:
        print("FAILED:", failure, flush=True)
        sys.exit(1)


def make_server_dir(source_dir, tool, parent):
    """A copy of the sample server with the built tool beside its files."""
    server = os.path.join(parent, "server")
    shutil.copytree(os.path.join(source_dir, "examples", "server"), server)
    shutil.copy2(tool, os.path.join(server, "Brelvo_Control"))
    return server


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def descendants_of(pid):
    found = []
    queue = [pid]
    while queue:
        for child in children_of(queue.pop()):
            found.append(child)
            queue.append(child)
    return found


def is_alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return False
    return state != "Z"


def command_name(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return ""


def environment_of(pid):
    with open(f"/proc/{pid}/environ", "rb") as f:
        pairs = [item.split(b"=", 1) for item in f.read().split(b"\0") if b"=" in item]
    return {key.decode(): value.decode() for key, value in pairs}


class RemoteSession:
    def __init__(self, source_dir, server_dir):
        self.script = os.path.join(source_dir, "tools", "remote-session.sh")
        self.server_dir = server_dir
        self.process = None
        self.output = ""
        self.port = None
        self.password = None
        self.started_pids = []
        self.session_dir = None

    @staticmethod
    def _prepare_script():
        # Ctrl-C must reach the script even when this test was started with
        # SIGINT ignored, as background jobs are.
        signal.signal(signal.SIGINT, signal.SIG_DFL)
        # A test that is killed (a timeout) ends its session all the same.
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)

    def start(self, timeout=30):
        self.stderr = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(
            [self.script, self.server_dir],
            stdout=subprocess.PIPE, stderr=self.stderr, stdin=subprocess.DEVNULL,
            preexec_fn=self._prepare_script)
        selector = selectors.DefaultSelector()
        selector.register(self.process.stdout, selectors.EVENT_READ)
        deadline = time.monotonic() + timeout
        while "one-time password:" not in self.output:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise Failure(f"the session did not start: {self.output!r} {self.errors()!r}")
            if selector.select(timeout=0.5):
                self.output += os.read(self.process.stdout.fileno(), 4096).decode()
        print(self.output, end="", flush=True)
        self.port = int(re.search(r"http://127\.0\.0\.1:(\d+)/vnc\.html", self.output).group(1))
        self.password = re.search(r"one-time password: (\S+)", self.output).group(1)
        self.started_pids = descendants_of(self.process.pid)
        self.tool_pid = next(p for p in children_of(self.process.pid) if command_name(p) == "Brelvo_Control")
        self.tool_env = environment_of(self.tool_pid)
        self.session_dir = os.path.dirname(self.tool_env["XAUTHORITY"])
        self.display = self.tool_env["DISPLAY"]

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read()

    def x_env(self, authority=None):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env["XAUTHORITY"] = authority or self.tool_env["XAUTHORITY"]
        return env

    def window_geometry(self, title, timeout=15):
        """Absolute position and size of the viewable X window named title."""
        deadline = time.monotonic() + timeout
        while True:
            info = subprocess.run(["xwininfo", "-name", title], env=self.x_env(),
                                  capture_output=True, text=True).stdout
            if "IsViewable" in info:
                values = [int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
                          for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
                return tuple(values)
            if time.monotonic() > deadline:
                raise Failure(f"no viewable window named {title!r} on {self.display}: {info}")
            time.sleep(0.2)

    def check_private_and_loopback_only(self):
        mode = stat.S_IMODE(os.stat(self.session_dir).st_mode)
        check(mode == 0o700, "session directory is private", f"{self.session_dir} has mode {mode:o}")
        vnc = os.path.join(self.session_dir, "vnc.sock")
        mode = stat.S_IMODE(os.stat(vnc).st_mode)
        check(stat.S_ISSOCK(os.stat(vnc).st_mode) and mode == 0o600, "VNC socket is user-only", f"mode {mode:o}")

        pids = set(descendants_of(self.process.pid))
        listeners = subprocess.run(["ss", "-Hlntup"], capture_output=True, text=True, check=True).stdout
        ours = [line for line in listeners.splitlines()
                if any(int(p) in pids for p in re.findall(r"pid=(\d+)", line))]
        local = [line.split()[4] for line in ours]
        check(local == [f"127.0.0.1:{self.port}"],
              "only the web page listens on the network, on loopback", ours)

        refused = subprocess.run(["xwininfo", "-root"], env=self.x_env(authority="/dev/null"),
                                 capture_output=True, text=True)
        check(refused.returncode != 0, "X server refuses a client without the session cookie", refused.stdout)

    def remember_processes(self):
        """Adds what the session has started since (websockify serves each
        viewer from a process of its own), so that check_cleaned_up sees it."""
        self.started_pids = sorted(set(self.started_pids) | set(descendants_of(self.process.pid)))

    def interrupt(self):
        self.remember_processes()
        self.process.send_signal(signal.SIGINT)

    def wait(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the session did not end within {timeout} s")

    def check_cleaned_up(self):
        left = [(p, command_name(p)) for p in self.started_pids if is_alive(p)]
        check(not left, "no process of the session is left", left)
        check(not os.path.exists(self.session_dir), "session directory is removed", self.session_dir)
        number = self.display.lstrip(":")
        leftovers = [p for p in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock") if os.path.exists(p)]
        check(not leftovers, "X server files are removed", leftovers)
        listeners = subprocess.run(["ss", "-Hltn", f"sport = :{self.port}"], capture_output=True, text=True).stdout
        check(not listeners.strip(), "the web page's port is closed", listeners)

    def kill(self):
        """Last resort for a failed test: end whatever the session left."""
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                pass
        for pid in self.started_pids:
            if is_alive(pid):
                os.kill(pid, signal.SIGKILL)
        if self.session_dir:
            shutil.rmtree(self.session_dir, ignore_errors=True)
