"""Drives the real game binary under a private Xvfb for the end-to-end tests.

Everything is found on screenshots: ticks may be dropped on a loaded machine,
so nothing is inferred from elapsed time.
"""

import argparse
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

CLIENT_W, CLIENT_H = 400, 430
SCREEN = (1024, 768)
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SKY = (90, 160, 232)
LOAF_COLOURS = {(107, 52, 16), (176, 98, 28), (216, 138, 44), (242, 184, 80), (251, 224, 160)}
PLATE = (18, 26, 44)
PLATE_LIT = (106, 12, 24)
FLY_RECT = (142, 293, 116, 27)
STORY_RECT = (142, 332, 116, 27)
LEFT_TEXT = (18, 398, 190, 17)     # speed during a run, best distance on the title
RIGHT_TEXT = (218, 398, 180, 17)   # best speed on the title
CLICK_SIGN = (175, 401, 52, 12)
STORY_BAND = (0, 308, 400, 32)
RESULT_TEXT = (18, 28, 200, 17)


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---------------------------------------------------------------- pictures

class Shot:
    """An RGB picture of the client area (or of any rectangle of the screen)."""

    def __init__(self, width, height, data):
        self.w, self.h, self.data = width, height, data

    def px(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.data[i:i + 3])

    def pixels(self, rect):
        x0, y0, w, h = rect
        for y in range(max(y0, 0), min(y0 + h, self.h)):
            row = self.data[(y * self.w) * 3:(y * self.w + self.w) * 3]
            for x in range(max(x0, 0), min(x0 + w, self.w)):
                yield x, y, (row[3 * x], row[3 * x + 1], row[3 * x + 2])

    def count(self, rect, predicate):
        return sum(1 for _, _, p in self.pixels(rect) if predicate(p))

    def share(self, rect, predicate):
        return self.count(rect, predicate) / max(1, rect[2] * rect[3])

    def crop(self, rect):
        x0, y0, w, h = rect
        return b"".join(self.data[((y * self.w) + x0) * 3:((y * self.w) + x0 + w) * 3] for y in range(y0, y0 + h))

    def save(self, path):
        subprocess.run([CONVERT, "-size", f"{self.w}x{self.h}", "-depth", "8", "rgb:-", "png:" + path],
                       input=self.data, check=True)


def near(colour, tolerance=12):
    return lambda p: all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def is_white(p):
    return min(p) >= 200


def is_dark(p):
    return max(p) <= 90


def ink_segments(shot, rect, ink):
    """Splits a line of text into glyphs at empty columns: [(x, columns)], each column a row bitmask."""
    x0, y0, w, h = rect
    columns = []
    for x in range(x0, x0 + w):
        mask = 0
        for y in range(y0, y0 + h):
            if ink(shot.px(x, y)):
                mask |= 1 << (y - y0)
        columns.append(mask)
    segments, start = [], None
    for i, mask in enumerate(columns + [0]):
        if mask and start is None:
            start = i
        elif not mask and start is not None:
            segments.append((x0 + start, tuple(columns[start:i])))
            start = None
    return segments


def normalised(columns):
    """A glyph without its position: shifted to its top row."""
    low = min((m & -m).bit_length() - 1 for m in columns if m)
    return tuple(m >> low for m in columns)


def is_colon(columns):
    """A narrow glyph made of two blobs one above the other: the full-width colon."""
    if len(columns) > 4:
        return False
    rows = 0
    for m in columns:
        rows |= m
    bits = [(rows >> i) & 1 for i in range(rows.bit_length())]
    groups = sum(1 for i, b in enumerate(bits) if b and (i == 0 or not bits[i - 1]))
    return groups == 2


