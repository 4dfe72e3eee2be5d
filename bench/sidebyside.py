# SPDX-License-Identifier: GPL-3.0-or-later
"""What bench/compare-startup and bench/compare-capture share: a private X server and D-Bus
session bus, fresh homes, generated histories, and Debian's CopyQ (installed when missing and only
ever run as a black box)."""

import base64
import importlib.machinery
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import threading
import time
import types
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COPYQ_LIMIT = 10000
PAGE = os.sysconf("SC_PAGE_SIZE")
TICKS = os.sysconf("SC_CLK_TCK")

ZELKORA_LOADED = re.compile(r"\[STARTUP\] Finished loading - total items: \d+")
COPYQ_LOADED = re.compile(r'Tab "&clipboard": \d+ items loaded')
# Zelkora's line once the history window's list has drawn its first frame.
ZELKORA_PAINTED = re.compile(r"\[STARTUP\] History list painted")
# CopyQ has taken a copy into its list (it writes its item files later).
COPYQ_ADDED = re.compile(r"New item: Adding")
# Zelkora's store file, within a home.
STORE = os.path.join(".local", "share", "Zelkora", "ClipboardModel.sqlite")
STORED_TIMEOUT = 3.0  # a copy not seen stored by then counts as lost


def load_bench_script(file_name):
    """Another script of this folder (a file without .py, such as compare-capture) as a module."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), file_name)
    name = file_name.replace("-", "_")
    module = types.ModuleType(name)
    module.__file__ = path
    importlib.machinery.SourceFileLoader(name, path).exec_module(module)
    return module


def log(message):
    print(message, file=sys.stderr, flush=True)


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/statm") as f:
            return int(f.read().split()[1]) * PAGE / 1e6
    except OSError:
        return None


def process_tree(pid):
    """`pid` and its descendants (CopyQ runs helper processes)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(parent, []).append(int(entry))
    tree, todo = [], [pid]
    while todo:
        current = todo.pop()
        tree.append(current)
        todo.extend(children.get(current, []))
    return tree


def tree_rss_mb(pid):
    """The resident sets of `pid` and its descendants, summed (MB; shared pages counted in each)."""
    sizes = [rss_mb(each) for each in process_tree(pid)]
    return sum(size for size in sizes if size is not None)


def pss_mb(pids):
    """The proportional set size of `pids` together (MB): shared pages counted once."""
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total / 1024


def rss_breakdown(pid, top=12):
    """Where the resident set of `pid` lies, from /proc/PID/smaps: MB resident in anonymous
    memory, in mapped files altogether (and how many files), and the files holding the most, as
    lines of text."""
    files, anonymous, name = {}, 0, None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                head = line.split()
                if not head:
                    continue
                if "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                    name = head[5] if len(head) >= 6 and head[5].startswith("/") else None
                elif head[0] == "Rss:":
                    kb = int(head[1])
                    if name:
                        files[name] = files.get(name, 0) + kb
                    else:
                        anonymous += kb
    except OSError:
        return []
    lines = [f"anonymous {anonymous / 1024:.1f} MB; {len(files)} mapped files "
             f"{sum(files.values()) / 1024:.1f} MB"]
    for path, kb in sorted(files.items(), key=lambda entry: -entry[1])[:top]:
        lines.append(f"  {kb / 1024:6.2f} MB  {os.path.basename(path)}")
    return lines


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def wait_idle(pid, timeout, quiet=2.0, step=0.25):
    """Waits until the process used under 2% of a core for `quiet` seconds; False on timeout."""
    start = time.monotonic()
    window = []
    while time.monotonic() - start < timeout:
        window.append((time.monotonic(), cpu_seconds(pid)))
        while len(window) > 1 and window[-1][0] - window[0][0] > quiet + step / 2:
            window.pop(0)
        if window[-1][0] - window[0][0] >= quiet - step / 2:
            used = window[-1][1] - window[0][1]
            if used < 0.02 * (window[-1][0] - window[0][0]):
                return True
        time.sleep(step)
    return False


def nudge_pointer(env):
    """Moves the pointer a little as a mouse does (XTest motion, which the X server reports as raw
    device motion), so that the programs see a session with a pointing device, as a user's is."""
    import ctypes
    xlib = ctypes.CDLL("libX11.so.6")
    xtest = ctypes.CDLL("libXtst.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    display = xlib.XOpenDisplay(env.get("DISPLAY", "").encode())
    if not display:
        raise RuntimeError("cannot open the display to move the pointer")
    handle = ctypes.c_void_p(display)
    xtest.XTestFakeRelativeMotionEvent(handle, 3, 3, 0)
    xlib.XSync(handle, 0)
    xlib.XCloseDisplay(handle)


def run(command, env, **kwargs):
    return subprocess.run(command, env=env, check=True, **kwargs)


def home_env(base_env, home):
    env = dict(base_env)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
    })
    return env


