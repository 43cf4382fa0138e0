#!/usr/bin/env python3
"""Whole-program figures of the real game under a private Xvfb, side by side with the game built
from an earlier commit (44ca74e unless told otherwise) and a bare SDL2 window, all from one run:

  start to painted window, peak memory (VmHWM), wake-ups per second of the whole process (context
  switches of all its threads) on the title screen and on the result screen with the pointer still,
  how soon the first sound is written after the FLY click (SDL's disk audio driver), and the CPU of
  the game and of the X server during a run; for the current build also the start with a records
  line of 10 MB (to its error box).

    bench/whole_program.py [build-dir] [--base COMMIT | --base-build DIR | --no-base] [--rounds N]
    bench/whole_program.py [build-dir] --scale-cost [--rounds N]

The earlier commit is unpacked with `git archive` and built once under <build-dir>/bench-base-COMMIT.
The game is driven with the end-to-end harness, each session on its own Xvfb. These machines are
shared and noisy: compare the ratios of one run, not figures of different runs.
"""
import argparse
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from harness import display as x  # noqa: E402
from harness import screens as sc  # noqa: E402
from harness.checks import check  # noqa: E402
from harness.game import CLIENT_H, CLIENT_W, Game  # noqa: E402
from harness.systems import Linux  # noqa: E402

DEFAULT_BASE = "44ca74e"
SETTLE = 1.0        # seconds after a screen appears before measuring it
IDLE_SPAN = 10.0    # seconds of a still screen counted for wake-ups
RUN_SPAN = 10.0     # seconds of a run counted for CPU
QUIET = 4.0         # seconds on the result screen before counting: the device closes after 3


# ---------------------------------------------------------------- builds

def build_base(build, commit):
    """The game at `commit`, built once beside the current build; returns (binary, files)."""
    home = build / f"bench-base-{commit}"
    source, binary_dir = home / "src", home / "build"
    if not (source / "CMakeLists.txt").exists():
        source.mkdir(parents=True, exist_ok=True)
        archive = subprocess.run(["git", "-C", str(ROOT), "archive", commit], capture_output=True, check=True)
        subprocess.run(["tar", "-x", "-C", str(source)], input=archive.stdout, check=True)
    launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"] \
        if shutil.which("ccache") else []
    subprocess.run(["cmake", "-S", str(source), "-B", str(binary_dir), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                    "-DZAVOLANT_TESTS=OFF", "-DZAVOLANT_BENCH=OFF", *launcher], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(binary_dir), "-j2", "--target", "zavolant"], check=True,
                   stdout=subprocess.DEVNULL)
    return binary_dir / "zavolant", source / "files"


# ---------------------------------------------------------------- process figures

def cpu_seconds(pid):
    """CPU time of the process's living threads, to the nanosecond: /proc/PID/stat counts in clock
    ticks, 10 ms each, too coarse for a process that uses a few milliseconds a second. A thread
    that ends while measured loses its share, so measure where the threads stay (during a run)."""
    total = 0
    for task in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            total += int(Path(task).read_text().split()[0])
        except OSError:
            continue  # the thread just ended
    return total / 1e9


def peak_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def switches(pid):
    """Context switches of every thread of the process so far, by thread."""
    counts = {}
    for task in glob.glob(f"/proc/{pid}/task/*"):
        try:
            status = Path(task, "status").read_text()
        except OSError:
            continue  # the thread just ended
        counts[task] = sum(int(line.split()[1]) for line in status.splitlines() if "ctxt_switches" in line)
    return counts


def wakeups_per_second(pid, span):
    before = switches(pid)
    time.sleep(span)
    after = switches(pid)
    return sum(n - before.get(task, 0) for task, n in after.items()) / span


def cpu_share(pids, span):
    before = [cpu_seconds(p) for p in pids]
    time.sleep(span)
    return [(cpu_seconds(p) - b) / span for p, b in zip(pids, before)]


# ---------------------------------------------------------------- a still SDL2 window, for reference

def window_painted(display, name, colour):
    """Whether the 400 x 430 window of that name shows `colour` near its top left corner."""
    for w in display.windows():
        if w.name == name and (w.w, w.h) == (CLIENT_W, CLIENT_H):
            return display.pixels((w.x + 5, w.y + 5, 1, 1)) == bytes(colour)
    return False


def start_figures(command, name, colour, cwd, display, still=0.0):
    """Seconds from start to the painted window, peak KiB, and wake-ups per second while still."""
    env = {**os.environ, "DISPLAY": display.name, "SDL_AUDIODRIVER": "dummy"}
    began = time.monotonic()
    errors = tempfile.TemporaryFile()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=errors)
    try:
        while not window_painted(display, name, colour):
            if process.poll() is not None or time.monotonic() - began > 30:
                errors.seek(0)
                raise SystemExit(f"{name}: no window (exit code {process.poll()}): {errors.read().decode()[-500:]}")
        started = time.monotonic() - began
        wakeups = None
        if still:
            time.sleep(SETTLE)
            wakeups = wakeups_per_second(process.pid, still)
        return started, peak_kib(process.pid), wakeups
    finally:
        process.terminate()
        process.wait()


