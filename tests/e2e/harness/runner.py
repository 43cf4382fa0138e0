"""Runs the cases of one end-to-end test file: the command line, the context each case gets, and the evidence kept
of a failure."""

import argparse
import os
import shutil
import sys
import time
import traceback

from .checks import Failure
from .game import Game
from .pictures import CONVERT, ROOT, DigitReader, is_white
from .screens import LEFT_TEXT
from .systems import SYSTEMS


class Context:
    def __init__(self, args, system, evidence_dir, name):
        self.binary, self.files, self.package = args.binary, args.files, args.package
        self.window_manager = getattr(args, "window_manager", None)
        self.system = system
        self.evidence_dir, self.name = evidence_dir, name

    def game(self, **options):
        return Game(self, **options)

    def keep_evidence(self, game):
        """Saves what the screen showed when a check failed."""
        os.makedirs(self.evidence_dir, exist_ok=True)
        prefix = os.path.join(self.evidence_dir, self.name)
        try:
            if game.last_shot is not None:
                game.last_shot.save(prefix + "-last-checked.png")
            if game.xvfb is not None and game.xvfb.poll() is None and game.window is not None:
                game.screen().save(prefix + "-screen.png")
            if getattr(game, "stderr_file", None):
                shutil.copy(game.stderr_path, prefix + "-stderr.txt")
            for log, suffix in (("xvfb_log", "-xvfb.log"), ("wm_log", "-wm.log")):
                if getattr(game, log, None):
                    shutil.copy(getattr(game, log).name, prefix + suffix)
        except Exception as problem:  # the failure itself matters more than its pictures
            print(f"  (could not save all evidence: {problem})")

    def digits(self):
        """A DigitReader taught by a game whose records hold every digit."""
        global _digits
        if _digits is None:
            reader = DigitReader()
            with self.game(record=b"1234567890\r\n0\r\n") as g:
                g.wait_main_window()
                s = g.wait_shot(lambda s: s.count(LEFT_TEXT, is_white) > 100, 30, "the record texts")
                reader.learn(s, LEFT_TEXT, is_white, "1234567890")
            _digits = reader
        return _digits


_digits = None


def only(*systems):
    """Marks a case that checks what one system alone has, to be run on it alone."""
    def mark(case):
        case.systems = systems
        return case
    return mark


# How a run ends that could not be made: a window manager asked for is not installed (CTest's SKIP_RETURN_CODE).
SKIPPED = 77


def main(cases, tools=(), window_managers=()):
    """Runs the cases; with window_managers, under the one that --window-manager names (the first by default), which
    the cases find as ctx.window_manager."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "zavolant"))
    parser.add_argument("--files", default=os.path.join(ROOT, "files"))
    parser.add_argument("--package", help="the package or installer, for the tests of the installed game")
    parser.add_argument("--system", choices=sorted(SYSTEMS), default="linux",
                        help="how the game is started: the Linux program, or the Windows program under Wine")
    parser.add_argument("--evidence", default=os.path.join(ROOT, "build", "e2e-failures"),
                        help="where the screenshots and logs of a failure go")
    if window_managers:
        parser.add_argument("--window-manager", choices=window_managers, default=window_managers[0])
    args = parser.parse_args()
    args.binary, args.files = os.path.abspath(args.binary), os.path.abspath(args.files)
    for tool in ("Xvfb", "xdotool", CONVERT) + tuple(tools):
        if not shutil.which(tool):
            print(f"missing tool: {tool}")
            sys.exit(2)
    if window_managers and not shutil.which(args.window_manager):
        print(f"skipped: {args.window_manager} is not installed")
        sys.exit(SKIPPED)

    passed = failed = 0
    system = SYSTEMS[args.system]()
    try:
        for case in cases:
            name = case.__name__
            if args.system not in getattr(case, "systems", (args.system,)):
                print(f"skip {name} (not on {args.system})", flush=True)
                continue
            started = time.monotonic()
            try:
                case(Context(args, system, args.evidence, name))
            except Exception as problem:
                failed += 1
                detail = str(problem) if isinstance(problem, Failure) else traceback.format_exc()
                print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {detail}", flush=True)
            else:
                passed += 1
                print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
    finally:
        system.close()
    if failed:
        print(f"screenshots and logs of the failures: {args.evidence}")
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