class DigitReader:
    """Reads the number in a game text, with glyphs learnt from the game's own rendering."""

    def __init__(self):
        self.glyphs = {}

    def learn(self, shot, rect, ink, digits):
        """Learns from a text "<words>：<digits><words>"."""
        segments = [c for _, c in ink_segments(shot, rect, ink)]
        colon = next((i for i, c in enumerate(segments) if is_colon(c)), None)
        check(colon is not None, "cannot learn digits: no colon in the text")
        tail = segments[colon + 1:colon + 1 + len(digits)]
        shapes = {normalised(c) for c in tail}
        check(len(shapes) == len(digits) and all(3 <= len(c) <= 8 for c in tail),
              f"cannot learn digits: the glyphs after the colon are not {len(digits)} distinct digits")
        for digit, columns in zip(digits, tail):
            self.glyphs[normalised(columns)] = digit

    def read(self, shot, rect, ink):
        """The first number in the text, or None when it shows no digits."""
        text = ""
        for _, columns in ink_segments(shot, rect, ink):
            digit = self.glyphs.get(normalised(columns))
            if digit is not None:
                text += digit
            elif text:
                break
        return int(text) if text else None


# ---------------------------------------------------------------- X helpers

WINDOW_LINE = re.compile(r'^\s+(0x[0-9a-f]+) "(.*)":.*\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$')


class Window:
    def __init__(self, wid, name, w, h, x, y):
        self.id, self.name, self.w, self.h, self.x, self.y = wid, name, w, h, x, y

    def __repr__(self):
        return f"Window({self.id} {self.name!r} {self.w}x{self.h}+{self.x}+{self.y})"


def _xlib():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSetScreenSaver.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def _with_display(display, action):
    """Runs action(x11, dpy) on a connection of its own to the display."""
    x11 = _xlib()
    dpy = x11.XOpenDisplay(display.encode())
    check(dpy, f"cannot open display {display}")
    try:
        return action(x11, dpy)
    finally:
        x11.XCloseDisplay(dpy)


def send_client_message(display, window_id, message_type, data, to_root=False):
    """Sends a client message about a window: to the window itself, or to the root window, where the window
    manager hears it (EWMH requests). Names in `data` stand for their atoms."""
    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    def send(x11, dpy):
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window_id
        event.xclient.message_type = x11.XInternAtom(dpy, message_type.encode(), 0)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = x11.XInternAtom(dpy, value.encode(), 0) if isinstance(value, str) else value
        if to_root:
            substructure = (1 << 19) | (1 << 20)  # SubstructureNotifyMask | SubstructureRedirectMask
            x11.XSendEvent(dpy, x11.XDefaultRootWindow(dpy), 0, substructure, ctypes.byref(event))
        else:
            x11.XSendEvent(dpy, window_id, 0, 0, ctypes.byref(event))
        x11.XFlush(dpy)
    _with_display(display, send)


def send_close_request(display, window_id):
    """Sends WM_DELETE_WINDOW as a window manager would when the close box is pressed."""
    send_client_message(display, window_id, "WM_PROTOCOLS", ["WM_DELETE_WINDOW"])


def set_screensaver_timeout(display, seconds):
    """The X server's own screensaver: blanks after `seconds` without input (0 turns it off)."""
    def set_timeout(x11, dpy):
        x11.XSetScreenSaver(dpy, seconds, 0, 1, 0)  # prefer blanking, allow exposures
        x11.XFlush(dpy)
    _with_display(display, set_timeout)


def screensaver_on(display):
    """Whether the X server's screensaver is active now (MIT-SCREEN-SAVER)."""
    class Info(ctypes.Structure):
        _fields_ = [("window", ctypes.c_ulong), ("state", ctypes.c_int), ("kind", ctypes.c_int),
                    ("til_or_since", ctypes.c_ulong), ("idle", ctypes.c_ulong), ("event_mask", ctypes.c_ulong)]

    xss = ctypes.CDLL(ctypes.util.find_library("Xss") or "libXss.so.1")
    xss.XScreenSaverQueryInfo.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Info)]

    def query(x11, dpy):
        info = Info()
        check(xss.XScreenSaverQueryInfo(dpy, x11.XDefaultRootWindow(dpy), ctypes.byref(info)),
              "the X server has no screensaver extension")
        return info.state == 1  # ScreenSaverOn
    return _with_display(display, query)


