#!/usr/bin/env python3
"""The web page on a phone, in headless Chromium with chromedriver's mobile emulation (a 390 x 844 screen at three
device pixels per CSS pixel, touch, a phone's user agent), in one browser session: a first visit that downloads
nothing twice while the service worker keeps the site, the manifest and icons, the canvas over repeated loads, on
other screens, in a window resized while the page loads, taps that start a run and press loaves (two fingers press
two), a rotation during the run, a reload with the network cut off, and a new build that replaces the kept site whole.

usage: test_phone.py BUILD_WEB_FOLDER"""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from browser import Browser, Page, Site

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import screens as sc  # noqa: E402
from harness.checks import Failure, check, wait_until  # noqa: E402
from harness.pictures import DigitReader, Shot, from_png, is_white  # noqa: E402

PHONE = {"deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 3, "touch": True},
         "userAgent": "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                      "Chrome/126.0.0.0 Mobile Safari/537.36"}
# Screens as (CSS width, height, device pixel ratio): phones upright and turned, a small phone, a tablet, and two
# where not even one device pixel per game pixel fits.
SCREENS = [(390, 844, 3), (844, 390, 3), (360, 640, 2), (820, 1180, 1), (320, 480, 1), (480, 300, 1)]
BIG_FILES = ("zavolant.wasm", "zavolant.data", "zavolant.js")


class PhonePage(Page):
    """The page played by touch: taps at game pixels, and pictures of the canvas's own pixels (one per game pixel,
    whatever its size on the screen)."""

    def shot(self):
        data = self.browser.run("return document.getElementById('canvas').toDataURL('image/png');")
        self.last_shot = from_png(base64.b64decode(data.split(",", 1)[1]))
        return self.last_shot

    def at(self, x, y):
        """Where the middle of a game pixel is on the page, in CSS pixels."""
        left, top, scale = self.browser.run("const c = document.getElementById('canvas'),"
                                            "r = c.getBoundingClientRect(); return [r.left, r.top, r.width / c.width];")
        return left + (x + 0.5) * scale, top + (y + 0.5) * scale

    def click(self, x, y, button=1, repeat=1):
        for _ in range(repeat):
            self.browser.touch([self.at(x, y)])


def screen(browser, width, height, ratio):
    browser.cdp("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
        "screenOrientation": {"type": "portraitPrimary" if height >= width else "landscapePrimary",
                              "angle": 0 if height >= width else 90}})


def check_canvas(browser, page, what):
    """The canvas whole on the screen at the largest whole number of device pixels per game pixel that fits with
    the lines under it, or shrunk to fit where not even one does; and what it shows is the game's picture."""
    def facts():
        return browser.run(
            "const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
            "const lines = [...document.querySelectorAll('body > p')].filter((p) => !p.hidden);"
            "const last = lines.length ? lines[lines.length - 1].getBoundingClientRect().bottom : r.bottom;"
            "return {w: c.width, h: c.height, left: r.left, top: r.top, width: r.width, height: r.height,"
            "below: last - r.bottom, ratio: devicePixelRatio, vw: innerWidth, vh: innerHeight,"
            "rendering: getComputedStyle(c).imageRendering};")

    def right():
        f = facts()
        if (f["w"], f["h"]) != (400, 430):
            return None
        k = f["width"] * f["ratio"] / 400
        whole = abs(k - round(k)) < 0.01 and round(k) >= 1
        inside = f["left"] >= -0.5 and f["top"] >= -0.5 and f["left"] + f["width"] <= f["vw"] + 0.5 \
            and f["top"] + f["height"] + f["below"] <= f["vh"] + 0.5
        next_fits = (round(k) + 1) * 400 <= f["vw"] * f["ratio"] and \
            (round(k) + 1) * 430 + f["below"] * f["ratio"] <= f["vh"] * f["ratio"]
        fills = f["width"] >= f["vw"] - 1 or f["height"] + f["below"] >= f["vh"] - 1
        sized = (whole and not next_fits and f["rendering"] == "pixelated") or \
            (k < 1 and fills and f["rendering"] == "auto")
        return f if sized and inside and abs(f["height"] / f["width"] - 430 / 400) < 0.01 else None
    try:
        f = wait_until(right, 10, "the canvas sized")
    except Failure:
        raise Failure(f"{what}: the canvas is not sized right: {facts()}") from None
    # What the screen shows, in device pixels, at the middle of each game pixel.
    snap = lambda v: round(v * f["ratio"]) / f["ratio"]  # noqa: E731  (the browser draws at whole device pixels)
    png = browser.cdp("Page.captureScreenshot", {"clip": {"x": snap(f["left"]), "y": snap(f["top"]),
                                                          "width": f["width"], "height": f["height"], "scale": 1}})
    shown = from_png(base64.b64decode(png["data"]))
    seen = Shot(400, 430, bytes(c for y in range(430) for x in range(400)
                                for c in shown.px(int((x + 0.5) * shown.w / 400), int((y + 0.5) * shown.h / 430))))
    return f, seen


