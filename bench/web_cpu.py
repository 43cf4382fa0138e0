#!/usr/bin/env python3
"""The browser's CPU during a run of the web game, beside the desktop game's: headless Chromium (every process
of it) for RUN_SPAN seconds of a run started with FLY, after as long on the title screen; the desktop game under
its private Xvfb over the same span of a run. Also how soon the title's first frame is on the canvas after
navigation, on a first visit and on a reload. These machines are shared and noisy: compare the figures of one run.

    bench/web_cpu.py [build-web-dir] [build-dir]
"""
import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "web"))
sys.path.insert(0, str(ROOT / "bench"))
from browser import Browser, Page, Site  # noqa: E402
from harness import screens as sc  # noqa: E402
from whole_program import RUN_SPAN, cpu_seconds, session  # noqa: E402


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


def browser_cpu(pids, span):
    """The CPU share of the given processes over `span` seconds; those that end meanwhile count as far as seen."""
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


def web_figures(folder):
    site, browser = Site(folder), Browser()
    try:
        page = Page(browser, site.url)
        for visit in ("first visit", "reload"):
            browser.go(site.url)
            print(f"the title's first frame, {visit}: {browser.run_async(FIRST_FRAME):.0f} ms after navigation",
                  flush=True)
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title screen")
        pids = descendants(browser.driver.pid)
        title = browser_cpu(pids, RUN_SPAN)
        sc.start_run(page)
        run = browser_cpu(descendants(browser.driver.pid), RUN_SPAN)
        return title, run
    finally:
        browser.close()
        site.close()


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build-web"))
    build = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else str(ROOT / "build"))
    title, run = web_figures(web)
    print(f"headless Chromium, all its processes: title {100 * title:.1f} %, run {100 * run:.1f} % of one core",
          flush=True)
    desktop = session(os.path.join(build, "zavolant"), str(ROOT / "files"))
    print(f"desktop game during a run: game {100 * desktop['game_cpu']:.1f} %, "
          f"X server {100 * desktop['x_cpu']:.1f} % of one core")


if __name__ == "__main__":
    main()
