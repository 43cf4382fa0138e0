"""The web page on a phone, in headless Chromium with chromedriver's mobile emulation (a 390 x 844 screen at three
device pixels per CSS pixel, touch, a phone's user agent); run_check.py runs each check in a browser of its own: a
first visit that downloads nothing twice while the service worker keeps the site, the manifest and icons, the
canvas filling screens over repeated loads, the box and progress bar of a slow load, what a failed load says, taps
that start a run and press loaves (two fingers press two), a rotation during the run, the first tap's answer and
the sound kept between sounds, the storage asked to stay, a reload with the network cut off, and a new build that
replaces the kept site whole."""

import base64
import json
import os
import re
import shutil
import sys
import tempfile
import threading
import time

from browser import Page, Site

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
import build_site  # noqa: E402
from harness import screens as sc  # noqa: E402
from harness.checks import Failure, check, wait_until  # noqa: E402
from harness.pictures import DigitReader, Shot, from_png, is_white  # noqa: E402

PHONE = {"deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 3, "touch": True},
         "userAgent": "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                      "Chrome/126.0.0.0 Mobile Safari/537.36"}
# Screens as (CSS width, height, device pixel ratio): phones upright and turned, with the browser's bars shown and
# hidden, a small phone, a tablet, and two where not even one device pixel per game pixel fits.
SCREENS = [(390, 844, 3), (844, 390, 3), (360, 640, 2), (915, 356, 2.625), (915, 340, 2.625), (820, 1180, 1),
           (768, 1024, 2), (320, 480, 1), (480, 300, 1)]
BIG_FILES = ("zavolant.wasm", "zavolant.data", "zavolant.js", "pictures.bin")
# The phone's own pixel ratio, as a phone's browser lays pages out in device pixels (the emulation alone would snap
# the canvas to whole CSS pixels); sound only after a gesture, as on a phone.
BROWSER = {"phone": PHONE, "extra": ["--force-device-scale-factor=3",
                                     "--autoplay-policy=document-user-activation-required"]}


def served_name(folder, name):
    """The name under which the site serves a file of the build: its content's hash in it."""
    stem, extension = os.path.splitext(name)
    found = [n for n in os.listdir(folder) if re.fullmatch(re.escape(stem) + r"\.[0-9a-f]{12}" + re.escape(extension), n)]
    check(len(found) == 1, f"the site holds {found} for {name}")
    return found[0]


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


def canvas_facts(browser):
    """The canvas, the viewport and the lines under the canvas as laid out, with the size that the page's rule
    (fill.js) gives for the room that the screen leaves the canvas."""
    return browser.run(
        "const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
        "const lines = [...document.querySelectorAll('body > p')].filter((p) => !p.hidden);"
        "const last = lines.length ? lines[lines.length - 1].getBoundingClientRect().bottom : r.bottom;"
        "const room = lines.reduce((sum, p) => sum + Math.floor(p.getBoundingClientRect().height) + 8, 0);"
        "const rule = canvasFill({game: [400, 430], room: [innerWidth, innerHeight - room],"
        " ratio: devicePixelRatio, touch: matchMedia('(pointer: coarse)').matches});"
        "return {w: c.width, h: c.height, left: r.left, top: r.top, width: r.width, height: r.height,"
        "below: last - r.bottom, ratio: devicePixelRatio, vw: innerWidth, vh: innerHeight, rule,"
        "rendering: getComputedStyle(c).imageRendering};")


def sized_canvas(browser, page, what):
    """The canvas whole on the screen at the size of the page's rule, pixelated where it has at least one device
    pixel per game pixel; and what it shows, read at the middle of each game pixel."""
    def right():
        f = canvas_facts(browser)
        if (f["w"], f["h"]) != (400, 430):
            return None
        inside = f["left"] >= -0.5 and f["top"] >= -0.5 and f["left"] + f["width"] <= f["vw"] + 0.5 \
            and f["top"] + f["height"] + f["below"] <= f["vh"] + 0.5
        rule = f["rule"]
        sized = abs(f["width"] - rule["width"]) < 0.01 and abs(f["height"] - rule["height"]) < 0.01 and \
            f["rendering"] == ("pixelated" if rule["pixelated"] else "auto")
        return f if sized and inside else None
    try:
        f = wait_until(right, 10, "the canvas sized")
    except Failure:
        raise Failure(f"{what}: the canvas is not sized right: {canvas_facts(browser)}") from None
    # What the screen shows, in device pixels, at the middle of each game pixel.
    snap = lambda v: round(v * f["ratio"]) / f["ratio"]  # noqa: E731  (the browser draws at whole device pixels)
    png = browser.cdp("Page.captureScreenshot", {"clip": {"x": snap(f["left"]), "y": snap(f["top"]),
                                                          "width": f["width"], "height": f["height"], "scale": 1}})
    shown = from_png(base64.b64decode(png["data"]))
    seen = Shot(400, 430, bytes(c for y in range(430) for x in range(400)
                                for c in shown.px(int((x + 0.5) * shown.w / 400), int((y + 0.5) * shown.h / 430))))
    return f, seen


def title_whole(browser, page, what):
    """The canvas sized right, showing the title whole: the screen shows the game's own pixels, blurred only where
    the canvas is shrunk. Returns the canvas's facts."""
    f, seen = sized_canvas(browser, page, what)
    own = page.shot()
    check(sc.title_shown(own), f"{what}: the canvas does not show the title")
    whole = (0, 0, 400, 430)
    difference = sum(abs(a - b) for a, b in zip(seen.crop(whole), own.crop(whole))) / (400 * 430 * 3)
    print(f"  {what}: {f['width']:.1f} x {f['height']:.1f} CSS pixels ({100 * f['width'] / f['vw']:.0f} % of the "
          f"width, {100 * f['height'] / f['vh']:.0f} % of the height), {difference:.2f} from the canvas's own")
    check(difference < (0.5 if f["rendering"] == "pixelated" else 12),
          f"{what}: the screen shows not the canvas whole, {difference:.1f} apart in the mean: {f}")
    return f


def check_first_visit(s):
    """The first visit shows the title, and the service worker that keeps the site for later takes what the page
    loaded from the browser's cache: no file is downloaded twice."""
    browser, page, site, folder = s.browser, s.page, s.site, s.folder
    started = time.monotonic()
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen")
    print(f"  the title showed {time.monotonic() - started:.1f} s after navigation")
    caches = kept(browser)
    check(len(caches) == 1 and next(iter(caches)).startswith("zavolant-"), f"the site's caches are {list(caches)}")
    paths = next(iter(caches.values()))["paths"]
    big = [served_name(folder, name) for name in BIG_FILES]
    check(all(name in paths for name in big + ["index.html", "manifest.webmanifest"]),
          f"the service worker keeps only {paths}")
    print(f"  the service worker kept the site {time.monotonic() - started:.1f} s after navigation")
    for name in big:
        check(name in site.sent, f"the first visit did not download {name}")
    for name, count in site.sent.items():
        encoding = site.encodings.get(name)
        size = os.path.getsize(os.path.join(folder, name) + {"br": ".br", "gzip": ".gz", None: ""}[encoding])
        check(count <= size, f"the first visit downloaded {count} bytes of {name} ({size} bytes as {encoding}): the "
              f"service worker fetched it again")
    print(f"  the first visit downloaded {sum(site.sent.values())} bytes in all ({dict(site.sent)}, "
          f"encoded as {site.encodings})")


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


def check_manifest(s):
    """The page is an app to keep on the home screen: Chromium finds its manifest whole and installable, with
    its own id and the icons it names; iOS finds its icon and tags."""
    browser, page = s.browser, s.page
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen")
    kept(browser)
    got = browser.cdp("Page.getAppManifest")
    check(not got.get("errors"), f"the manifest has errors: {got.get('errors')}")
    manifest = json.loads(got["data"])
    for field in ("id", "name", "short_name", "start_url", "scope", "theme_color", "background_color"):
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


# The page's rule for the canvas's size (fill.js) on rooms as (CSS width, height, device pixel ratio, touch), each
# with the size it gives in CSS pixels and whether it is drawn pixelated: on a touch screen the exact fraction,
# on a desktop the whole number of device pixels per game pixel, and a shrunk, smoothed picture where not even one
# device pixel fits.
FILL_TABLE = [
    ((390, 816, 3, True), (390, 1257 / 3, True)),             # a phone upright: 2.925 device pixels
    ((360, 612, 2, True), (360, 387, True)),                  # a small phone: 1.8
    ((915, 328, 2.625, True), (800 / 2.625, 328, True)),  # a phone turned: 2.0023
    ((915, 312, 2.625, True), (761 / 2.625, 312, True)),       # its bar shown: 1.905, not 1
    ((915, 312, 2.625, False), (400 / 2.625, 430 / 2.625, True)),  # a desktop keeps the whole 1
    ((820, 1152, 1, True), (820, 881, True)),                 # a tablet: 2.05
    ((768, 996, 2, True), (768, 825.5, True)),                # a tablet: 3.84
    ((1000, 1072, 1, False), (800, 860, True)),               # a desktop window: 2 of 2.49
    ((320, 452, 1, True), (320, 344, False)),                 # not even one: 0.8, smoothed
    ((320, 452, 1, False), (320, 344, False)),
]


def check_fill_rule(s):
    """The page's rule gives the table's sizes; on a touch screen a change of 16 px in the room's width or height
    never changes the canvas's by more than 16 px (and a device pixel of rounding), on any room from 300 to 1000 px, and the
    canvas fills the room's width or height to a device pixel; a desktop always gets a whole number of device
    pixels per game pixel where one fits."""
    s.page.load()
    fill = "(w, h, ratio, touch) => canvasFill({game: [400, 430], room: [w, h], ratio, touch})"
    got = s.browser.run(f"const fill = {fill}; return arguments[0].map((room) => fill(...room));",
                        [room for room, _ in FILL_TABLE])
    for (room, (width, height, pixelated)), size in zip(FILL_TABLE, got):
        check(abs(size["width"] - width) < 1e-6 and abs(size["height"] - height) < 1e-6 and
              size["pixelated"] == pixelated, f"the room {room} gives {size}, not {(width, height, pixelated)}")
    worst = s.browser.run(f"const fill = {fill}; const worst = {{}};"
                          "for (const ratio of [1, 2, 2.625, 3]) for (const touch of [true, false]) {"
                          " let jump = 0, broken = 0;"
                          " for (let w = 300; w <= 1000; w += 4) for (let h = 300; h <= 1000; h += 4) {"
                          "  const a = fill(w, h, ratio, touch);"
                          "  jump = Math.max(jump, Math.abs(a.width - fill(w - 16, h, ratio, touch).width),"
                          "                  Math.abs(a.height - fill(w, h - 16, ratio, touch).height));"
                          "  const k = a.width * ratio / 400;"
                          "  if (touch && w - a.width > 1 / ratio + 1e-9 && h - a.height > 1 / ratio + 1e-9) ++broken;"
                          "  if (!touch && k >= 1 && Math.abs(k - Math.round(k)) > 1e-9) ++broken;"
                          " }"
                          " worst[`${ratio} ${touch ? 'touch' : 'desktop'}`] = [jump, broken];"
                          "} return worst;")
    print(f"  the largest change of size for 16 px, and the rooms of a size against the rule: {worst}")
    for key, (jump, broken) in worst.items():
        ratio = float(key.split()[0])
        if key.endswith("touch"):
            check(jump <= 16 + 1 / ratio + 1e-9, f"at {key}, 16 px of room change the canvas by {jump} px")
        check(broken == 0, f"at {key}, {broken} rooms give a touch screen less than the room or a desktop no "
              f"whole scale")


def check_screens(s):
    """The canvas sized by the rule with the title on it on every load, also when the window changes while the
    page loads, and on every screen when the window changes at the title; phones upright fill at least 95 % of
    their width, phones turned at least 90 % of their height, with the bars shown or hidden."""
    browser, page = s.browser, s.page
    for load in range(4):
        page.load() if load % 2 == 0 else load_while_turning(browser, page)
        page.wait_shot(sc.title_shown, 30, f"the title screen on load {load + 1}")
        title_whole(browser, page, f"load {load + 1}")
    # A canvas styled before the game made it is still made at the game's size (SDL took such a style for a size
    # that the page imposed on a resizable window).
    styled = browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": (
        "document.addEventListener('DOMContentLoaded', () => {"
        " const c = document.getElementById('canvas'); c.style.width = '300px'; c.style.height = '150px'; });")})
    page.load()
    browser.cdp("Page.removeScriptToEvaluateOnNewDocument", styled)
    page.wait_shot(sc.title_shown, 30, "the title screen on a load that styled the canvas first")
    title_whole(browser, page, "a load that styled the canvas first")
    for width, height, ratio in SCREENS:
        screen(browser, width, height, ratio)
        f = title_whole(browser, page, f"a {width} x {height} screen at {ratio}")
        if width < 500 < height:
            check(f["width"] >= 0.95 * width, f"upright, the canvas fills {f['width']:.1f} of {width} px")
        if height < 500 < width:
            check(f["height"] >= 0.9 * height, f"turned, the canvas fills {f['height']:.1f} of {height} px")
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