def check_title_whole(browser, page, what):
    """The canvas sized right, showing the title whole: the screen shows the game's own pixels, blurred only where
    the canvas is shrunk."""
    f, seen = check_canvas(browser, page, what)
    own = page.shot()
    check(sc.title_shown(own), f"{what}: the canvas does not show the title")
    whole = (0, 0, 400, 430)
    difference = sum(abs(a - b) for a, b in zip(seen.crop(whole), own.crop(whole))) / (400 * 430 * 3)
    print(f"  {what}: {f['width']:.1f} x {f['height']:.1f} CSS pixels, {difference:.2f} from the canvas's own")
    check(difference < (0.5 if f["rendering"] == "pixelated" else 12),
          f"{what}: the screen shows not the canvas whole, {difference:.1f} apart in the mean: {f}")


def check_first_visit(browser, page, site, folder):
    """The first visit shows the title, and the service worker that keeps the site for later takes what the page
    loaded from the browser's cache: no file is downloaded twice."""
    started = time.monotonic()
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen")
    print(f"  the title showed {time.monotonic() - started:.1f} s after navigation")
    caches = kept(browser)
    check(len(caches) == 1 and next(iter(caches)).startswith("zavolant-"), f"the site's caches are {list(caches)}")
    paths = next(iter(caches.values()))["paths"]
    check(all(name in paths for name in BIG_FILES + ("index.html", "manifest.webmanifest")),
          f"the service worker keeps only {paths}")
    print(f"  the service worker kept the site {time.monotonic() - started:.1f} s after navigation")
    sent = dict(site.sent)
    sent["index.html"] = sent.pop("", 0) + sent.get("index.html", 0)
    for name in BIG_FILES:
        check(name in sent, f"the first visit did not download {name}")
    for name, count in sent.items():
        size = os.path.getsize(os.path.join(folder, name))
        check(count <= size, f"the first visit downloaded {count} bytes of {name} ({size} bytes): the service "
              f"worker fetched it again")
    total = sum(site.sent.values())
    print(f"  the first visit downloaded {total} bytes in all ({dict(site.sent)})")


def kept(browser):
    """Once a service worker is in charge: the site's caches, each with the paths it keeps and whether its page is
    the one of a second build."""
    return browser.run_async(
        "const done = arguments[0]; (async () => {"
        "  const r = await navigator.serviceWorker.ready;"
        "  while (r.active.state !== 'activated') await new Promise((go) => setTimeout(go, 20));"
        "  const out = {};"
        "  for (const name of await caches.keys()) {"
        "    const cache = await caches.open(name), page = await cache.match('index.html');"
        "    out[name] = {paths: (await cache.keys()).map((q) => new URL(q.url).pathname.slice(1)),"
        "                 second: page ? (await page.text()).includes('build 2') : null};"
        "  }"
        "  done(out);"
        "})();")


