#!/usr/bin/env python3
"""How soon the web game's title comes on a phone on a slow network: the site served as `make serve-web` serves
it, a first visit in a fresh headless Chromium emulating a phone (390 x 844 at 3) on slow 4G (150 ms of latency,
1.6 Mbit/s down, 750 kbit/s up, DevTools' network emulation), timed from navigation to the game's first picture
on the canvas. The goal is at most 4 s. Also what the visit downloaded, by file and encoding. Three tries; these
machines are shared and noisy.

    bench/web_load.py [site-dir]
"""
import contextlib
import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "web"))
from browser import Browser, Site  # noqa: E402
from harness.checks import wait_until  # noqa: E402

GOAL_S = 4.0
SLOW_4G = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}
PHONE = {"deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 3, "touch": True},
         "userAgent": "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                      "Chrome/126.0.0.0 Mobile Safari/537.36"}
# The moment of the game's first picture, from the navigation's start.
FIRST_PICTURE = """const done = arguments[0];
const look = () => {
  const frame = document.getElementById('frame');
  if (frame && frame.classList.contains('drawn')) done(performance.now()); else requestAnimationFrame(look);
};
look();"""


@contextlib.contextmanager
def phone_visit(folder):
    """A first visit's server and browser: `folder` served as `make serve-web` serves it, and a fresh headless
    Chromium emulating the phone; both closed afterwards."""
    site, browser = Site(folder), Browser(phone=PHONE, extra=["--force-device-scale-factor=3"])
    try:
        yield site, browser
    finally:
        browser.close()
        site.close()


def one_visit(folder):
    with phone_visit(folder) as (site, browser):
        browser.cdp("Network.enable")
        browser.cdp("Network.emulateNetworkConditions", SLOW_4G)
        browser.go("about:blank")
        browser.run("location.href = arguments[0];", site.url)
        wait_until(lambda: browser.run("return location.href") == site.url and browser.run(
            "return !!document.getElementById('frame')"), 30, "the page", interval=0.02)
        title_ms = browser.run_async(FIRST_PICTURE)
        time.sleep(1)
        return title_ms / 1000, dict(site.sent), dict(site.encodings)


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build-web" / "site"))
    times = []
    for attempt in range(3):
        seconds, sent, encodings = one_visit(folder)
        times.append(seconds)
        print(f"try {attempt + 1}: the title after {seconds:.2f} s; downloaded {sum(sent.values()) / 1024:.0f} KiB: "
              + ", ".join(f"{name} {count / 1024:.0f} KiB ({encodings.get(name) or 'identity'})"
                          for name, count in sent.items()), flush=True)
    print(f"slow 4G: the title after {min(times):.2f} to {max(times):.2f} s (goal at most {GOAL_S} s)")


if __name__ == "__main__":
    main()