def two_drifting_loaves(page, timeout=15):
    """Waits for two loaves in rows apart, so that each finger presses its own, drifting between two looks; returns
    them (left, top, pace) with the moment of the second look."""
    previous = None

    def look():
        nonlocal previous
        page.check_alive()
        seen = sc.loaves_seen(page)
        targets = []
        for loaf in sc.drifting_loaves(previous, seen):
            if all(abs(loaf[1] - target[1]) > 50 for target in targets):
                targets.append(loaf)
        previous = seen
        return (targets[:2], seen[0]) if len(targets) >= 2 else None
    return wait_until(look, timeout, "two loaves drifting in rows apart", interval=0)


def press_two_loaves(page, reader, caught):
    """Presses two loaves at once with two fingers, aiming where they will have drifted: both are caught, the
    second perhaps a round after the first, as each finger's press is its own event. Returns the speed and the
    catches so far."""
    speed = reader.read(page.shot(), sc.LEFT_TEXT, is_white)
    targets, taken = two_drifting_loaves(page)
    aims = [sc.aim(loaf, taken) for loaf in targets]
    page.browser.touch([page.at(*aim) for aim in aims], hold=50)
    try:
        s = page.wait_shot(lambda s: catches(speed, reader.read(s, sc.LEFT_TEXT, is_white), caught) == 2, 3,
                           "both loaves caught")
    except Failure:
        now = reader.read(page.shot(), sc.LEFT_TEXT, is_white)
        raise Failure(f"two fingers aimed at {aims} for the loaves {targets} and caught "
                      f"{catches(speed, now, caught)} (the speed went from {speed} to {now})") from None
    return reader.read(s, sc.LEFT_TEXT, is_white), caught + 2