def ensure_dbus_session():
    """Runs this script again inside a private D-Bus session bus unless it has one: the tests'
    bus, on which the machine's own session services (a portal, a keyring) cannot start, so that
    a benchmark measures the same world on every machine."""
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ and shutil.which("dbus-run-session"):
        config = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                              "tests", "tools", "session-bus", "session.conf")
        bus = ["dbus-run-session"] + (["--config-file=" + config] if os.path.exists(config) else [])
        os.execvp("dbus-run-session", bus + ["--", sys.executable] + sys.argv)


def ensure_copyq():
    if shutil.which("copyq"):
        return True
    log("copyq is missing; installing the Debian package")
    try:
        subprocess.run(["apt-get", "install", "-y", "copyq"], check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"),
                       stdout=subprocess.DEVNULL)
    except (OSError, subprocess.CalledProcessError):
        log("could not install copyq; its column stays empty")
        return False
    return shutil.which("copyq") is not None


def wait_for_copyq_server(env, tries=100):
    for _ in range(tries):
        if subprocess.run(["copyq", "count"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return True
        time.sleep(0.1)
    return False


def import_into_copyq(env, texts_file, home, max_items=COPYQ_LIMIT):
    """Makes a CopyQ configuration holding the items of `texts_file` (generate-history's list:
    texts, images and file items, newest on top) and the item limit; without `texts_file` an
    empty one."""
    env = home_env(env, home)
    server = subprocess.Popen(["copyq"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        wait_for_copyq_server(env)
        run(["copyq", "config", "maxitems", str(max_items)], env, stdout=subprocess.DEVNULL)
        texts = []
        if texts_file:
            with open(texts_file, encoding="utf-8") as f:
                texts = [json.loads(line) for line in f if line.strip()]
        texts.reverse()  # oldest first, so that the newest ends on top
        batch, size = [], 0

        def add_batch():
            if batch:
                # "copyq add" puts its first argument on top: newest of the batch first.
                run(["copyq", "add", "--"] + batch[::-1], env, stdout=subprocess.DEVNULL)

        for text in texts + [None]:
            if isinstance(text, dict):
                # An image or a file item, {format: data}: written on top as it stands, after
                # the texts older than it.
                add_batch()
                batch, size = [], 0
                (mime, data), = text.items()
                payload = base64.b64decode(data) if mime.startswith("image/") else data.encode()
                subprocess.run(["copyq", "write", "0", mime, "-"], env=env, input=payload,
                               stdout=subprocess.DEVNULL, check=True)
                continue
            if text is not None and len(batch) < 400 and size + len(text.encode()) < 900_000:
                batch.append(text)
                size += len(text.encode())
                continue
            add_batch()
            batch, size = ([text], len(text.encode())) if text is not None else ([], 0)
        count = int(subprocess.run(["copyq", "count"], env=env, capture_output=True,
                                   check=True).stdout.strip())
        run(["copyq", "exit"], env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        server.wait(60)
        return count
    finally:
        if server.poll() is None:
            os.killpg(server.pid, signal.SIGKILL)
            server.wait()


def fresh_copy(source, target):
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(source, target, symlinks=True)


def display_option(value):
    """The --display argument of the scripts: ":N" (or "host:N") for an X server already
    running, which the script uses as it is; a bare number N for a private Xvfb started on :N."""
    if ":" in value:
        return value
    return int(value)


def start_x_server(env, display=None):
    """Starts Xvfb on display number `display`, or on the first free one when None; uses the X
    server already running at `display` when it is a name such as ":1" (returns None then)."""
    if isinstance(display, str):
        env["DISPLAY"] = display
        if subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode != 0:
            raise RuntimeError(f"no X server answers at {display}")
        return None
    if display is not None:
        socket = f"/tmp/.X11-unix/X{display}"
        if os.path.exists(socket):
            raise RuntimeError(f"display :{display} is taken")
        xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1920x1080x24",
                                 "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        for _ in range(200):
            if os.path.exists(socket):
                break
            if xvfb.poll() is not None:
                raise RuntimeError(f"Xvfb did not start on :{display}")
            time.sleep(0.05)
        env["DISPLAY"] = f":{display}"
        return xvfb
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1920x1080x24",
                             "-nolisten", "tcp"], pass_fds=(write_fd,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    env["DISPLAY"] = ":" + number.decode().strip()
    return xvfb


class Session:
    """A work folder, the environment both programs run in, and a private X server (or the one
    named by `display`, see start_x_server)."""

    def __init__(self, prefix, display=None):
        self.work = tempfile.mkdtemp(prefix=prefix)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        # Both programs keep their console quiet by default; the benchmarks read their progress
        # lines, so both are asked for their debug lines (Zelkora's through Qt's logging rules,
        # as a developer turns them on, without a setting that a run would store).
        env["ZELKORA_LOG_STDERR"] = "1"
        env["QT_LOGGING_RULES"] = "zelkora.general.debug=true"
        env["COPYQ_LOG_LEVEL"] = "DEBUG"
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        env["XDG_RUNTIME_DIR"] = runtime
        self.env = env
        self.xvfb = start_x_server(env, display)
        # A desktop session's keyring, unlocked at login (with a password of its own, in the
        # work folder): Zelkora keeps the key of its concealed content there. Without one, each
        # start asks the Secret Service in vain, which starts a prompter on the bus meanwhile.
        self.keyring = None
        if shutil.which("gnome-keyring-daemon"):
            keyring_home = os.path.join(self.work, "keyring")
            os.makedirs(os.path.join(keyring_home, "data"))
            keyring_env = dict(env, HOME=keyring_home,
                               XDG_DATA_HOME=os.path.join(keyring_home, "data"))
            self.keyring = subprocess.Popen(
                ["gnome-keyring-daemon", "--unlock", "--components=secrets", "--foreground"],
                env=keyring_env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            self.keyring.stdin.write(b"side-by-side\n")
            self.keyring.stdin.close()
            for _ in range(100):
                owned = subprocess.run(
                    ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                     "string:org.freedesktop.secrets"], env=env, capture_output=True, text=True)
                if "boolean true" in owned.stdout:
                    break
                time.sleep(0.05)
        # Both programs put an icon in the system tray; Zelkora will not run without one.
        self.tray = None
        if shutil.which("trayer"):
            self.tray = subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right"],
                                         env=env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            time.sleep(0.5)

    def close(self):
        if self.tray:
            self.tray.terminate()
            self.tray.wait()
        if self.keyring:
            self.keyring.terminate()
            self.keyring.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def zelkora_programs(build, *extra):
    """The paths of zelkora and generate-history (and of `extra` programs of build/bench), or
    exits saying what to build."""
    programs = [os.path.join(build, "zelkora"), os.path.join(build, "bench", "generate-history")]
    programs += [os.path.join(build, "bench", name) for name in extra]
    missing = [p for p in programs if not os.access(p, os.X_OK)]
    if missing:
        names = " ".join(["zelkora", "generate-history"] + list(extra))
        sys.exit(f"{missing[0]} is missing: scripts/build {names}")
    return programs


# Zelkora keeps 30 items unless told otherwise: a history of 100,000 would be cut to 30 at the
# first copy, and a burst could not be kept whole.
ZELKORA_MAX_ITEMS = 1_000_000


def make_zelkora_home(generator, env, home, size, sync=False, update_checks=False,
                      max_items=ZELKORA_MAX_ITEMS):
    """A home whose store holds a generated history of `size` items (none for 0), a history limit
    of `max_items` (above it; None keeps the program's default, a new user's), and sync off
    unless `sync` (the first run would otherwise upload the whole history). Automatic update
    checks are off unless `update_checks`: the program installed from its package never checks
    by itself (the package manager updates it), while the build measured here would, a minute
    after its start."""
    if size > 0:
        log(f"generating {size:,} items")
        run([generator, home, str(size)], env, stdout=subprocess.DEVNULL)
    else:
        os.makedirs(home, exist_ok=True)
    # A returning user's start: the first-run welcome was seen.
    settings = {"hasSeenWelcomeScreen": True}
    if max_items is not None:
        settings["maxClipboardItems"] = max_items
    if not sync:
        settings["isCloudKitSyncEnabled"] = False
    if not update_checks:
        settings["automaticUpdateChecks"] = False
    config = os.path.join(home, ".config", "Zelkora")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "defaults.json"), "w") as f:
        json.dump(settings, f)
        f.write("\n")
    return os.path.join(home, "texts.jsonl")


def prime_zelkora_home(zelkora, env, home, idle_timeout=60, open_window=False):
    """Starts Zelkora once in `home` and quits it once it has loaded and gone idle: the home is
    then a returning user's, as CopyQ's is after its import (the first start's one-time work, such
    as settings written for the first time, is done). With `open_window` that start also shows the
    history window once, as a returning user has (what the window keeps between starts, such as
    its drawn symbols, is kept then)."""
    environment = home_env(env, home)
    program = Program([zelkora], environment)
    try:
        if program.wait_line(ZELKORA_LOADED, timeout=300) is None:
            raise RuntimeError("zelkora: no 'loaded' line while priming its home")
        if open_window:
            subprocess.run([zelkora, "--action", "open"], env=environment, check=True,
                           stdout=subprocess.DEVNULL, timeout=60)
            if program.wait_line(ZELKORA_PAINTED, timeout=60) is None:
                raise RuntimeError("zelkora: the history list was never painted while priming")
        wait_idle(program.process.pid, idle_timeout)
    finally:
        program.stop()


class Program:
    """A program started under the session's X server with its standard error read line by line
    on a thread, each line stamped with time.monotonic() as it arrives."""

    def __init__(self, command, env):
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, start_new_session=True)
        self.lines = []  # (time, text)
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.process.stderr:
            line = raw.decode("utf-8", "replace")
            with self.changed:
                self.lines.append((time.monotonic(), line))
                self.changed.notify_all()
        with self.changed:
            self.lines.append((time.monotonic(), None))  # the end of the output
            self.changed.notify_all()

    def wait_line(self, pattern, after=0.0, timeout=120.0, start_index=0):
        """The time of the first line from `start_index` on that matches `pattern` and came at or
        after `after`; None on timeout or when the program ended."""
        deadline = time.monotonic() + timeout
        index = start_index
        with self.changed:
            while True:
                while index < len(self.lines):
                    at, line = self.lines[index]
                    index += 1
                    if line is None:
                        return None
                    if at >= after and pattern.search(line):
                        return at
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.changed.wait(left)

    def line_count(self):
        with self.changed:
            return len(self.lines)

    def stop(self, timeout=30):
        """SIGTERM, then SIGKILL after `timeout`; returns the seconds it took to exit after
        SIGTERM (None when it had to be killed)."""
        if self.process.poll() is not None:
            return 0.0
        sent = time.monotonic()
        took = None
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout)
            took = time.monotonic() - sent
        except subprocess.TimeoutExpired:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
        except ProcessLookupError:
            self.process.wait()
        self.reader.join(5)
        return took


class StoreWatcher:
    """Polls Zelkora's store file read-only for new rows of the history, every millisecond, on a
    thread; each row's text is stamped with the time it was first seen."""

    def __init__(self, path):
        self.path = path
        self.seen = {}  # text -> time first seen
        self.changed = threading.Condition()
        self.stopping = False
        self.last_pk = None
        self.thread = threading.Thread(target=self._poll, daemon=True)
        self.thread.start()

    def _connect(self):
        while not self.stopping:
            try:
                if os.path.exists(self.path):
                    db = sqlite3.connect(f"file:{self.path}?mode=ro", uri=True,
                                         check_same_thread=False)
                    db.execute("SELECT 1 FROM ClipboardItem LIMIT 1").fetchall()
                    return db
            except sqlite3.Error:
                pass
            time.sleep(0.01)
        return None

    def _poll(self):
        db = self._connect()
        if db is None:
            return
        try:
            if self.last_pk is None:
                self.last_pk = db.execute("SELECT coalesce(max(pk), 0) FROM ClipboardItem") \
                                 .fetchone()[0]
            while not self.stopping:
                try:
                    rows = db.execute("SELECT pk, content FROM ClipboardItem WHERE pk > ?",
                                      (self.last_pk,)).fetchall()
                except sqlite3.Error:
                    rows = []
                if rows:
                    now = time.monotonic()
                    with self.changed:
                        for pk, content in rows:
                            self.last_pk = max(self.last_pk, pk)
                            if isinstance(content, str):
                                self.seen.setdefault(content, now)
                        self.changed.notify_all()
                time.sleep(0.001)
        finally:
            db.close()

    def wait_for(self, text, timeout):
        deadline = time.monotonic() + timeout
        with self.changed:
            while text not in self.seen:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.changed.wait(left)
            return self.seen[text]

    def stop(self):
        self.stopping = True
        self.thread.join(5)


def small_png(seed, size=24):
    """A small PNG whose pixels follow `seed` (pictures of different seeds differ)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
    rng = random.Random(seed)
    rows = b"".join(b"\x00" + bytes(rng.randrange(256) for _ in range(size * 3))
                    for _ in range(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class CopyDriver:
    def __init__(self, path, env):
        self.process = subprocess.Popen([path], env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)

    def copy(self, text):
        """Copies `text`; returns the time.monotonic() of the copy."""
        return self._command(f"copy {text}")

    def copy_image(self, path):
        """Copies the PNG file `path` as a picture (image/png); returns the time as copy does."""
        return self._command(f"image {path}")

    def _command(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().split()
        if len(answer) != 2 or answer[0] != "owned":
            raise RuntimeError(f"copy-driver: {answer}")
        return int(answer[1]) / 1e9

    def close(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
        except OSError:
            pass
        self.process.wait(10)