def error_box_painted(display):
    """Whether an error box (a Zavolant window other than the 400 x 430 one) shows its red stop icon."""
    for w in display.windows():
        if w.name == "Zavolant" and (w.w, w.h) != (CLIENT_W, CLIENT_H):
            return display.pixels((w.x + 22, w.y + 32, 1, 1)) == bytes((214, 38, 38))
    return False


def huge_records_figures(binary, files, display, digits=10_000_000):
    """Started with a records line of `digits` digits: seconds and CPU seconds to the painted error box, peak
    KiB."""
    work = Path(tempfile.mkdtemp(prefix="zavolant-bench-records-"))
    try:
        shutil.copytree(files, work / "files", ignore=shutil.ignore_patterns("record*"))
        (work / "files" / "record").write_bytes(b"7" * digits + b"\r\n0\r\n")
        env = {**os.environ, "DISPLAY": display.name, "SDL_AUDIODRIVER": "dummy"}
        began = time.monotonic()
        process = subprocess.Popen([str(binary)], cwd=work, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            while not error_box_painted(display):
                if process.poll() is not None or time.monotonic() - began > 60:
                    raise SystemExit("no error box for the huge records line")
            return time.monotonic() - began, cpu_seconds(process.pid), peak_kib(process.pid)
        finally:
            process.kill()  # a signal to quit waits for the box to close
            process.wait()
    finally:
        shutil.rmtree(work)


# ---------------------------------------------------------------- a session of the game

def first_sound_after(path, offset, since, timeout=3.0):
    """Seconds from `since` until the disk driver's file holds a sample that is not silence past `offset`."""
    deadline = since + timeout
    while time.monotonic() < deadline:
        try:
            with open(path, "rb") as f:
                f.seek(offset)
                data = f.read()
        except FileNotFoundError:
            data = b""
        now = time.monotonic()
        if any(data):
            return now - since
        time.sleep(0.0005)
    return None


class BenchContext:
    def __init__(self, binary, files):
        self.binary, self.files = str(binary), str(files)
        self.system = Linux()

    def keep_evidence(self, game):
        pass


class DiskAudioGame(Game):
    """The harness's game, its sound written by SDL's disk driver to a file."""

    def _launch(self):
        self.audio_file = os.path.join(self.dir, "audio.raw")
        self.env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio_file)
        super()._launch()


def session(binary, files):
    """Title, a run, the result: the figures of one game session."""
    with DiskAudioGame(BenchContext(binary, files)) as g:
        g.wait_main_window()
        g.wait_shot(sc.title_shown, 30, "the title screen")
        pid = g.proc.pid
        time.sleep(SETTLE)
        title = wakeups_per_second(pid, IDLE_SPAN)

        g.move(sc.FLY_RECT[0] + 58, sc.FLY_RECT[1] + 13)
        time.sleep(0.5)
        offset = os.path.getsize(g.audio_file) if os.path.exists(g.audio_file) else 0
        # Pressed through XTest on the harness's connection: the moment of the click is known to the millisecond.
        pressed = time.monotonic()
        g.x.button(1, True)
        g.x.button(1, False)
        latency = first_sound_after(g.audio_file, offset - offset % 4, pressed)
        g.wait_shot(sc.sky_shown, 30, "the day sky of a run after clicking FLY")
        time.sleep(SETTLE)
        game_cpu, x_cpu = cpu_share([pid, g.xvfb.pid], RUN_SPAN)

        g.wait_shot(sc.click_sign_shown, 60, "the CLICK sign at the end of the run")
        g.click(300, 250)
        g.wait_shot(lambda s: not sc.click_sign_shown(s) and not sc.sky_shown(s), 10, "the result screen")
        time.sleep(QUIET)
        result = wakeups_per_second(pid, IDLE_SPAN)
        return {"title": title, "result": result, "latency": latency, "game_cpu": game_cpu, "x_cpu": x_cpu,
                "peak": peak_kib(pid)}


def run_cpu_at_scale(binary, files, scale):
    """The game's CPU share during a run with the window at a whole scale."""
    with Game(BenchContext(binary, files), env={"ZAVOLANT_SCALE": str(scale)}, screen=(1280, 1024)) as g:
        g.wait_main_window(size=(CLIENT_W * scale, CLIENT_H * scale))
        time.sleep(SETTLE)
        g.click((sc.FLY_RECT[0] + 58) * scale, (sc.FLY_RECT[1] + 13) * scale)
        time.sleep(2 * SETTLE)
        return cpu_share([g.proc.pid], RUN_SPAN)[0]


def report_scale_cost(binary, files, rounds):
    shares = {1: [], 2: []}
    for _ in range(rounds):
        for scale in shares:
            print(f"run at scale {scale} ...", flush=True)
            shares[scale].append(patiently(run_cpu_at_scale, binary, files, scale))
    one, two = (statistics.median(shares[k]) * 100 for k in (1, 2))
    print(f"\ngame CPU during a run: scale 1 {one:.2f} %, scale 2 {two:.2f} %, "
          f"scale 2 adds {two - one:+.2f} percentage points")


