"""One game process on its own Xvfb, in a fresh folder holding files/: its windows, its screenshots and the
mouse and keys that drive it."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from . import display as x
from .checks import Failure, check, wait_until
from .pictures import Shot

CLIENT_W, CLIENT_H = 400, 430
# The period of the game's slowest timer (its clock, 100 ms): a picture that stays the same that long is whole.
SLOWEST_TIMER = 0.1
SETTLE_BOUND = 0.5


class Game:
    """Started as ctx.system starts a program. binary, cwd and env (None removes a variable) start another build of
    the game, such as an installed one, elsewhere; screen sets the Xvfb screen's size; wm names a window manager to
    run on the display; omit leaves sounds out of files/, record and overrides ({name: bytes}) put files in it."""

    def __init__(self, ctx, omit=(), record=None, binary=None, cwd=None, env=None, screen=x.SCREEN, overrides=None,
                 wm=None):
        self.ctx = ctx
        self.omit, self.record, self.overrides, self.wm_name = omit, record, overrides or {}, wm
        self.binary, self.cwd, self.env_changes = binary or ctx.binary, cwd, env or {}
        self.screen_size = screen
        self.xvfb = self.x = self.proc = self.wm = None
        self.window = None
        self.seen_window = False
        self.last_shot = None

    # -- life cycle

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.ctx.keep_evidence(self)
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

        self.xvfb_log = open(os.path.join(self.dir, "xvfb.log"), "wb")
        self.xvfb, self.display = x.start_xvfb(self.screen_size, self.xvfb_log)
        self.x = x.Display(self.display)
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
        for name in ("WAYLAND_DISPLAY", "ZAVOLANT_SCALE", "GDK_SCALE"):
            self.env.pop(name, None)
        # The checks read the Japanese texts whatever this machine's own language; test_language
        # asks for the system's choice.
        self.env["ZAVOLANT_LANGUAGE"] = "ja"
        for name, value in dict(self.ctx.system.env(), **self.env_changes).items():
            if value is None:
                self.env.pop(name, None)
            else:
                self.env[name] = value
        if self.wm_name:
            self.wm_log = open(os.path.join(self.dir, "wm.log"), "wb")
            self.wm = x.start_window_manager(self.wm_name, self.x, self.env, self.dir, self.wm_log)
        self.stderr_path = os.path.join(self.dir, "stderr.txt")
        self.launches = 0
        self._launch()

    def _launch(self):
        if getattr(self, "stderr_file", None):
            self.stderr_file.close()
        self.stderr_file = open(self.stderr_path, "wb")
        self.launches += 1
        self.proc = subprocess.Popen(self.ctx.system.command(self.binary), cwd=self.cwd or self.dir, env=self.env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.stderr_file,
                                     preexec_fn=x.die_with_parent(signal.SIGKILL))

    def _relaunch_if_display_refused(self):
        """Another Xvfb starting at the same moment can make the game's first connection fail."""
        if (self.proc.poll() is not None and not self.seen_window and self.launches < 3
                and "x11 not available" in self.stderr()):
            self._launch()

    def _stop(self):
        for process in (self.proc, self.wm):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        self.ctx.system.game_stopped()
        if self.x is not None:
            self.x.close()
        if self.xvfb is not None:
            x.stop_xvfb(self.xvfb)
        for name in ("stderr_file", "xvfb_log", "wm_log"):
            if getattr(self, name, None):
                getattr(self, name).close()
        if getattr(self, "dir", None):
            shutil.rmtree(self.dir, ignore_errors=True)

    def stderr(self):
        self.stderr_file.flush()
        with open(self.stderr_path, "rb") as f:
            return self.ctx.system.text(f.read())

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

    def check_alive(self):
        self._relaunch_if_display_refused()
        if self.proc.poll() is not None:
            xvfb = "running" if self.xvfb.poll() is None else f"exited with code {self.xvfb.returncode}"
            raise Failure(f"the game exited with code {self.proc.returncode} (Xvfb {xvfb}); "
                          f"stderr: {self.stderr()!r}")

    # -- windows

    def windows(self):
        """Mapped windows with a name: the program's own, also inside a window manager's frames."""
        found = self.x.windows()
        self.seen_window |= bool(found)
        return found

    def wait_main_window(self, timeout=30, size=(CLIENT_W, CLIENT_H)):
        def find():
            self.check_alive()
            return next((w for w in self.windows() if w.name == "Zavolant" and (w.w, w.h) == size), None)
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
        """A property of a window (of the root window when none is given) as a list of atom names, texts or
        numbers, or None when it is not set."""
        return self.x.prop(name, window_id)

    def atoms(self, name, window_id=None):
        return set(self.prop(name, window_id) or ())

    def frame(self, window):
        """The rectangle (x, y, w, h) of the frame around a window, from the extents its window manager set."""
        extents = self.prop("_NET_FRAME_EXTENTS", window.id)
        check(extents is not None, f"{window} has no _NET_FRAME_EXTENTS")
        left, right, top, bottom = extents
        return window.x - left, window.y - top, window.w + left + right, window.h + top + bottom

    def window_by_id(self, window_id):
        return next((w for w in self.windows() if w.id == window_id), None)

    def ask_window_manager(self, window, message, *data):
        """An EWMH request about a window, sent to the root window as a pager or taskbar would send it."""
        self.x.send_client_message(window.id, message, list(data), to_root=True)

    def close_request(self, window=None):
        """WM_DELETE_WINDOW to the game window (or another), as a window manager sends it for the close box."""
        self.x.send_close_request((window or self.window).id)

    # -- pictures

    def shot(self, rect=None):
        """The client area (or a rectangle of the screen) as it is shown now."""
        x0, y0, w, h = rect or (self.window.x, self.window.y, CLIENT_W, CLIENT_H)
        self.last_shot = Shot(w, h, self.x.pixels((x0, y0, w, h)))
        return self.last_shot

    def screen(self):
        return self.shot((0, 0) + tuple(self.screen_size))

    def wait_shot(self, predicate, timeout, what, rect=None):
        """A screenshot of the client area (or a rectangle of the screen) for which predicate holds, taken once the
        picture has settled: the game paints a change piece by piece, on its timers, and a picture taken between two
        pieces shows half of it. The settled picture is returned, so that the checks made on it see the change whole."""
        def attempt():
            self.check_alive()
            if not predicate(self.shot(rect)):
                return None
            s = self.settled_shot(rect)
            return s if predicate(s) else None
        return wait_until(attempt, timeout, what)

    def settled_shot(self, rect=None):
        """The picture once it has stayed the same for the game's slowest timer's period, or, as the running game's
        picture never stays, once SETTLE_BOUND has passed."""
        s = self.last_shot
        now = time.monotonic()
        since, bound = now, now + SETTLE_BOUND
        while now - since < SLOWEST_TIMER and now < bound:
            time.sleep(0.01)
            previous, s = s, self.shot(rect)
            now = time.monotonic()
            if s.data != previous.data:
                since = now
        return s

    # -- input, in client coordinates

    def tool(self, *args):
        """Runs an X tool such as xdotool on the game's display."""
        result = subprocess.run(list(args), env=self.env, capture_output=True, timeout=30)
        if result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")

    def _abs(self, x0, y0, window=None):
        w = window or self.window
        return w.x + int(round(x0)), w.y + int(round(y0))

    def move(self, x0, y0, window=None):
        self.x.move_pointer(*self._abs(x0, y0, window))

    def click(self, x0, y0, button=1, window=None, repeat=1):
        """Clicks `repeat` times at one spot, 20 ms apart."""
        self.move(x0, y0, window)
        for i in range(repeat):
            if i:
                time.sleep(0.02)
            self.x.button(button, True)
            self.x.button(button, False)

    def press(self, x0, y0, button=1, window=None):
        self.move(x0, y0, window)
        self.x.button(button, True)

    def release(self, x0, y0, button=1, window=None):
        self.move(x0, y0, window)
        self.x.button(button, False)

    def key(self, name):
        self.x.key(name)
