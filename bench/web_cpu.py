#!/usr/bin/env python3
"""The browser's CPU during a run of the web game, beside the desktop game's: headless Chromium (every process
of it) for RUN_SPAN seconds of a run started with FLY, after as long on the title screen; the desktop game under
its private Xvfb over the same span of a run. These machines are shared and noisy: compare the figures of one run.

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


def web_figures(folder):
    site, browser = Site(folder), Browser()
    try:
        page = Page(browser, site.url)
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
