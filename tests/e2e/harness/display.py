"""A private X server (Xvfb), a window manager on it, and one Xlib connection to it that reads windows,
properties and screen pixels, moves the pointer and presses buttons and keys (XTest, as xdotool does, without a
process for each), and sends the requests a window manager or a pager would send."""

import ctypes
import ctypes.util
import os
import select
import signal
import subprocess
import time

from .checks import Failure, check, wait_until

SCREEN = (1024, 768)


def die_with_parent(signal_number):
    """For each child: a killed test run leaves no Xvfb or game behind."""
    def arrange():
        libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6")
        libc.prctl(1, signal_number)  # PR_SET_PDEATHSIG
    return arrange


def start_xvfb(size, log):
    """An Xvfb with one screen of `size`, writing to `log`; returns the process and its display name."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
        preexec_fn=die_with_parent(signal.SIGTERM))
    os.close(write_end)
    # Read to the end of the line: Xvfb dies if the pipe closes between the number and its newline.
    number = b""
    deadline = time.monotonic() + 30
    try:
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                stop_xvfb(xvfb)
                raise Failure("Xvfb did not report a display number")
            number += chunk
    finally:
        os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def stop_xvfb(xvfb):
    # Killed hard, Xvfb would leave its lock behind for the next one to race for.
    if xvfb.poll() is None:
        xvfb.terminate()
        try:
            xvfb.wait(10)
        except subprocess.TimeoutExpired:
            xvfb.kill()
            xvfb.wait()


class Window:
    def __init__(self, wid, name, w, h, x, y):
        self.id, self.name, self.w, self.h, self.x, self.y = wid, name, w, h, x, y

    def __repr__(self):
        return f"Window({self.id:#x} {self.name!r} {self.w}x{self.h}+{self.x}+{self.y})"


# ---------------------------------------------------------------- Xlib through ctypes

_ulong, _long, _int, _uint, _vp = ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_uint, ctypes.c_void_p
ZPIXMAP, IS_VIEWABLE, ANY_PROPERTY_TYPE, ALL_PLANES = 2, 2, 0, ~0 & 0xFFFFFFFFFFFFFFFF


class _ErrorEvent(ctypes.Structure):
    _fields_ = [("type", _int), ("display", _vp), ("resourceid", _ulong), ("serial", _ulong),
                ("error_code", ctypes.c_ubyte), ("request_code", ctypes.c_ubyte), ("minor_code", ctypes.c_ubyte)]


class _Image(ctypes.Structure):
    _fields_ = [("width", _int), ("height", _int), ("xoffset", _int), ("format", _int), ("data", _vp),
                ("byte_order", _int), ("bitmap_unit", _int), ("bitmap_bit_order", _int), ("bitmap_pad", _int),
                ("depth", _int), ("bytes_per_line", _int), ("bits_per_pixel", _int),
                ("red_mask", _ulong), ("green_mask", _ulong), ("blue_mask", _ulong)]


class _Attributes(ctypes.Structure):
    _fields_ = [("x", _int), ("y", _int), ("width", _int), ("height", _int), ("border_width", _int),
                ("depth", _int), ("visual", _vp), ("root", _ulong), ("c_class", _int), ("bit_gravity", _int),
                ("win_gravity", _int), ("backing_store", _int), ("backing_planes", _ulong),
                ("backing_pixel", _ulong), ("save_under", _int), ("colormap", _ulong), ("map_installed", _int),
                ("map_state", _int), ("all_event_masks", _long), ("your_event_mask", _long),
                ("do_not_propagate_mask", _long), ("override_redirect", _int), ("screen", _vp)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", _int), ("serial", _ulong), ("send_event", _int), ("display", _vp), ("window", _ulong),
                ("message_type", _ulong), ("format", _int), ("data", _long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", _long * 24)]


class _ScreenSaverInfo(ctypes.Structure):
    _fields_ = [("window", _ulong), ("state", _int), ("kind", _int), ("til_or_since", _ulong), ("idle", _ulong),
                ("event_mask", _ulong)]


def _library(name, soname, signatures):
    lib = ctypes.CDLL(ctypes.util.find_library(name) or soname)
    for function, (restype, argtypes) in signatures.items():
        getattr(lib, function).restype = restype
        getattr(lib, function).argtypes = argtypes
    return lib


_ERROR_HANDLER = ctypes.CFUNCTYPE(_int, _vp, ctypes.POINTER(_ErrorEvent))
_IO_ERROR_HANDLER = ctypes.CFUNCTYPE(_int, _vp)
_x11 = _library("X11", "libX11.so.6", {
    "XOpenDisplay": (_vp, [ctypes.c_char_p]),
    "XCloseDisplay": (_int, [_vp]),
    "XSync": (_int, [_vp, _int]),
    "XFlush": (_int, [_vp]),
    "XFree": (_int, [_vp]),
    "XSetErrorHandler": (_vp, [_ERROR_HANDLER]),
    "XSetIOErrorHandler": (_vp, [_IO_ERROR_HANDLER]),
    "XDefaultRootWindow": (_ulong, [_vp]),
    "XInternAtom": (_ulong, [_vp, ctypes.c_char_p, _int]),
    "XGetAtomName": (_vp, [_vp, _ulong]),
    "XQueryTree": (_int, [_vp, _ulong, ctypes.POINTER(_ulong), ctypes.POINTER(_ulong),
                          ctypes.POINTER(ctypes.POINTER(_ulong)), ctypes.POINTER(_uint)]),
    "XGetWindowAttributes": (_int, [_vp, _ulong, ctypes.POINTER(_Attributes)]),
    "XGetInputFocus": (_int, [_vp, ctypes.POINTER(_ulong), ctypes.POINTER(_int)]),
    "XTranslateCoordinates": (_int, [_vp, _ulong, _ulong, _int, _int, ctypes.POINTER(_int), ctypes.POINTER(_int),
                                     ctypes.POINTER(_ulong)]),
    "XGetWindowProperty": (_int, [_vp, _ulong, _ulong, _long, _long, _int, _ulong, ctypes.POINTER(_ulong),
                                  ctypes.POINTER(_int), ctypes.POINTER(_ulong), ctypes.POINTER(_ulong),
                                  ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]),
    "XGetImage": (ctypes.POINTER(_Image), [_vp, _ulong, _int, _int, _uint, _uint, _ulong, _int]),
    "XDestroyImage": (_int, [ctypes.POINTER(_Image)]),
    "XSendEvent": (_int, [_vp, _ulong, _int, _long, ctypes.POINTER(_Event)]),
    "XSetScreenSaver": (_int, [_vp, _int, _int, _int, _int]),
    "XStringToKeysym": (_ulong, [ctypes.c_char_p]),
    "XKeysymToKeycode": (ctypes.c_ubyte, [_vp, _ulong]),
})
_xtst = _library("Xtst", "libXtst.so.6", {
    "XTestFakeMotionEvent": (_int, [_vp, _int, _int, _int, _ulong]),
    "XTestFakeButtonEvent": (_int, [_vp, _uint, _int, _ulong]),
    "XTestFakeKeyEvent": (_int, [_vp, _uint, _int, _ulong]),
})
_errors = []


@_ERROR_HANDLER
def _on_error(display, event):
    # A window that went away between two requests is no reason to end the tests.
    _errors.append(event.contents.error_code)
    return 0


@_IO_ERROR_HANDLER
def _on_io_error(display):
    print("the connection to the X server broke (Xvfb died?)", flush=True)
    return 0  # Xlib ends the process after this


_x11.XSetErrorHandler(_on_error)
_x11.XSetIOErrorHandler(_on_io_error)


class Display:
    """One Xlib connection to a display, held for the whole session."""

    def __init__(self, name):
        self.name = name
        # A first connection to a new Xvfb is sometimes refused on a loaded machine.
        self.dpy = wait_until(lambda: _x11.XOpenDisplay(name.encode()), 5, f"a connection to display {name}", 0.5)
        self.root = _x11.XDefaultRootWindow(self.dpy)
        self._atoms = {}

    def close(self):
        if self.dpy:
            _x11.XCloseDisplay(self.dpy)
            self.dpy = None

    def _checked(self, call, *args):
        """The result of a request, or None when the server answered it with an error."""
        del _errors[:]
        result = call(self.dpy, *args)
        _x11.XSync(self.dpy, 0)
        return None if _errors else result

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = _x11.XInternAtom(self.dpy, name.encode(), 0)
        return self._atoms[name]

    def atom_name(self, atom):
        pointer = _x11.XGetAtomName(self.dpy, atom)
        if not pointer:
            return str(atom)
        try:
            return ctypes.string_at(pointer).decode()
        finally:
            _x11.XFree(pointer)

    # -- windows

    def children(self, window):
        root, parent, children, count = _ulong(), _ulong(), ctypes.POINTER(_ulong)(), _uint()
        if not self._checked(_x11.XQueryTree, window, ctypes.byref(root), ctypes.byref(parent),
                             ctypes.byref(children), ctypes.byref(count)):
            return []
        try:
            return [children[i] for i in range(count.value)]
        finally:
            if children:
                _x11.XFree(children)

    def window(self, wid):
        """The window as the screen shows it (place on the screen, size, name), or None when it is not viewable or
        has no name."""
        attributes = _Attributes()
        if not self._checked(_x11.XGetWindowAttributes, wid, ctypes.byref(attributes)):
            return None
        if attributes.map_state != IS_VIEWABLE:
            return None
        names = self.prop("_NET_WM_NAME", wid) or self.prop("WM_NAME", wid)
        if not names:
            return None
        x, y, child = _int(), _int(), _ulong()
        if not self._checked(_x11.XTranslateCoordinates, wid, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                             ctypes.byref(child)):
            return None
        return Window(wid, names[0], attributes.width, attributes.height, x.value, y.value)

    def windows(self):
        """The viewable windows with a name, bottom to top, also those inside a window manager's frames."""
        found = []

        def visit(parent):
            for wid in self.children(parent):
                w = self.window(wid)
                if w is not None:
                    found.append(w)
                visit(wid)
        visit(self.root)
        return found

    def input_focus(self):
        """The window that has the keyboard's input."""
        focus, revert = _ulong(), _int()
        _x11.XGetInputFocus(self.dpy, ctypes.byref(focus), ctypes.byref(revert))
        return focus.value

    def prop(self, name, window=None):
        """A property of a window (of the root window when none is given) as a list: atoms by name, texts, or
        numbers; None when it is not set."""
        actual_type, actual_format, count, after = _ulong(), _int(), _ulong(), _ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        status = self._checked(_x11.XGetWindowProperty, window or self.root, self.atom(name), 0, 1 << 22, 0,
                               ANY_PROPERTY_TYPE, ctypes.byref(actual_type), ctypes.byref(actual_format),
                               ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if status is None or status != 0 or actual_type.value == 0:
            if data:
                _x11.XFree(data)
            return None
        try:
            kind, n = self.atom_name(actual_type.value), count.value
            if actual_format.value == 8:
                text = ctypes.string_at(data, n).decode("utf-8", "replace")
                return text.split("\0")[:-1] if text.endswith("\0") else text.split("\0")
            if actual_format.value == 16:
                return list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ushort))[:n])
            values = list(ctypes.cast(data, ctypes.POINTER(_ulong))[:n])  # format 32 comes as C longs
            return [self.atom_name(v) for v in values] if kind == "ATOM" else values
        finally:
            _x11.XFree(data)

    # -- pixels

    def pixels(self, rect):
        """The RGB bytes of a rectangle of the screen, row by row."""
        x, y, w, h = rect
        image = self._checked(_x11.XGetImage, self.root, x, y, w, h, ALL_PLANES, ZPIXMAP)
        check(image, f"cannot read the {w}x{h} rectangle at {x},{y} of the screen")
        try:
            i = image.contents
            check(i.bits_per_pixel == 32 and i.byte_order == 0 and i.red_mask == 0xFF0000 and i.blue_mask == 0xFF,
                  f"the screen's pixels are not 32-bit BGRX ({i.bits_per_pixel} bits, masks {i.red_mask:#x})")
            raw = ctypes.string_at(i.data, i.bytes_per_line * h)
            if i.bytes_per_line != 4 * w:
                raw = b"".join(raw[row * i.bytes_per_line:row * i.bytes_per_line + 4 * w] for row in range(h))
        finally:
            _x11.XDestroyImage(image)
        rgb = bytearray(3 * w * h)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return bytes(rgb)

    # -- input: each call returns once the server has taken it

    def move_pointer(self, x, y):
        _xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        _x11.XSync(self.dpy, 0)

    def button(self, number, down):
        _xtst.XTestFakeButtonEvent(self.dpy, number, 1 if down else 0, 0)
        _x11.XSync(self.dpy, 0)

    def key(self, name):
        """Presses and releases the key of a keysym name ("Return", "Escape", "F11")."""
        code = _x11.XKeysymToKeycode(self.dpy, _x11.XStringToKeysym(name.encode()))
        check(code, f"no key for {name!r}")
        for down in (1, 0):
            _xtst.XTestFakeKeyEvent(self.dpy, code, down, 0)
        _x11.XSync(self.dpy, 0)

    # -- requests

    def send_client_message(self, window_id, message_type, data, to_root=False):
        """A client message about a window: to the window itself, or to the root window, where the window manager
        hears it (EWMH requests). Names in `data` stand for their atoms."""
        event = _Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window_id
        event.xclient.message_type = self.atom(message_type)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = self.atom(value) if isinstance(value, str) else value
        if to_root:
            substructure = (1 << 19) | (1 << 20)  # SubstructureNotifyMask | SubstructureRedirectMask
            _x11.XSendEvent(self.dpy, self.root, 0, substructure, ctypes.byref(event))
        else:
            _x11.XSendEvent(self.dpy, window_id, 0, 0, ctypes.byref(event))
        _x11.XFlush(self.dpy)

    def send_close_request(self, window_id):
        """WM_DELETE_WINDOW, as a window manager sends it when the close box is pressed."""
        self.send_client_message(window_id, "WM_PROTOCOLS", ["WM_DELETE_WINDOW"])

    def set_screensaver_timeout(self, seconds):
        """The X server's own screensaver: blanks after `seconds` without input (0 turns it off)."""
        _x11.XSetScreenSaver(self.dpy, seconds, 0, 1, 0)  # prefer blanking, allow exposures
        _x11.XFlush(self.dpy)

    def screensaver_on(self):
        """Whether the X server's screensaver is active now (MIT-SCREEN-SAVER)."""
        xss = _library("Xss", "libXss.so.1", {
            "XScreenSaverQueryInfo": (_int, [_vp, _ulong, ctypes.POINTER(_ScreenSaverInfo)])})
        info = _ScreenSaverInfo()
        check(xss.XScreenSaverQueryInfo(self.dpy, self.root, ctypes.byref(info)),
              "the X server has no screensaver extension")
        return info.state == 1  # ScreenSaverOn