def check_manifest(browser, page):
    """The page is an app to keep on the home screen: Chromium finds its manifest whole and installable, with
    the icons it names; iOS finds its icon and tags."""
    got = browser.cdp("Page.getAppManifest")
    check(not got.get("errors"), f"the manifest has errors: {got.get('errors')}")
    manifest = json.loads(got["data"])
    for field in ("name", "short_name", "start_url", "scope", "theme_color", "background_color"):
        check(manifest.get(field), f"the manifest has no {field}: {manifest}")
    check(manifest.get("display") in ("standalone", "fullscreen"), f"the manifest's display is {manifest.get('display')}")
    sizes = {}
    for icon in manifest.get("icons", []):
        header = browser.run_async("fetch(arguments[0]).then((r) => r.arrayBuffer()).then((b) =>"
                                   " arguments[1](Array.from(new Uint8Array(b.slice(0, 24)))));", icon["src"])
        check(bytes(header[:8]) == b"\x89PNG\r\n\x1a\n", f"the icon {icon['src']} is no PNG")
        width, height = int.from_bytes(bytes(header[16:20]), "big"), int.from_bytes(bytes(header[20:24]), "big")
        check(icon["sizes"] == f"{width}x{height}", f"the icon {icon['src']} is {width} x {height}, not {icon['sizes']}")
        sizes.setdefault(icon.get("purpose", "any"), set()).add(width)
    check({192, 512} <= sizes.get("any", set()), f"the manifest's icons are {sizes}")
    check(sizes.get("maskable"), f"no icon of the manifest is maskable: {sizes}")
    errors = browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
    check(not errors, f"the page cannot be installed: {errors}")
    ios = browser.run("const q = (s) => document.querySelector(s);"
                      "return [q('link[rel=apple-touch-icon]') && q('link[rel=apple-touch-icon]').href,"
                      "q('meta[name=apple-mobile-web-app-capable]') && q('meta[name=apple-mobile-web-app-capable]')"
                      ".content, q('meta[name=apple-mobile-web-app-title]') !== null];")
    check(ios[0] and ios[1] == "yes" and ios[2], f"the tags that iOS reads are missing: {ios}")
    status = browser.run_async("fetch(arguments[0]).then((r) => arguments[1](r.status));", ios[0])
    check(status == 200, f"the iOS icon answers {status}")


def check_loads_and_screens(browser, page):
    """The canvas sized right with the title on it on every load, also when the window changes while the page
    loads, and on every screen when the window changes at the title."""
    for load in range(4):
        page.load() if load % 2 == 0 else load_while_turning(browser, page)
        page.wait_shot(sc.title_shown, 30, f"the title screen on load {load + 1}")
        check_title_whole(browser, page, f"load {load + 1}")
    # A canvas styled before the game made it is still made at the game's size (SDL took such a style for a size
    # that the page imposed on a resizable window).
    styled = browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": (
        "document.addEventListener('DOMContentLoaded', () => {"
        " const c = document.getElementById('canvas'); c.style.width = '300px'; c.style.height = '150px'; });")})
    page.load()
    browser.cdp("Page.removeScriptToEvaluateOnNewDocument", styled)
    page.wait_shot(sc.title_shown, 30, "the title screen on a load that styled the canvas first")
    check_title_whole(browser, page, "a load that styled the canvas first")
    for width, height, ratio in SCREENS:
        screen(browser, width, height, ratio)
        check_title_whole(browser, page, f"a {width} x {height} screen at {ratio}")
    screen(browser, 390, 844, 3)


def load_while_turning(browser, page):
    """A load during which the phone turns, and turns back, before the game has made its canvas."""
    browser.go(page.url)
    screen(browser, 844, 390, 3)
    screen(browser, 390, 844, 3)
    wait_until(lambda: browser.run("return document.getElementById('canvas').width") == 400, 30,
               "the game to make its canvas")


def learn_digits(page):
    page.put_file("record", b"1234567890\r\n0\r\n")
    page.load()
    s = page.wait_shot(lambda s: sc.title_shown(s) and s.count(sc.LEFT_TEXT, is_white) > 100, 30,
                       "the title with the record texts")
    reader = DigitReader()
    reader.learn(s, sc.LEFT_TEXT, is_white, "1234567890")
    return reader