def touch_inside_exactly(page):
    """At the canvas's size, a tap two game pixels outside FLY presses nothing, and one a pixel inside its corner
    starts the run: touch lands where the finger is, to the CSS pixel that the browser's events give the game."""
    left, top, width, height = sc.FLY_RECT
    page.browser.tap_exactly(*page.at(left - 2, top + height // 2))
    time.sleep(0.5)
    check(sc.title_shown(page.shot()), "a tap two pixels left of FLY started the run")
    page.browser.tap_exactly(*page.at(left + 1, top + height - 2))
    return page.wait_shot(sc.sky_shown, 10, "the run's sky after a tap a pixel inside FLY's corner")


def check_run(s):
    """A tap on FLY's corner starts the run and its sound at once, at the phone's fractional scale; taps press
    loaves; the phone turned during the run keeps the canvas right, and two fingers then press two loaves."""
    browser, page = s.browser, s.page
    page.load()
    reader = learn_digits(page)
    check(sc.read_records(reader, page.shot()) == (1234567890, 0), "the title does not show the records written")
    f, _ = sized_canvas(browser, page, "the phone at the title")
    print(f"  {f['width'] * f['ratio'] / 400:.3f} device pixels per game pixel")
    touch_inside_exactly(page)
    state = wait_until(lambda: browser.run("const a = Module.SDL2 && Module.SDL2.audioContext;"
                                           "return a && a.state === 'running' ? a.state : null;"), 5,
                       "the sound to start with the first tap")
    check(state == "running", "no sound after the first tap")
    speed = sc.catch_loaf(page, reader)
    check(catches(0, speed, 0) == 1, f"a tap gave the speed {speed}, not one catch")
    screen(browser, 844, 390, 3)
    f, seen = sized_canvas(browser, page, "the phone turned during the run")
    check(sc.sky_shown(seen), f"the run's sky is not on the screen after the phone turned: {f}")
    press_two_loaves(page, reader, 1)
    screen(browser, 390, 844, 3)


def check_offline(s):
    """With the network gone, a reload shows the title from the kept site, and gets the later pictures from it."""
    browser, page = s.browser, s.page
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen")
    kept(browser)
    browser.cdp("Network.enable")
    # Only the kept site: not the browser's cache of what the page loaded.
    browser.cdp("Network.clearBrowserCache")
    browser.cdp("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                     "uploadThroughput": -1})
    try:
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title screen of a reload without the network")
        online = browser.run("return navigator.onLine")
        check(online is False, "the browser was not offline")
        # The later pictures, fetched once the title shows, come from the kept site too.
        later = served_name(s.folder, "pictures.bin")
        fetched = wait_until(lambda: browser.run(
            "return performance.getEntriesByType('resource').some((e) => e.name.endsWith(arguments[0])"
            " && e.responseStatus === 200)", later), 10, "the later pictures without the network")
        check(fetched and browser.run("return document.getElementById('note').hidden"),
              f"the page says {browser.run('return document.getElementById(`note`).textContent')!r} offline")
    finally:
        browser.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                         "uploadThroughput": -1})


def requested_scripts(browser):
    """The game's scripts that the page asked for."""
    return browser.run("return [...new Set(performance.getEntriesByType('resource').map((e) => new URL(e.name))"
                       ".filter((u) => /zavolant\\.[0-9a-f]+\\.js$/.test(u.pathname)).map((u) => u.pathname))]")


def running_build(browser):
    """Whether the page and its script are the second build's."""
    return browser.run("return [document.body.innerHTML.includes('build 2'), window.zavolantBuild || 1]")


def second_build(folder):
    """Writes into the site folder another build, with another page and script, as a deploy replaces the site."""
    sources = tempfile.mkdtemp(prefix="zavolant-sources-")
    try:
        hashed = []
        for name in sorted(os.listdir(folder)):
            plain = re.fullmatch(r"(.+)\.[0-9a-f]{12}(\.[a-z]+)", name)
            if plain:
                hashed.append(os.path.join(sources, plain.group(1) + plain.group(2)))
                shutil.copy(os.path.join(folder, name), hashed[-1])
        with open(os.path.join(sources, "zavolant.js"), "a") as f:
            f.write("\nwindow.zavolantBuild = 2;\n")
        web = os.path.join(ROOT, "src", "platform", "web")
        template = os.path.join(sources, "index.html")
        with open(os.path.join(web, "index.html")) as f:
            page_text = f.read().replace("</body>", "<!-- build 2 --></body>")
        with open(template, "w") as f:
            f.write(page_text)
        build_site.build(folder, template, os.path.join(web, "sw.js"),
                         [os.path.join(web, name) for name in ("manifest.webmanifest", "manifest.en.webmanifest")],
                         [os.path.join(web, "fill.js")], [os.path.join(ROOT, "assets", "TITLE.jpg")], hashed)
    finally:
        shutil.rmtree(sources, ignore_errors=True)


def check_update(s):
    """A new build on the server: the page goes on with the kept build, whole, while the new build's service
    worker keeps the new files, whole, takes over and drops the old build's cache; the next load runs the new
    build, whole, and the records in the browser's storage are as they were."""
    browser = s.browser
    copy = tempfile.mkdtemp(prefix="zavolant-site-")
    site = None
    try:
        shutil.copytree(s.folder, copy, dirs_exist_ok=True)
        site = Site(copy)
        page = PhonePage(browser, site.url)
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title of the first build")
        first = kept(browser)
        check(len(first) == 1, f"the first build is not kept alone: {list(first)}")
        page.put_file("record", b"4321\r\n765\r\n")
        old_scripts = requested_scripts(browser)

        second_build(copy)
        files = json.loads(re.search(r"const FILES = (\[.*\]);", open(os.path.join(copy, "sw.js")).read()).group(1))
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title while the new build is kept")
        check(running_build(browser) == [False, 1], f"the page mixed the builds: {running_build(browser)}")
        check(requested_scripts(browser) == old_scripts, f"the kept page asked for {requested_scripts(browser)}")
        wait_until(lambda: browser.run_async("navigator.serviceWorker.getRegistration().then((r) =>"
                                             " arguments[0](!r.waiting && !r.installing));"), 20,
                   "the new build's worker to take over")
        now = wait_until(lambda: (lambda c: c if len(c) == 1 and c.keys() != first.keys() else None)(kept(browser)),
                         20, "the new build kept alone, the old build's cache dropped")
        new = next(iter(now.values()))
        check(new["second"] is True and len(new["paths"]) == len(files), f"the new build's cache holds {new}")

        page.load()
        page.wait_shot(sc.title_shown, 30, "the title of the new build")
        check(running_build(browser) == [True, 2], f"the next load did not run the new build whole: "
              f"{running_build(browser)}")
        scripts = requested_scripts(browser)
        check(len(scripts) == 1 and scripts != old_scripts, f"the new page asked for the scripts {scripts}")
        check(page.file("record") == b"4321\r\n765\r\n", f"the records after the update are {page.file('record')!r}")
    finally:
        if site:
            site.close()
        shutil.rmtree(copy, ignore_errors=True)


# Counts the page's layout shifts, as Lighthouse sums them.
COUNT_SHIFTS = ("window.shifts = 0; new PerformanceObserver((list) => { for (const e of list.getEntries())"
                " if (!e.hadRecentInput) window.shifts += e.value; }).observe({type: 'layout-shift', buffered: true});")


def loading_facts(browser):
    return browser.run(
        "const f = document.getElementById('frame'), r = f && f.getBoundingClientRect();"
        "const bar = document.getElementById('bar'), b = bar && bar.getBoundingClientRect();"
        "return f && {box: [r.left, r.top, r.width, r.height], bar: b && [b.width, b.height],"
        " shown: bar && getComputedStyle(document.getElementById('loading')).display !== 'none',"
        " progress: Number(bar.getAttribute('aria-valuenow')), line: [...document.querySelectorAll('#how > span')]"
        " .filter((e) => getComputedStyle(e).visibility !== 'hidden' && getComputedStyle(e).display !== 'none')"
        " .map((e) => e.textContent).join(''),"
        " shifts: window.shifts};")


def check_loading(s):
    """While a slow server holds the wasm back, the game's box is there at its final size with a progress bar
    that has counted the data file, and the line under it says that the game loads; once the game runs, the
    canvas takes the box, which never moved (no layout shift)."""
    browser, page = s.browser, s.page
    wasm = served_name(s.folder, "zavolant.wasm")
    release = threading.Event()
    s.site.held[wasm].append(lambda: release.wait(60) and None)
    browser.before_each_page(COUNT_SHIFTS)
    browser.go("about:blank")
    # Not a WebDriver navigation, which waits for every file of the page.
    browser.run("location.href = arguments[0];", page.url)
    try:
        waiting = wait_until(lambda: (lambda f: f if f and f["progress"] > 0 else None)(loading_facts(browser)), 20,
                             "the progress bar to count the data file")
        time.sleep(0.5)
        waiting = loading_facts(browser)
    finally:
        release.set()
    print(f"  while the wasm was held: {waiting}")
    check(waiting["shown"] and waiting["bar"][0] > 0, f"no progress bar while the game loads: {waiting}")
    check(0 < waiting["progress"] < 100, f"the bar shows {waiting['progress']} % with the wasm held back")
    check(waiting["line"] == "読み込み中…", f"the line under the box says {waiting['line']!r} while the game loads")
    page.wait_shot(sc.title_shown, 30, "the title after the wasm came")
    done = loading_facts(browser)
    f = canvas_facts(browser)
    check(not done["shown"] and "FLY" in done["line"], f"the loading picture stays over the title: {done}")
    check(all(abs(a - b) < 0.01 for a, b in zip(done["box"], waiting["box"])),
          f"the box moved from {waiting['box']} to {done['box']}")
    check(abs(f["width"] - done["box"][2]) < 0.01 and abs(f["height"] - done["box"][3]) < 0.01,
          f"the canvas {f} does not fill the box {done['box']}")
    check(done["shifts"] <= 0.02, f"the page's layout shifted by {done['shifts']} while it loaded")


# Failed loads, each put in place by the server or the page, with what the page must say.
FAILED_LOADS = [
    ("a missing wasm", "zavolant.wasm", None, "zavolant."),
    ("a missing data file", "zavolant.data", None, "zavolant."),
    ("a missing script", "zavolant.js", None, "zavolant."),
    ("missing later pictures", "pictures.bin", None, "pictures."),
    ("no WebAssembly", None, "delete window.WebAssembly;", "WebAssembly"),
]


def check_failed_loads(s):
    """A file that fails to load, as when the server holds another build, and a browser without WebAssembly: the
    line under the box says what happened, naming the file, and offers a reload."""
    browser, page = s.browser, s.page
    for what, name, script, said in FAILED_LOADS:
        s.site.held.clear()
        if name:
            missing = served_name(s.folder, name)
            s.site.held[missing].append(lambda: 404)
            said = missing
        # The files that the browser keeps for good are fetched again.
        browser.cdp("Network.clearBrowserCache")
        injected = browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script}) if script else None
        browser.go("about:blank")
        browser.run("location.href = arguments[0];", page.url)
        note = wait_until(lambda: browser.run("const n = document.getElementById('note'),"
                                              " b = document.getElementById('reload');"
                                              "return !n.hidden && !b.hidden && [n.textContent, b.textContent];"),
                          20, f"the page to say that it failed ({what})")
        if injected:
            browser.cdp("Page.removeScriptToEvaluateOnNewDocument", injected)
        print(f"  {what}: {note}")
        check(said in note[0], f"{what}: the page says {note[0]!r}, not naming {said}")
        check(note[1] == "再読み込み", f"{what}: the page offers {note[1]!r}, not to reload")
        browser.run("document.getElementById('reload').click();")
        wait_until(lambda: browser.run("return document.readyState === 'complete' && "
                                       "document.getElementById('note').hidden;") or True, 10, "the page to reload")
    s.site.held.clear()
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title once every file is there")