# ---------------------------------------------------------------- report

def patiently(measure, *args, **options):
    """A measurement, tried again when the program showed no window: a loaded machine can starve it."""
    for attempt in range(3):
        try:
            return measure(*args, **options)
        except SystemExit as failure:
            if attempt == 2:
                raise
            print(f"tried again: {failure}", flush=True)


def comparison_arguments(doc, default_base):
    """A command line naming the current build and the earlier game to compare it with."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default=str(ROOT / "build"))
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--base", default=default_base, help="commit to compare with (default %(default)s)")
    group.add_argument("--base-build", help="a build folder of the earlier game, used as it is")
    group.add_argument("--no-base", action="store_true", help="measure the current build only")
    return parser


def compared_builds(args, build):
    """{name: (binary, files)} of the earlier game, built when a commit names it, and of the current build."""
    builds = {}
    if args.base_build:
        builds["base"] = (Path(args.base_build).resolve() / "zavolant", ROOT / "files")
    elif not args.no_base:
        print(f"building {args.base} ...", flush=True)
        builds[args.base] = build_base(build, args.base)
    builds["current"] = (build / "zavolant", ROOT / "files")
    return builds


def main():
    parser = comparison_arguments(__doc__, DEFAULT_BASE)
    parser.add_argument("--rounds", type=int, default=1, help="sessions per build; medians are shown")
    parser.add_argument("--scale-cost", action="store_true",
                        help="only the CPU that scale 2 adds to a run of the current build")
    args = parser.parse_args()
    build = Path(args.build).resolve()
    if args.scale_cost:
        report_scale_cost(build / "zavolant", ROOT / "files", args.rounds)
        return

    builds = compared_builds(args, build)

    xvfb, display_name = x.start_xvfb(x.SCREEN, subprocess.DEVNULL)
    display = x.Display(display_name)
    work = Path(tempfile.mkdtemp(prefix="zavolant-bench-"))
    try:
        starts = {}
        for name, (binary, files) in [("bare", (build / "bench/zavolant_bare_window", ROOT / "files"))] + \
                list(builds.items()):
            shutil.rmtree(work / "files", ignore_errors=True)
            shutil.copytree(files, work / "files", ignore=shutil.ignore_patterns("record*"))
            if name == "bare":
                runs = [patiently(start_figures, [str(binary)], "bare", (200, 40, 40), work,
                                  display, still=IDLE_SPAN if i == 0 else 0) for i in range(3)]
            else:
                runs = [patiently(start_figures, [str(binary)], "Zavolant", (0, 0, 0), work,
                                  display) for _ in range(3)]
            starts[name] = runs
        huge = [huge_records_figures(build / "zavolant", ROOT / "files", display) for _ in range(3)]
    finally:
        display.close()
        x.stop_xvfb(xvfb)
        shutil.rmtree(work)

    sessions = {name: [] for name in builds}
    for _ in range(args.rounds):
        for name, (binary, files) in builds.items():
            print(f"session of {name} ...", flush=True)
            sessions[name].append(session(binary, files))

    def median(name, key):
        values = [s[key] for s in sessions[name] if s[key] is not None]
        return statistics.median(values) if values else None

    bare = starts["bare"]
    print(f"\nbare SDL2 window: start to painted window {min(r[0] for r in bare):.3f} s, "
          f"peak {max(r[1] for r in bare) / 1024:.1f} MiB, {bare[0][2]:.1f} wake-ups/s while still\n")
    names = list(builds)
    rows = [
        ("start to painted window", "s", 1, lambda n: min(r[0] for r in starts[n])),
        ("peak memory", "MiB", 1 / 1024, lambda n: max(max(r[1] for r in starts[n]), median(n, "peak"))),
        ("wake-ups/s, title, pointer still", "", 1, lambda n: median(n, "title")),
        ("wake-ups/s, result after 4 s", "", 1, lambda n: median(n, "result")),
        ("first sound after the FLY click", "ms", 1000, lambda n: median(n, "latency")),
        ("game CPU during a run", "%", 100, lambda n: median(n, "game_cpu")),
        ("X server CPU during a run", "%", 100, lambda n: median(n, "x_cpu")),
    ]
    print(f"current, a 10 MB records line: start to painted error box {min(r[0] for r in huge):.3f} s "
          f"({min(r[1] for r in huge):.2f} s CPU), peak {max(r[2] for r in huge) / 1024:.1f} MiB\n")
    header = f"{'':36}" + "".join(f"{n:>14}" for n in names) + ("   current/base" if len(names) > 1 else "")
    print(header)
    for label, unit, scale, value in rows:
        figures = [value(n) for n in names]
        cells = "".join(f"{'-' if v is None else f'{v * scale:.3f}' if unit == 's' else f'{v * scale:.1f}':>14}"
                        for v in figures)
        ratio = ""
        if len(names) > 1 and None not in figures:
            ratio = f"{figures[-1] / figures[0]:>15.2f}" if figures[0] else f"{'-':>15}"
        print(f"{label + (f' ({unit})' if unit else ''):36}{cells}{ratio}")


if __name__ == "__main__":
    main()