def catches(speed_before, speed_after, caught_before):
    """How many loaves a change of the speed took (each catch adds 120 times the catches so far, and 0 to 8)."""
    for n in range(4):
        least = sum(120 * (caught_before + i) for i in range(1, n + 1))
        if least <= speed_after - speed_before <= least + 8 * n:
            return n
    raise Failure(f"the speed went from {speed_before} to {speed_after}, no whole number of catches")


def press_two_loaves(page, reader, caught, timeout=15):
    """Presses two loaves at once with two fingers, aiming where they will have drifted, until two are caught
    together; returns the speed and the catches so far."""
    speed = reader.read(page.shot(), sc.LEFT_TEXT, is_white)
    deadline = time.monotonic() + timeout
    previous = None
    while time.monotonic() < deadline:
        page.check_alive()
        seen = sc.loaves_seen(page)
        # Loaves of rows apart, so that each finger presses its own.
        targets = []
        for loaf in sc.drifting_loaves(previous, seen):
            if all(abs(loaf[1] - target[1]) > 50 for target in targets):
                targets.append(loaf)
        previous = seen
        if len(targets) < 2:
            continue
        page.browser.touch([page.at(*sc.aim(loaf, seen[0])) for loaf in targets[:2]], hold=50)
        previous = None
        try:
            s = page.wait_shot(lambda s: reader.read(s, sc.LEFT_TEXT, is_white) != speed, 2, "the speed to change")
        except Failure:
            continue
        # Each finger's press is its own event: the second may land a round later.
        try:
            s = page.wait_shot(lambda s: catches(speed, reader.read(s, sc.LEFT_TEXT, is_white), caught) == 2, 0.5,
                               "a second catch")
        except Failure:
            pass
        now = reader.read(s, sc.LEFT_TEXT, is_white)
        n = catches(speed, now, caught)
        speed, caught = now, caught + n
        if n == 2:
            return speed, caught
    raise Failure(f"two fingers never pressed two loaves at once within {timeout} s")


def check_run(browser, page, reader):
    """One tap on FLY starts the run and its sound; taps press loaves; the phone turned during the run keeps the
    canvas right, and two fingers then press two loaves where they land."""
    sc.start_run(page)
    state = wait_until(lambda: browser.run("const a = Module.SDL2 && Module.SDL2.audioContext;"
                                           "return a && a.state === 'running' ? a.state : null;"), 5,
                       "the sound to start with the first tap")
    check(state == "running", "no sound after the first tap")
    speed = sc.catch_loaf(page, reader)
    check(catches(0, speed, 0) == 1, f"a tap gave the speed {speed}, not one catch")
    screen(browser, 844, 390, 3)
    f, seen = check_canvas(browser, page, "the phone turned during the run")
    check(sc.sky_shown(seen), f"the run's sky is not on the screen after the phone turned: {f}")
    press_two_loaves(page, reader, 1)
    screen(browser, 390, 844, 3)


def check_offline(browser, page):
    """With the network gone, a reload shows the title from the kept site."""
    browser.cdp("Network.enable")
    browser.cdp("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                     "uploadThroughput": -1})
    try:
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title screen of a reload without the network")
        online = browser.run("return navigator.onLine")
        check(online is False, "the browser was not offline")
    finally:
        browser.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                         "uploadThroughput": -1})


def requested_builds(browser):
    """The builds that the page named in its requests for the game's files."""
    return browser.run("return [...new Set(performance.getEntriesByType('resource').map((e) => new URL(e.name))"
                       ".filter((u) => /zavolant\\.(js|wasm|data)$/.test(u.pathname))"
                       ".map((u) => u.searchParams.get('build')))]")


def running_build(browser):
    """Whether the page and its script are the second build's."""
    return browser.run("return [document.body.innerHTML.includes('build 2'), window.zavolantBuild || 1]")