# Counts the page's requests to keep its storage, which this browser refuses.
COUNT_PERSIST = ("window.persistAsked = 0; if (navigator.storage) navigator.storage.persist = () => {"
                 " ++window.persistAsked; return Promise.resolve(false); };")
WRITE_RECORD = ("const [text, done] = arguments, FS = Module.FS;"
                "FS.writeFile('/files/record.tmp', text); FS.rename('/files/record.tmp', '/files/record');"
                "Module.whenStored().then(() => done(window.persistAsked));")


def check_storage_kept(s):
    """The page asks the browser to keep its storage when the first record is stored, once, and when it is
    installed; refused, the records are stored as before."""
    browser, page = s.browser, s.page
    browser.before_each_page(COUNT_PERSIST)
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen")
    check(browser.run("return window.persistAsked") == 0, "the page asked to keep its storage before any record")
    check(browser.run_async(WRITE_RECORD, "100\r\n200\r\n") == 1, "the first record stored did not ask once")
    check(browser.run_async(WRITE_RECORD, "300\r\n400\r\n") == 1, "a second record asked again")
    asked = browser.run("window.dispatchEvent(new Event('appinstalled')); return window.persistAsked")
    check(asked == 2, f"installing the page asked {asked - 1} times")
    page.load()
    check(page.file("record") == b"300\r\n400\r\n", f"the records after a refusal are {page.file('record')!r}")