# What a window manager finds in its home, so that it shows nothing of its own but the frames: left to itself,
# fluxbox keeps a toolbar at the bottom and has a picture put behind the windows by a tool that, where no picture
# viewer is installed, says so in a window of its own.
QUIET_HOMES = {
    "fluxbox": {
        ".fluxbox/init": "session.screen0.toolbar.visible: false\nsession.styleOverlay: {home}/.fluxbox/overlay\n",
        ".fluxbox/overlay": "background: none\n",
    },
}


def start_window_manager(command, display, env, home, log, attempts=3):
    """A real window manager on the display, with a home of its own; returned once it has announced itself on the
    root window. One that gives up at once, as a client's first connection to a new Xvfb sometimes does on a loaded
    machine, is started again."""
    for name, text in QUIET_HOMES.get(command, {}).items():
        path = os.path.join(home, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text.format(home=home))
    for attempt in range(1, attempts + 1):
        wm = subprocess.Popen([command], env=dict(env, HOME=home), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                              preexec_fn=die_with_parent(signal.SIGKILL))

        def announced():
            return wm.poll() is not None or display.prop("_NET_SUPPORTING_WM_CHECK") is not None
        try:
            wait_until(announced, 30, f"{command} to take over the display")
        except BaseException:
            wm.kill()
            wm.wait()
            raise
        if wm.poll() is None:
            return wm
        log.write(f"[{command} exited with code {wm.returncode}]\n".encode())
        log.flush()
    raise Failure(f"{command} exited with code {wm.returncode}, {attempts} times")