def check_update(browser, folder):
    """A new build on the server: the page goes on with the kept build, whole, while the new build's service
    worker keeps the new files, whole, and takes over; the next load runs the new build, whole, and the records in
    the browser's storage are as they were."""
    copy = tempfile.mkdtemp(prefix="zavolant-site-")
    site = None
    try:
        # The first build a minute old: the server's Last-Modified counts whole seconds, and a second build
        # written within the same second as the first would be answered "not modified".
        a_minute_ago = time.time() - 60
        for name in os.listdir(folder):
            if os.path.isfile(os.path.join(folder, name)):
                shutil.copy(os.path.join(folder, name), copy)
                os.utime(os.path.join(copy, name), (a_minute_ago, a_minute_ago))
        site = Site(copy)
        page = PhonePage(browser, site.url)
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title of the first build")
        first = kept(browser)
        check(len(first) == 1, f"the first build is not kept alone: {list(first)}")
        page.put_file("record", b"4321\r\n765\r\n")

        # The second build: another page and another script.
        worker = open(os.path.join(copy, "sw.js")).read()
        files = [name for name, _ in json.loads(re.search(r"const FILES = (\[.*\]);", worker).group(1))]
        game = json.loads(re.search(r"const GAME = new Set\((\[.*\])\);", worker).group(1))
        template = os.path.join(copy, "page-template.html")
        with open(os.path.join(ROOT, "src", "platform", "web", "index.html")) as f:
            page_text = f.read().replace("</body>", "<!-- build 2 --></body>")
        with open(template, "w") as f:
            f.write(page_text)
        with open(os.path.join(copy, "zavolant.js"), "a") as f:
            f.write("\nwindow.zavolantBuild = 2;\n")
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "web", "build_site.py"), copy, template,
                        os.path.join(ROOT, "src", "platform", "web", "sw.js"), "--game", *game,
                        "--files", *[name for name in files if name != "index.html" and name not in game]],
                       check=True)

        page.load()
        page.wait_shot(sc.title_shown, 30, "the title while the new build is kept")
        check(running_build(browser) == [False, 1], f"the page mixed the builds: {running_build(browser)}")
        old = requested_builds(browser)
        check(len(old) == 1 and "zavolant-" + old[0] in first, f"the page asked for the game's files of {old}")
        both = wait_until(lambda: (lambda c: c if len(c) == 2 and all(len(k["paths"]) == len(files) for k in
                                                                      c.values()) else None)(kept(browser)),
                          20, "the new build kept whole beside the old")
        check(sorted(k["second"] for k in both.values()) == [False, True], f"the caches hold {both}")
        wait_until(lambda: browser.run_async("navigator.serviceWorker.getRegistration().then((r) =>"
                                             " arguments[0](!r.waiting && !r.installing));"), 20,
                   "the new build's worker to take over")

        page.load()
        page.wait_shot(sc.title_shown, 30, "the title of the new build")
        check(running_build(browser) == [True, 2], f"the next load did not run the new build whole: "
              f"{running_build(browser)}")
        new = requested_builds(browser)
        check(len(new) == 1 and new != old and "zavolant-" + new[0] in both,
              f"the page asked for the game's files of {new}")
        check(page.file("record") == b"4321\r\n765\r\n", f"the records after the update are {page.file('record')!r}")
    finally:
        if site:
            site.close()
        shutil.rmtree(copy, ignore_errors=True)


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    site = Site(folder)
    # The phone's own pixel ratio, as a phone's browser lays pages out in device pixels (the emulation alone would
    # snap the canvas to whole CSS pixels); sound only after a gesture, as on a phone.
    browser = Browser(phone=PHONE, extra=["--force-device-scale-factor=3",
                                          "--autoplay-policy=document-user-activation-required"])
    page = PhonePage(browser, site.url)
    started = time.monotonic()
    try:
        check_first_visit(browser, page, site, folder)
        check_manifest(browser, page)
        check_loads_and_screens(browser, page)
        reader = learn_digits(page)
        check(sc.read_records(reader, page.shot()) == (1234567890, 0), "the title does not show the records written")
        check_run(browser, page, reader)
        check_offline(browser, page)
        check_update(browser, folder)
    except Failure as failure:
        if page.last_shot is not None:
            page.last_shot.save(os.path.join(folder, "test-phone-last-checked.png"))
        print(f"FAIL: {failure}\n  console: {browser.console()}")
        sys.exit(1)
    finally:
        browser.close()
        site.close()
    print(f"ok   the web page on a phone ({time.monotonic() - started:.1f} s)")


if __name__ == "__main__":
    main()
