#!/usr/bin/env python3
"""How soon a run starts after the first tap on the page on an emulated phone (the tap that lets the sound play)
beside a tap after one that the game did not see: the run's first picture on the canvas, timed from the touch,
over five loads each. The goal: the first tap answers like the rest (within 10 ms). Shared machines are noisy:
compare the medians.

    bench/web_first_tap.py [site-dir]
"""
import os
import statistics
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "web"))
from browser import Session  # noqa: E402
import test_phone  # noqa: E402

GOAL_MS = 10


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build-web" / "site"))
    with tempfile.TemporaryDirectory() as evidence:
        session = Session(test_phone, folder, evidence)
        try:
            times = test_phone.first_tap_times(session, 5)
        finally:
            session.close()
    first, later = statistics.median(times["first"]), statistics.median(times["later"])
    print(f"the run's first picture after the first tap: {times['first']} ms; after a later tap: {times['later']} ms")
    print(f"first tap {first:.1f} ms against {later:.1f} ms, {first - later:+.1f} ms (goal at most {GOAL_MS} ms more)")


if __name__ == "__main__":
    main()
