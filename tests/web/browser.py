"""Headless Chromium driven through chromedriver's W3C WebDriver interface (urllib and json only), and the
build-web folder served on 127.0.0.1, each on a free port."""

import base64
import collections
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from harness.checks import Failure, check, wait_until  # noqa: E402
from harness.pictures import from_png  # noqa: E402

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass

    def log_request(self, code="-", size="-"):
        self.server.requested.append(self.path.split("?")[0])
    def copyfile(self, source, outputfile):
        """Sends a file's content, counting its bytes for the site."""
        data = source.read()
        self.server.sent[self.path.split("?")[0].lstrip("/")] += len(data)
        outputfile.write(data)


class Site:
    """The folder served over HTTP on 127.0.0.1 from a thread of this process."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        # The paths asked for, in order.
        self.server.requested = []
        # The bytes of content sent, by path.
        self.server.sent = self.sent = collections.Counter()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One chromedriver with one headless Chromium session in a private profile; `phone` is chromedriver's
    mobileEmulation for a phone's screen, touch and user agent; `language` the browser's own (Japanese unless
    a test asks for another: what the checks see never depends on the machine's)."""

    def __init__(self, width=520, height=620, phone=None, extra=(), language="ja"):
        self.profile = tempfile.mkdtemp(prefix="zavolant-chromium-")
        port = free_port()
        self.base = f"http://127.0.0.1:{port}"
        self.driver = subprocess.Popen(["chromedriver", f"--port={port}"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        wait_until(self._ready, 30, "chromedriver to answer")
        args = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
                "--force-device-scale-factor=1", "--no-first-run", "--mute-audio", f"--lang={language}",
                f"--accept-lang={language}", *extra]
        options = {"binary": "/usr/bin/chromium", "args": args}
        if phone:
            options["mobileEmulation"] = phone
        answer = self._call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:loggingPrefs": {"browser": "ALL"}, "goog:chromeOptions": options}}})
        self.session = f"/session/{answer['sessionId']}"

    def _ready(self):
        try:
            return self._call("GET", "/status")["ready"]
        except (OSError, Failure):
            return False

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            raise Failure(f"WebDriver {method} {path}: {error.read()[:500]!r}") from None

    def command(self, method, path, body=None):
        return self._call(method, self.session + path, body)

    def go(self, url):
        self.command("POST", "/url", {"url": url})

    def run(self, script, *args):
        """Runs JavaScript in the page (a function body) and returns its value."""
        return self.command("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        """Runs JavaScript whose last argument is the callback that returns its value."""
        return self.command("POST", "/execute/async", {"script": script, "args": list(args)})

    def before_each_page(self, script):
        """Runs JavaScript in every page loaded from now on, before the page's own scripts (DevTools' protocol)."""
        self.command("POST", "/goog/cdp/execute",
                     {"cmd": "Page.addScriptToEvaluateOnNewDocument", "params": {"source": script}})

    def cdp(self, command, params=None):
        """Runs a command of DevTools' protocol in the page's target and returns its result."""
        return self.command("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def touch(self, points, hold=0):
        """Puts one finger on each point of the page (CSS pixels) at once, and lifts them all after `hold` ms."""
        self.command("POST", "/actions", {"actions": [{"type": "pointer", "id": f"finger{i}",
            "parameters": {"pointerType": "touch"}, "actions": [
                {"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y), "origin": "viewport"},
                {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": hold},
                {"type": "pointerUp", "button": 0}]} for i, (x, y) in enumerate(points)]})

    def console(self):
        """The page's console messages since the last call."""
        return [entry["message"] for entry in self.command("POST", "/se/log", {"type": "browser"})]

    def element(self, css):
        return self.command("POST", "/element", {"using": "css selector", "value": css})[ELEMENT]

    def shot(self, css="#canvas"):
        """A screenshot of one element of the page, as the player sees it."""
        png = base64.b64decode(self.command("GET", f"/element/{self.element(css)}/screenshot"))
        return from_png(png)

    def window_size(self, width, height):
        self.command("POST", "/window/rect", {"width": width, "height": height})

    def click(self, x, y, button=0):
        """Presses and releases a mouse button at a point of the page, in CSS pixels."""
        self.command("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse",
            "parameters": {"pointerType": "mouse"}, "actions": [
                {"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y), "origin": "viewport"},
                {"type": "pointerDown", "button": button}, {"type": "pointerUp", "button": button}]}]})

    def key(self, key):
        """Presses and releases a key (a WebDriver key code such as \\ue007 for Return)."""
        self.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}]})

    def new_window(self):
        """Opens another window of the session and switches to it; returns its handle."""
        handle = self.command("POST", "/window/new", {"type": "window"})["handle"]
        self.switch_to(handle)
        return handle

    def switch_to(self, handle):
        self.command("POST", "/window", {"handle": handle})

    def window(self):
        return self.command("GET", "/window")

    def close_window(self):
        """Closes the window switched to; the others stay."""
        self.command("DELETE", "/window")

    def close(self):
        try:
            self.command("DELETE", "")
        except (OSError, Failure):
            pass
        self.driver.terminate()
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """The game's page in the browser, with what the end-to-end steps ask of a game: screenshots of the canvas at
    one screen pixel per game pixel, clicks at game pixels, and waits for a sight."""

    BUTTONS = {1: 0, 2: 1, 3: 2}

    def __init__(self, browser, url):
        self.browser, self.url = browser, url
        self.last_shot = None

    def load(self):
        self.browser.go(self.url)
        wait_until(lambda: self.browser.run("return document.getElementById('canvas').width") == 400, 30,
                   "the game to make its canvas")

    def wait_main_window(self):
        pass

    def check_alive(self):
        note = self.browser.run("return document.getElementById('note').textContent")
        check("停止" not in note and "stopped" not in note, f"the game stopped: {note!r}; console: {self.browser.console()}")

    def shot(self):
        self.last_shot = self.browser.shot()
        return self.last_shot

    def wait_shot(self, sight, timeout, what):
        def look():
            self.check_alive()
            s = self.shot()
            return s if sight(s) else None
        return wait_until(look, timeout, what, interval=0.05)

    def click(self, x, y, button=1, repeat=1):
        left, top = self.browser.run("const r = document.getElementById('canvas').getBoundingClientRect();"
                                     "return [r.left, r.top];")
        for _ in range(repeat):
            self.browser.click(left + x + 0.5, top + y + 0.5, self.BUTTONS[button])

    def file(self, name):
        """A file of the game's /files as bytes, or None."""
        data = self.browser.run("const FS = Module.FS, path = '/files/' + arguments[0];"
                                "return FS.analyzePath(path).exists ? Array.from(FS.readFile(path)) : null;", name)
        return None if data is None else bytes(data)

    def put_file(self, name, data):
        """Writes a file into /files as the player's own (None removes it) and waits until the browser's storage
        holds the change."""
        self.browser.run_async("const [name, data, done] = arguments, path = '/files/' + name;"
                               "if (data === null) Module.FS.unlink(path);"
                               "else Module.FS.writeFile(path, new Uint8Array(data));"
                               "Module.whenStored().then(done);",
                               name, None if data is None else list(data))

    def stored(self):
        """Waits until no write-back of /files is pending; whether everything written is in the browser's
        storage."""
        return self.browser.run_async("Module.whenStored().then(arguments[0]);")


def run_checks(what, checks, shot_name):
    """Serves the build-web folder named on the command line and runs checks(browser, page, folder) in one
    headless Chromium session; on a failure, says why, keeps the last screenshot as shot_name in that folder and
    exits with 1."""
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    site, browser = Site(folder), Browser()
    page = Page(browser, site.url)
    started = time.monotonic()
    try:
        checks(browser, page, folder)
    except Failure as failure:
        if page.last_shot is not None:
            page.last_shot.save(os.path.join(folder, shot_name))
        print(f"FAIL: {failure}\n  console: {browser.console()}")
        sys.exit(1)
    finally:
        browser.close()
        site.close()
    print(f"ok   {what} ({time.monotonic() - started:.1f} s)")