# ---------------------------------------------------------------- the game

def _die_with_parent(signal_number):
    """For each child: a killed test run leaves no Xvfb or game behind."""
    def arrange():
        libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6")
        libc.prctl(1, signal_number)  # PR_SET_PDEATHSIG
    return arrange


class Game:
    """One game process on its own Xvfb, in a fresh directory holding files/.

    binary, cwd and env (None removes a variable) start another build of the
    game, such as an installed one, elsewhere; screen sets the Xvfb screen's size; wm names a window manager to
    run on the display."""

    def __init__(self, ctx, omit=(), record=None, binary=None, cwd=None, env=None, screen=SCREEN, overrides=None,
                 wm=None):
        self.ctx = ctx
        self.omit, self.record, self.overrides, self.wm_name = omit, record, overrides or {}, wm
        self.binary, self.cwd, self.env_changes = binary or ctx.binary, cwd, env or {}
        self.screen_size = screen
        self.xvfb = self.proc = self.wm = None
        self.window = None
        self.seen_window = False
        self.last_shot = None

    # -- life cycle

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None:
            self.ctx.keep_evidence(self)
        self._stop()
        return False

    def _start(self):
        self.dir = tempfile.mkdtemp(prefix="zavolant-e2e-game-")
        files = os.path.join(self.dir, "files")
        os.mkdir(files)
        for name in sorted(os.listdir(self.ctx.files)):
            if name.endswith(".wav") and name not in self.omit:
                shutil.copy(os.path.join(self.ctx.files, name), files)
        if self.record is not None:
            with open(os.path.join(files, "record"), "wb") as f:
                f.write(self.record)
        for name, content in self.overrides.items():
            with open(os.path.join(files, name), "wb") as f:
                f.write(content)

        self._start_xvfb()
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
        for name in ("WAYLAND_DISPLAY", "ZAVOLANT_SCALE", "GDK_SCALE"):
            self.env.pop(name, None)
        for name, value in self.env_changes.items():
            if value is None:
                self.env.pop(name, None)
            else:
                self.env[name] = value
        if self.wm_name:
            self._start_window_manager()
        self.stderr_path = os.path.join(self.dir, "stderr.txt")
        self.launches = 0
        self._launch()

    def _launch(self):
        if getattr(self, "stderr_file", None):
            self.stderr_file.close()
        self.stderr_file = open(self.stderr_path, "wb")
        self.launches += 1
        self.proc = subprocess.Popen([self.binary], cwd=self.cwd or self.dir, env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=self.stderr_file,
                                     preexec_fn=_die_with_parent(signal.SIGKILL))

    def _relaunch_if_display_refused(self):
        """Another Xvfb starting at the same moment can make the game's first connection fail."""
        if (self.proc.poll() is not None and not self.seen_window and self.launches < 3
                and "x11 not available" in self.stderr()):
            self._launch()

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        self.xvfb_log = open(os.path.join(self.dir, "xvfb.log"), "wb")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.screen_size[0]}x{self.screen_size[1]}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=self.xvfb_log, stderr=self.xvfb_log,
            preexec_fn=_die_with_parent(signal.SIGTERM))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                raise Failure("Xvfb did not report a display number")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def _start_window_manager(self):
        """A real window manager on the private display, with a home of its own; ready once it has announced
        itself on the root window."""
        self.wm_log = open(os.path.join(self.dir, "wm.log"), "wb")
        self.wm = subprocess.Popen([self.wm_name], env=dict(self.env, HOME=self.dir), stdin=subprocess.DEVNULL,
                                   stdout=self.wm_log, stderr=self.wm_log, preexec_fn=_die_with_parent(signal.SIGKILL))

        def announced():
            check(self.wm.poll() is None, f"{self.wm_name} exited with code {self.wm.returncode}")
            return "window id" in self.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", output=True)
        wait_until(announced, 30, f"{self.wm_name} to take over the display")

    def _stop_xvfb(self):
        # Killed hard, Xvfb would leave its lock behind for the next one to race for.
        if self.xvfb is not None and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()

    def _stop(self):
        for process in (self.proc, self.wm):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        self._stop_xvfb()
        for name in ("stderr_file", "xvfb_log", "wm_log"):
            if getattr(self, name, None):
                getattr(self, name).close()
        if getattr(self, "dir", None):
            shutil.rmtree(self.dir, ignore_errors=True)

    def stderr(self):
        self.stderr_file.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def record_file(self):
        path = os.path.join(self.dir, "files", "record")
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def wait_exit(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game was still running {timeout} s after being asked to close")

    # -- windows

    def tool(self, *args, output=False):
        result = subprocess.run(list(args), env=self.env, capture_output=True, timeout=30)
        if result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode("utf-8", "replace") if output else None

    def windows(self):
        """Mapped windows with a name: the program's own, also inside a window manager's frames."""
        found = []
        try:
            tree = self.tool("xwininfo", "-root", "-tree", output=True)
        except Failure:
            time.sleep(0.1)  # a window went away while the tree was read
            tree = self.tool("xwininfo", "-root", "-tree", output=True)
        for line in tree.splitlines():
            m = WINDOW_LINE.match(line)
            if not m:
                continue
            wid = int(m.group(1), 16)
            try:
                state = self.tool("xwininfo", "-id", hex(wid), output=True)
            except Failure:
                continue  # gone since the tree was read
            if "IsViewable" in state:
                self.seen_window = True
                found.append(Window(wid, m.group(2), int(m.group(3)), int(m.group(4)),
                                    int(m.group(5)), int(m.group(6))))
        return found

    def wait_main_window(self, timeout=30, size=(CLIENT_W, CLIENT_H)):
        def find():
            self.check_alive()
            for w in self.windows():
                if w.name == "Zavolant" and (w.w, w.h) == size:
                    return w
            return None
        self.window = self.wait_settled(find, timeout, f"the {size[0]}x{size[1]} window captioned Zavolant")
        return self.window

    def wait_settled(self, find, timeout, what):
        """A window that find() returns, once it stays where it is: under a window manager, once it is framed."""
        seen = [None]

        def settled():
            w = find()
            if w is None or (self.wm is not None and self.prop("_NET_FRAME_EXTENTS", w.id) is None):
                return None
            same = seen[0] is not None and (w.id, w.x, w.y, w.w, w.h) == seen[0]
            seen[0] = (w.id, w.x, w.y, w.w, w.h)
            return w if same else None
        return wait_until(settled, timeout, what)

    def prop(self, name, window_id=None):
        """A property of a window (of the root window when none is given) as xprop prints its value, or None when
        it is not set."""
        where = ["-id", hex(window_id)] if window_id is not None else ["-root"]
        text = self.tool("xprop", "-len", "4096", *where, name, output=True).strip()
        if "not found" in text or "no such atom" in text:
            return None
        separator = "=" if "=" in text.splitlines()[0] else ":"
        return text.split(separator, 1)[1].strip()

    def atoms(self, name, window_id=None):
        value = self.prop(name, window_id)
        return set(value.split(", ")) if value else set()

    def frame(self, window):
        """The rectangle (x, y, w, h) of the frame around a window, from the extents its window manager set."""
        extents = self.prop("_NET_FRAME_EXTENTS", window.id)
        check(extents is not None, f"{window} has no _NET_FRAME_EXTENTS")
        left, right, top, bottom = (int(v) for v in extents.split(", "))
        return window.x - left, window.y - top, window.w + left + right, window.h + top + bottom

    def window_by_id(self, window_id):
        return next((w for w in self.windows() if w.id == window_id), None)

    def ask_window_manager(self, window, message, *data):
        """An EWMH request about a window, sent to the root window as a pager or taskbar would send it."""
        send_client_message(self.display, window.id, message, list(data), to_root=True)

    def check_alive(self):
        self._relaunch_if_display_refused()
        if self.proc.poll() is not None:
            xvfb = "running" if self.xvfb.poll() is None else f"exited with code {self.xvfb.returncode}"
            raise Failure(f"the game exited with code {self.proc.returncode} (Xvfb {xvfb}); "
                          f"stderr: {self.stderr()!r}")

    # -- pictures

    def shot(self, rect=None):
        """The client area (or a rectangle of the screen) as it is shown now."""
        x, y, w, h = rect or (self.window.x, self.window.y, CLIENT_W, CLIENT_H)
        data = subprocess.run(["import", "-display", self.display, "-window", "root", "-crop", f"{w}x{h}+{x}+{y}",
                               "+repage", "-depth", "8", "rgb:-"], capture_output=True, timeout=30).stdout
        check(len(data) == w * h * 3, f"screenshot of {w}x{h} returned {len(data)} bytes")
        self.last_shot = Shot(w, h, data)
        return self.last_shot

    def screen(self):
        return self.shot((0, 0) + tuple(self.screen_size))

    def wait_shot(self, predicate, timeout, what):
        """The first screenshot of the client area for which predicate holds."""
        def attempt():
            self.check_alive()
            s = self.shot()
            return s if predicate(s) else None
        return wait_until(attempt, timeout, what)

    # -- input, in client coordinates

    def _abs(self, x, y, window=None):
        w = window or self.window
        return str(w.x + int(round(x))), str(w.y + int(round(y)))

    def move(self, x, y, window=None):
        self.tool("xdotool", "mousemove", "--sync", *self._abs(x, y, window))

    def click(self, x, y, button=1, window=None):
        self.tool("xdotool", "mousemove", "--sync", *self._abs(x, y, window), "click", str(button))

    def press(self, x, y, button=1, window=None):
        self.tool("xdotool", "mousemove", "--sync", *self._abs(x, y, window), "mousedown", str(button))

    def release(self, x, y, button=1, window=None):
        self.tool("xdotool", "mousemove", "--sync", *self._abs(x, y, window), "mouseup", str(button))

    def key(self, name):
        self.tool("xdotool", "key", name)


def wait_until(attempt, timeout, what, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = attempt()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------- shared screen checks

_pictures = {}


def picture(name):
    """A picture of assets/ as decoded by ImageMagick."""
    if name not in _pictures:
        path = os.path.join(ROOT, "assets", name)
        size = subprocess.run([CONVERT, path, "-format", "%w %h", "info:"], capture_output=True, check=True)
        w, h = map(int, size.stdout.split())
        data = subprocess.run([CONVERT, path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        _pictures[name] = Shot(w, h, data)
    return _pictures[name]


def resembles(s, name, rect):
    """Whether the rectangle shows the same part of a full-window picture."""
    a, b = s.crop(rect), picture(name).crop(rect)
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a) < 4


def plates_shown(s, lit=(False, False)):
    """Both command plates at their places, each dark navy or, when lit, dark red."""
    for rect, is_lit in zip((FLY_RECT, STORY_RECT), lit):
        if s.share(rect, near(PLATE_LIT if is_lit else PLATE, 6)) < 0.6:
            return False
    return True


def title_shown(s):
    return plates_shown(s) and resembles(s, "TITLE.jpg", (0, 0, 400, 280))


def sky_shown(s):
    """A run: day sky between the black bands."""
    return (s.share((0, 44, 400, 342), near(SKY, 10)) > 0.3 and s.share((0, 0, 400, 20), is_dark) > 0.95
            and s.share((0, 386, 400, 44), is_dark) > 0.8)


def click_sign_shown(s):
    """The CLICK picture itself: its white letters, with the black band showing around them."""
    sign = picture("CLICK.bmp")
    letters = around = 0
    for y in range(sign.h):
        for x in range(sign.w):
            p = s.px(CLICK_SIGN[0] + x, CLICK_SIGN[1] + y)
            if sign.px(x, y) == (255, 255, 255):
                letters += not is_white(p)
            else:
                around += not is_dark(p)
    return letters == 0 and around <= sign.w * sign.h // 20


def colour_box(s, colour, rect=(0, 44, 400, 342), least=100):
    """Bounding box (x0, y0, x1, y1) of the pixels of one colour, or None when there are few."""
    xs, ys = [], []
    for x, y, p in s.pixels(rect):
        if p == colour:
            xs.append(x)
            ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if len(xs) >= least else None


def gauge_edge(s):
    """How far the time gauge reaches from the left; 0 when it is used up."""
    lit = [x for x in range(400) if not is_dark(s.px(x, 31))]
    return max(lit) + 1 if lit else 0


def loaf_pixels(s):
    return s.count((0, 44, 400, 342), lambda p: p in LOAF_COLOURS)


def wait_error_box(g):
    """Waits for the error box and checks how it looks: a stop icon, text, an OK button with its caption."""
    def find():
        g.check_alive()
        # A window manager's own windows are 1 x 1.
        return next((w for w in g.windows() if (w.w, w.h) != (CLIENT_W, CLIENT_H) and w.w > 1), None)
    box = g.wait_settled(find, 30, "the error box window")
    check(box.name == "Zavolant", f"the error box is captioned {box.name!r}")

    def painted():
        s = g.shot((box.x, box.y, box.w, box.h))
        return s if colour_box(s, (214, 38, 38), (0, 0, 60, box.h), least=200) else None
    s = wait_until(painted, 10, "the error box showing a red stop icon at its left")
    check(s.count((60, 0, box.w - 60, box.h - 40), is_dark) > 100, "the box shows no message text")
    ok = ok_button(box)
    check(s.count((ok[0] + 4, ok[1] + 4, ok[2] - 8, ok[3] - 8), is_dark) > 10, "the OK button has no caption")
    return box


def ok_button(box):
    """The OK button's rectangle in the box."""
    return box.w - 16 - 75, box.h - 12 - 23, 75, 23


def close_window(g):
    """Closes the game window as a window manager would and expects a clean exit."""
    send_close_request(g.display, g.window.id)
    code = g.wait_exit(15)
    check(code == 0, f"closing the window ended the game with code {code}; stderr: {g.stderr()!r}")


def start_run(g):
    g.wait_main_window()
    g.wait_shot(title_shown, 30, "the title screen")
    g.click(FLY_RECT[0] + 58, FLY_RECT[1] + 13)
    return g.wait_shot(sky_shown, 30, "the day sky of a run after clicking FLY")


def catch_loaf(g, reader, button=1, timeout=15):
    """Presses loaves, aiming where they will have drifted, until the speed shown changes; returns it."""
    before = reader.read(g.shot(), LEFT_TEXT, is_white)
    deadline = time.monotonic() + timeout
    previous = None
    while time.monotonic() < deadline:
        g.check_alive()
        started = time.monotonic()
        s = g.shot()
        taken = (started + time.monotonic()) / 2
        spots = loaves(s)
        target = None
        if previous is not None:
            for left, top in spots:
                moved = [left - x for x, y in previous[1] if y == top and 0 < left - x < 150]
                if moved and left < 220:
                    target = left, top, moved[0] / (taken - previous[0])
                    break
        previous = (taken, spots)
        if target is None:
            continue
        left, top, pace = target
        g.click(left + 40 + pace * (time.monotonic() - taken + 0.02), top + 22, button)
        previous = None
        try:
            s = g.wait_shot(lambda s: reader.read(s, LEFT_TEXT, is_white) != before, 2, "the speed to change")
            return reader.read(s, LEFT_TEXT, is_white)
        except Failure:
            pass  # missed: the loaf moved unlike it did before
    raise Failure(f"no loaf was caught within {timeout} s (the speed stayed {before})")


def loaves(s):
    """Top-left corners of the fully visible loaves that nothing covers."""
    loaf = picture("PAN.bmp")
    opaque = [(x, y, p) for x, y, p in loaf.pixels((0, 0, loaf.w, loaf.h)) if p != (255, 255, 255)]
    ax, ay, anchor = opaque[len(opaque) // 2]
    probes = opaque[::max(1, len(opaque) // 24)]
    found = []
    for x, y, p in s.pixels((ax, 44 + ay, 400 - loaf.w, 342 - loaf.h)):
        if p != anchor:
            continue
        left, top = x - ax, y - ay
        if all(s.px(left + px, top + py) == c for px, py, c in probes):
            if sum(s.px(left + px, top + py) == c for px, py, c in opaque) >= 0.97 * len(opaque):
                found.append((left, top))
    return found


# ---------------------------------------------------------------- runner

class Context:
    def __init__(self, args, evidence_dir, name):
        self.binary, self.files, self.package = args.binary, args.files, args.package
        self.evidence_dir, self.name = evidence_dir, name

    def game(self, **options):
        return Game(self, **options)

    def keep_evidence(self, game):
        """Saves what the screen showed when a check failed."""
        prefix = os.path.join(self.evidence_dir, self.name)
        try:
            if game.last_shot is not None:
                game.last_shot.save(prefix + "-last-checked.png")
            if game.xvfb is not None and game.xvfb.poll() is None and game.window is not None:
                game.screen().save(prefix + "-screen.png")
            if getattr(game, "stderr_file", None):
                shutil.copy(game.stderr_path, prefix + "-stderr.txt")
            for log, suffix in (("xvfb_log", "-xvfb.log"), ("wm_log", "-wm.log")):
                if getattr(game, log, None):
                    shutil.copy(getattr(game, log).name, prefix + suffix)
        except Exception as problem:  # the failure itself matters more than its pictures
            print(f"  (could not save all evidence: {problem})")

    def digits(self):
        """A DigitReader taught by a game whose records hold every digit."""
        global _digits
        if _digits is None:
            reader = DigitReader()
            with self.game(record=b"1234567890\r\n0\r\n") as g:
                g.wait_main_window()
                s = g.wait_shot(lambda s: s.count(LEFT_TEXT, is_white) > 100, 30, "the record texts")
                reader.learn(s, LEFT_TEXT, is_white, "1234567890")
            _digits = reader
        return _digits


_digits = None


def main(cases, tools=()):
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "zavolant"))
    parser.add_argument("--files", default=os.path.join(ROOT, "files"))
    parser.add_argument("--package", help="the Debian package, for the tests of the installed game")
    args = parser.parse_args()
    args.binary, args.files = os.path.abspath(args.binary), os.path.abspath(args.files)
    for tool in ("Xvfb", "xdotool", "xwininfo", "xprop", "import", CONVERT) + tuple(tools):
        if not shutil.which(tool):
            print(f"missing tool: {tool}")
            sys.exit(2)

    evidence_dir = tempfile.mkdtemp(prefix="zavolant-e2e-failures-")
    passed = failed = 0
    for case in cases:
        name = case.__name__
        started = time.monotonic()
        try:
            case(Context(args, evidence_dir, name))
        except Exception as problem:
            failed += 1
            detail = str(problem) if isinstance(problem, Failure) else traceback.format_exc()
            print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {detail}", flush=True)
        else:
            passed += 1
            print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
    if failed:
        print(f"screenshots of the failures: {evidence_dir}")
    else:
        shutil.rmtree(evidence_dir, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