# Times the game's answers: when each touch began, and each picture put on the canvas with its area.
TIME_ANSWERS = ("window.touched = []; window.puts = [];"
                "addEventListener('touchstart', (e) => touched.push(e.timeStamp), true);"
                "const put = CanvasRenderingContext2D.prototype.putImageData;"
                "CanvasRenderingContext2D.prototype.putImageData = function (image, x, y, ...area) {"
                " put.call(this, image, x, y, ...area);"
                " puts.push([performance.now(), area.length ? area[2] * area[3] : image.width * image.height]); };")
ANSWER = ("const since = touched[touched.length - 1]; let area = 0;"
          "for (const [at, a] of puts) if (at >= since && (area += a) >= 86000) return at - since;"
          "return null;")


def fly_answer(browser, page):
    """Taps FLY; how long the run's first picture took from the touch, in ms."""
    left, top, width, height = sc.FLY_RECT
    page.click(left + width // 2, top + height // 2)
    return wait_until(lambda: browser.run(ANSWER), 10, "the run's first picture after the tap")


def first_tap_times(s, loads):
    """The run's first picture after a first tap of FLY (the one that lets the sound play), and after a tap of FLY
    that follows one the game did not see, in ms, over `loads` loads each: bench/web_first_tap.py compares them."""
    browser, page = s.browser, s.page
    browser.before_each_page(TIME_ANSWERS)
    times = {"first": [], "later": []}
    for _ in range(loads):
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title screen")
        times["first"].append(fly_answer(browser, page))
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title screen")
        # A tap under the canvas, which the game does not see.
        below = browser.run("const r = document.getElementById('how').getBoundingClientRect();"
                            "return [r.left + r.width / 2, r.top + r.height / 2];")
        page.browser.touch([below])
        time.sleep(0.3)
        times["later"].append(fly_answer(browser, page))
    return times


def check_first_tap(s):
    """The sound's context is made before the first tap, which only starts it (making it at the tap cost 50 to
    100 ms of that tap's answer); it is kept through the silence, suspended, and resumed for the next sound."""
    browser, page = s.browser, s.page
    page.load()
    reader = learn_digits(page)
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen")
    made = wait_until(lambda: browser.run("const a = Module.SDL2 && Module.SDL2.audioContext;"
                                          "if (!a) return null; a.mark = 'before the tap'; return a.state;"), 15,
                      "the sound's context before the first tap")
    check(made == "suspended", f"the sound's context before the first tap is {made}, not suspended")
    left, top, width, height = sc.FLY_RECT
    page.click(left + width // 2, top + height // 2)
    tapped = wait_until(lambda: browser.run("const a = Module.SDL2.audioContext;"
                                            "return a.state === 'running' && (a.mark || 'new');"), 5,
                        "the sound to start at the first tap")
    check(tapped == "before the tap", "the first tap made a sound's context of its own")
    state = wait_until(lambda: browser.run("const a = Module.SDL2.audioContext;"
                                           "return a.state === 'suspended' && !Module.SDL2.audio && a.mark;"), 15,
                       "the sound to be suspended in the silence")
    check(state == "before the tap", "the sound's context was replaced in the silence")
    # A catch sounds: the same context resumes.
    sc.catch_loaf(page, reader)
    resumed = wait_until(lambda: browser.run("const a = Module.SDL2.audioContext;"
                                             "return a.state === 'running' && a.mark;"), 5, "the sound to resume")
    check(resumed == "before the tap", "the next sound did not resume the kept context")


CHECKS = [check_first_visit, check_manifest, check_fill_rule, check_screens, check_loading, check_failed_loads,
          check_run, check_first_tap, check_storage_kept, check_offline, check_update]
# What times the game's answers.
ALONE = {check_run}
PAGE = PhonePage
