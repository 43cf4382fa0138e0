#!/usr/bin/env python3
"""The web game's costs in headless Chromium (every process of it counted), beside what the browser needs at
least, measured in the same browser and the same run:
- the CPU during RUN_SPAN seconds of a run started with FLY, beside a bare page that puts a whole new picture on a
  canvas of the game's size 64 times a second (the game's tick rate), shown at the game's scale; the run's goal
  is at most 1.15 times the bare page. Beside it too, the bare page with the canvas hints that the game gives
  (opaque, shown apart from the page's frames), which spare the browser a copy of the canvas at each frame. Two
  rounds, in turns, for the noise of a shared machine;
- the CPU on the title screen;
- what a first visit loads (every file the browser asks for, as `make serve-web`'s server sends it): at most
  1.1 MiB in all;
- how soon the title's first frame is on the canvas after navigation, on a first visit and on a reload;
- the desktop game under its private Xvfb over the same span of a run.
These machines are shared and noisy: compare the figures of one run.

    bench/web_cpu.py [site-dir] [build-dir]
"""
import os
import sys
import tempfile
import time
from pathlib import Path
from statistics import mean

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "web"))
sys.path.insert(0, str(ROOT / "bench"))
from browser import Browser, Page, Site  # noqa: E402
from harness import screens as sc  # noqa: E402
from harness.checks import wait_until  # noqa: E402
from whole_program import RUN_SPAN, cpu_seconds, session  # noqa: E402

RUN_GOAL = 1.15
FIRST_VISIT_GOAL = 1.1 * 1024 * 1024

# Two pictures of noise made once, put in turn on the whole canvas on the game's grid of 64 ticks a second,
# with no work per pixel: what any page showing a changing canvas of this size costs the browser.
BARE_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>bare canvas</title><style>
html, body { margin: 0; height: 100%; background: #111; overflow: hidden; }
body { display: flex; align-items: center; justify-content: center; }
canvas { display: block; image-rendering: pixelated; }
</style></head><body><canvas id="canvas" width="400" height="430"></canvas><script>
const canvas = document.getElementById("canvas");
// "?hints": the canvas opaque and shown apart from the page's frames, as the game asks for its own.
const context = canvas.getContext("2d", location.search == "?hints" ? { alpha: false, desynchronized: true } : {});
const [width, height] = location.hash.slice(1).split("x");
canvas.style.width = width; canvas.style.height = height;
const pictures = [1, 2].map((seed) => {
  const image = context.createImageData(400, 430), pixels = new Uint32Array(image.data.buffer);
  for (let i = 0; i < pixels.length; ++i) pixels[i] = 0xff000000 | (Math.imul(i + seed, 2654435761) >>> 8);
  return image;
});
const period = 1000 / 64, start = performance.now();
let frame = 0;
const tick = () => {
  context.putImageData(pictures[frame++ & 1], 0, 0);
  setTimeout(tick, Math.max(0, start + frame * period - performance.now()));
};
tick();
</script></body></html>"""


def descendants(pid):
    """The process and all its children, grandchildren and so on."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def browser_cpu(browser, span):
    """The CPU share of the browser's processes over `span` seconds; those that end meanwhile count as far as
    seen."""
    pids = descendants(browser.driver.pid)

    def total():
        seconds = 0.0
        for p in pids:
            try:
                seconds += cpu_seconds(p)
            except (OSError, ValueError):
                pass
        return seconds
    before = total()
    time.sleep(span)
    return (total() - before) / span


FIRST_FRAME = """const done = arguments[0], canvas = document.getElementById('canvas');
const look = () => {
    const painted = canvas.width == 400 && canvas.getContext('2d').getImageData(200, 100, 1, 1).data[3] > 0;
    if (painted) done(performance.now()); else setTimeout(look, 5);
};
look();"""


def first_visit(site):
    """The bytes that a first visit loads, as the server sent them (compressed where the browser asked), and the
    files asked for; counted once the browser has asked for nothing more for two seconds."""
    def quiet():
        count = len(site.requested)
        time.sleep(2)
        return count == len(site.requested)
    wait_until(quiet, 60, "the first visit's downloads to end", interval=0)
    files = [f"{name} {count / 1024:.0f} KiB ({site.encodings.get(name) or 'identity'})"
             for name, count in site.sent.items()]
    return sum(site.sent.values()), files


def web_figures(folder):
    site, browser = Site(folder), Browser()
    bare_folder = tempfile.mkdtemp(prefix="zavolant-bare-")
    (Path(bare_folder) / "bare.html").write_text(BARE_PAGE)
    bare_site = Site(bare_folder)
    try:
        page = Page(browser, site.url)
        for visit in ("first visit", "reload"):
            browser.go(site.url)
            print(f"the title's first frame, {visit}: {browser.run_async(FIRST_FRAME):.0f} ms after navigation",
                  flush=True)
            if visit == "first visit":
                size, files = first_visit(site)
                print(f"a first visit loads {size / 1024 / 1024:.2f} MiB "
                      f"(goal at most {FIRST_VISIT_GOAL / 1024 / 1024:.1f} MiB): {', '.join(files)}", flush=True)
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title screen")
        title = browser_cpu(browser, RUN_SPAN)
        print(f"on the title: game {100 * title:.1f} % of one core", flush=True)
        games, bares, hinted = [], [], []
        for round_ in (1, 2):
            if round_ > 1:
                page.load()
            sc.start_run(page)
            size = browser.run("const c = document.getElementById('canvas'); return [c.style.width, c.style.height];")
            games.append(browser_cpu(browser, RUN_SPAN))
            browser.go(f"{bare_site.url}bare.html#{size[0]}x{size[1]}")
            bares.append(browser_cpu(browser, RUN_SPAN))
            browser.go(f"{bare_site.url}bare.html?hints#{size[0]}x{size[1]}")
            hinted.append(browser_cpu(browser, RUN_SPAN))
            print(f"round {round_}: the game's run {100 * games[-1]:.1f} %, the bare page {100 * bares[-1]:.1f} %, "
                  f"with the game's canvas hints {100 * hinted[-1]:.1f} % of one core (canvas {size[0]} x {size[1]})",
                  flush=True)
        return mean(games), mean(bares), mean(hinted)
    finally:
        browser.close()
        site.close()
        bare_site.close()


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build-web" / "site"))
    build = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else str(ROOT / "build"))
    game, bare, hinted = web_figures(web)
    print(f"during a run: the game {100 * game:.1f} %, the bare page {100 * bare:.1f} % of one core: "
          f"{game / bare:.2f} x (goal at most {RUN_GOAL} x); {game / hinted:.2f} x the bare page with the game's "
          f"canvas hints ({100 * hinted:.1f} %)", flush=True)
    if os.path.exists(os.path.join(build, "zavolant")):
        desktop = session(os.path.join(build, "zavolant"), str(ROOT / "files"))
        print(f"desktop game during a run: game {100 * desktop['game_cpu']:.1f} %, "
              f"X server {100 * desktop['x_cpu']:.1f} % of one core")


if __name__ == "__main__":
    main()
