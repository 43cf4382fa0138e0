#!/usr/bin/env python3
"""How long the page's main thread is held at a time while the game starts on a phone: a first visit in a fresh
headless Chromium emulating a phone (390 x 844 at 3) with its processor slowed four times, as Lighthouse's mobile
score slows it, the site served as `make serve-web` serves it. Lists each task of 50 ms or more (the browser's
long tasks) from navigation until two seconds after the title shows (the sound's context made) and their blocking
time, the part of each beyond 50 ms, counted from the first contentful paint as Lighthouse counts it. The goal is
a blocking time under 100 ms (Lighthouse's total blocking time at 98 and more). Three tries; these machines are
shared and noisy.

    bench/web_start_tasks.py [site-dir]
"""
import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "web"))
sys.path.insert(0, str(ROOT / "bench"))
from web_load import phone_visit  # noqa: E402 (also puts the harness on the path)
from harness.checks import wait_until  # noqa: E402

GOAL_MS = 100
SLOWDOWN = 4
# Recorded from the page's first script on: the long tasks and the first contentful paint.
OBSERVE = """window.zavolantTasks = [];
new PerformanceObserver((list) => {
  for (const task of list.getEntries()) window.zavolantTasks.push([task.startTime, task.duration]);
}).observe({ type: "longtask", buffered: true });"""
SEEN = """const paint = performance.getEntriesByName("first-contentful-paint")[0];
return { tasks: window.zavolantTasks, paint: paint ? paint.startTime : 0 };"""


def one_visit(folder):
    with phone_visit(folder) as (site, browser):
        browser.go("about:blank")
        browser.cdp("Emulation.setCPUThrottlingRate", {"rate": SLOWDOWN})
        browser.before_each_page(OBSERVE)
        browser.run("location.href = arguments[0];", site.url)
        wait_until(lambda: browser.run("return !!document.querySelector('#frame.drawn')"), 60, "the title",
                   interval=0.05)
        time.sleep(2)
        return browser.run(SEEN)


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build-web" / "site"))
    blocking = []
    for attempt in range(3):
        seen = one_visit(folder)
        tasks = seen["tasks"]
        blocked = sum(max(0, start + length - max(start, seen["paint"]) - 50) for start, length in tasks
                      if start + length > seen["paint"])
        blocking.append(blocked)
        print(f"try {attempt + 1}: first contentful paint at {seen['paint']:.0f} ms; long tasks "
              + (", ".join(f"{length:.0f} ms at {start:.0f}" for start, length in tasks) or "none")
              + f"; blocking {blocked:.0f} ms", flush=True)
    print(f"{SLOWDOWN}x slower processor: blocking {min(blocking):.0f} to {max(blocking):.0f} ms while the game starts "
          f"(goal under {GOAL_MS} ms)")


if __name__ == "__main__":
    main()
