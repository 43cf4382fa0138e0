#!/usr/bin/env python3
"""Instructions per frame of a run of the real game under a private Xvfb, counted by valgrind's callgrind, side
by side with the game built from an earlier commit (e5c5317 unless told otherwise):

    bench/run_instructions.py [build-dir] [--base COMMIT | --base-build DIR | --no-base] [--span SECONDS]
                              [--rounds N]

Each build is started under callgrind, FLY is clicked, and once the sky shows the counters are zeroed and read
again after --span seconds of the run: the instructions of the whole process (event wait, ticks, composing,
presenting) divided by the frames painted meanwhile. An instruction count does not depend on what else the
machine runs, so unlike the CPU shares of whole_program.py one run's figures compare with another's; a run
slowed by callgrind still paints one frame per fast tick. What a frame holds (how many loaves fly) varies with the
run's draws by a few per cent: the builds take turns for --rounds runs each and the medians are compared. The earlier commit is built as whole_program.py builds
it, under <build-dir>/bench-base-COMMIT.
"""
import os
import re
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

from whole_program import BenchContext, comparison_arguments, compared_builds
from harness import screens as sc  # noqa: E402  (whole_program puts the harness on the path)
from harness.game import Game  # noqa: E402
from harness.systems import Linux  # noqa: E402

DEFAULT_BASE = "e5c5317"
SETTLE = 1.0     # seconds of the run before counting
SLOW = 120       # seconds that a start under callgrind may take
FRAME = re.compile(r"FormView::paint\(\)")


class Callgrind(Linux):
    """Programs started under callgrind, its counts written to `out`."""

    def __init__(self, out):
        self.out = out

    def command(self, binary, *args):
        return ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + self.out, binary, *args]


def counts(dump):
    """The dump's instructions and the calls of the function that paints a frame."""
    total, calls, names, counting = 0, 0, {}, False
    with open(dump) as f:
        for line in f:
            if line.startswith("summary:"):
                total = int(line.split()[1])
            elif line.startswith(("fn=", "cfn=")):
                # Callgrind names a function in full once, then by its number alone.
                number, _, name = line.strip().partition("=")[2].partition(" ")
                if name:
                    names[number] = name
                counting = line.startswith("cfn=") and FRAME.search(names.get(number, "")) is not None
            elif line.startswith("calls=") and counting:
                calls += int(line[len("calls="):].split()[0])
                counting = False
    return total, calls


def run_counts(binary, files, span):
    """(instructions, frames) of `span` seconds of a run."""
    with tempfile.TemporaryDirectory(prefix="zavolant-bench-callgrind-") as work:
        out = os.path.join(work, "callgrind.out")
        context = BenchContext(binary, files)
        context.system = Callgrind(out)
        with Game(context) as g:
            g.wait_main_window(timeout=SLOW)
            g.wait_shot(sc.title_shown, SLOW, "the title screen")
            g.click(sc.FLY_RECT[0] + 58, sc.FLY_RECT[1] + 13)
            g.wait_shot(sc.sky_shown, SLOW, "the day sky of a run after clicking FLY")
            time.sleep(SETTLE)
            pid = str(g.proc.pid)
            subprocess.run(["callgrind_control", "--zero", pid], check=True, stdout=subprocess.DEVNULL)
            time.sleep(span)
            subprocess.run(["callgrind_control", "--dump=run", pid], check=True, stdout=subprocess.DEVNULL)
            # The dump is written once the program next runs, and whole once a later line names the totals.
            dump = Path(out + ".1")
            deadline = time.monotonic() + SLOW
            while not (dump.exists() and "\ntotals:" in dump.read_text()):
                g.check_alive()
                if time.monotonic() > deadline:
                    raise SystemExit(f"{binary}: callgrind wrote no counts of the run")
                time.sleep(0.2)
        return counts(dump)


def main():
    parser = comparison_arguments(__doc__, DEFAULT_BASE)
    parser.add_argument("--span", type=float, default=10.0, help="seconds of the run counted (default %(default)s)")
    parser.add_argument("--rounds", type=int, default=3, help="runs per build, taking turns (default %(default)s)")
    args = parser.parse_args()
    builds = compared_builds(args, Path(args.build).resolve())

    per_frame = {name: [] for name in builds}
    for round_ in range(args.rounds):
        for name, (binary, files) in builds.items():
            print(f"run {round_ + 1} of {name} under callgrind ...", flush=True)
            total, frames = run_counts(str(binary), str(files), args.span)
            per_frame[name].append(total / max(frames, 1))

    print(f"\ninstructions per frame of a run{'':10}{'median':>10}{'least':>10}{'most':>10}")
    for name, figures in per_frame.items():
        print(f"{name:41}{statistics.median(figures):>10,.0f}{min(figures):>10,.0f}{max(figures):>10,.0f}")
    if len(per_frame) > 1:
        base, current = (statistics.median(figures) for figures in per_frame.values())
        print(f"\ncurrent/base: {current / base:.3f}")


if __name__ == "__main__":
    main()
