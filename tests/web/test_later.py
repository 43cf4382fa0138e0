"""The pictures that the web page fetches after the title, in a file of their own (run_check.py runs each check): the
title plays while a slow server holds the file back, and a run ends on its rank picture once the file has come; a
run that ends before the file came waits for it, and then shows the right picture, never another."""

import os
import re
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from harness import screens as sc  # noqa: E402
from harness.checks import check  # noqa: E402

# How long the server holds the file after the press that ends a run.
HOLD_S = 3


def later_name(folder):
    found = [n for n in os.listdir(folder) if re.fullmatch(r"pictures\.[0-9a-f]{12}\.bin", n)]
    check(len(found) == 1, f"the site holds {found} for the later pictures")
    return found[0]


def play_to_click_sign(page):
    """A run started and left alone to its end, where the CLICK sign asks for the result."""
    sc.start_run(page)
    page.wait_shot(sc.click_sign_shown, 90, "the CLICK sign at the end of the run")


def check_title_before_pictures(s):
    """The title shows and a run starts while the server holds the later pictures back; once they have come,
    the run's end shows its rank picture."""
    page, site, name = s.page, s.site, later_name(s.folder)
    release = threading.Event()
    site.held[name].append(lambda: release.wait(60) and None)
    try:
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title while the later pictures are held back")
        time.sleep(0.5)
        check(name in site.requested and name not in site.sent,
              f"the page asked for {site.requested}, got {dict(site.sent)}: not the later pictures held back")
        sc.start_run(page)
    finally:
        release.set()
    page.wait_shot(sc.click_sign_shown, 90, "the CLICK sign at the end of the run")
    check(site.sent[name] > 0, "the later pictures were never sent")
    page.click(300, 250)
    page.wait_shot(sc.result_shown, 10, "the rank picture of a run without a catch")


def check_result_waits(s):
    """A run that ends while the server still holds the later pictures back waits for them at the press that
    asks for the result, and then shows its rank picture."""
    page, site, name = s.page, s.site, later_name(s.folder)
    release = threading.Event()
    site.held[name].append(lambda: release.wait(120) and None)
    try:
        page.load()
        play_to_click_sign(page)
        check(name not in site.sent, "the later pictures came although held back")
        # The page is busy waiting from the press on: only this thread can let the file go.
        threading.Timer(HOLD_S, release.set).start()
        pressed = time.monotonic()
        page.click(300, 250)
        shown = page.wait_shot(lambda s: not sc.click_sign_shown(s), 30, "a picture after the CLICK sign")
        waited = time.monotonic() - pressed
    finally:
        release.set()
    check(sc.result_shown(shown), "the first picture after the press is not the run's rank picture")
    check(waited >= HOLD_S - 0.5, f"the result came {waited:.1f} s after the press, before the pictures")
    print(f"  the result came {waited:.1f} s after the press, with the pictures held {HOLD_S} s")
    page.check_alive()


CHECKS = [check_title_before_pictures, check_result_waits]
