#!/usr/bin/env python3
"""Whole-process figures of the real program under a private Xvfb, against a
bare SDL2 window: time from start to the mapped, painted window, peak memory,
CPU while idle on the title screen, and CPU during a run.
    bench/whole_program.py [build-dir]"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build")


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    return xvfb, ":" + number


def window_painted(display, name, colour_check):
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env={**os.environ, "DISPLAY": display},
                          capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if f'"{name}"' in line and "400x430" in line:
            _, x, y = line.split()[-1].split("+")
            pixel = subprocess.run(["import", "-display", display, "-window", "root", "-crop", f"1x1+{int(x) + 5}+{int(y) + 5}",
                                    "txt:-"], capture_output=True, text=True).stdout
            return colour_check(pixel)
    return False


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def measure(command, name, colour_check, cwd, display, run_clicks=False):
    env = {**os.environ, "DISPLAY": display}
    began = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not window_painted(display, name, colour_check):
        if time.monotonic() - began > 20:
            raise SystemExit(f"{name}: no window")
    started = time.monotonic() - began
    time.sleep(1)
    before = cpu_seconds(process.pid)
    time.sleep(5)
    idle = (cpu_seconds(process.pid) - before) / 5
    run = None
    if run_clicks:
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True, text=True).stdout
        line = next(l for l in tree.splitlines() if f'"{name}"' in l and "400x430" in l)
        _, x, y = line.split()[-1].split("+")
        subprocess.run(["xdotool", "mousemove", str(int(x) + 200), str(int(y) + 306), "click", "1"], env=env)
        time.sleep(1)
        before = cpu_seconds(process.pid)
        time.sleep(10)
        run = (cpu_seconds(process.pid) - before) / 10
    peak = peak_kib(process.pid)
    process.terminate()
    process.wait()
    return started, peak, idle, run


def main():
    xvfb, display = start_xvfb()
    work = Path(tempfile.mkdtemp())
    try:
        shutil.copytree(ROOT / "files", work / "files", ignore=shutil.ignore_patterns("record*"))
        bare = [measure([str(BUILD / "bench/zavolant_bare_window")], "bare", lambda p: "srgb(200,40,40)" in p, work, display)
                for _ in range(3)]
        game = [measure([str(BUILD / "zavolant")], "Zavolant", lambda p: "0,0: (0,0,0)" in p, work, display, run_clicks=(i == 0))
                for i in range(3)]
        best = lambda rows, k: min(r[k] for r in rows)
        print(f"bare SDL2 window: start to painted window {best(bare, 0):.3f} s, peak {max(r[1] for r in bare) / 1024:.1f} MiB, idle CPU {best(bare, 2) * 100:.1f} %")
        print(f"Zavolant:         start to painted window {best(game, 0):.3f} s, peak {max(r[1] for r in game) / 1024:.1f} MiB, idle CPU {max(r[2] for r in game) * 100:.1f} %")
        print(f"Zavolant during a run: {game[0][3] * 100:.1f} % of one core")
    finally:
        xvfb.terminate()
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
