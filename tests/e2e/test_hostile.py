#!/usr/bin/env python3
"""What a hostile player tries on the real game: a pipe in place of a sound, F11 and a huge resize on a display
without a window manager. The game reports, keeps its picture and its clicks, and gives memory back."""

import os
import shutil
import tempfile

from harness import runner
from harness import screens as sc
from harness.checks import Failure, check, wait_until
from harness.display import SCREEN
from harness.game import CLIENT_H, CLIENT_W


def memory_kib(g, field):
    """A size from the game process's status (VmRSS, VmHWM), in KiB."""
    with open(f"/proc/{g.proc.pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise Failure(f"no {field} in the game's status")


def test_a_pipe_in_place_of_a_sound_is_reported_and_the_game_still_closes(ctx):
    with tempfile.TemporaryDirectory(prefix="zavolant-e2e-pipe-") as home:
        files = os.path.join(home, "files")
        os.mkdir(files)
        for name in ("se_seven.wav", "se_click.wav", "se_jet.wav"):
            shutil.copy(os.path.join(ctx.files, name), files)
        # Opened the plain way, a pipe without a writer holds the game before its window for ever.
        os.mkfifo(os.path.join(files, "se_pan.wav"))
        with ctx.game(cwd=home) as g:
            box = sc.wait_error_box(g)
            path = os.path.join(os.path.realpath(files), "se_pan.wav")
            expected = f'Zavolant: ファイル "{path}" は開けません。Operation not supported.\n'
            check(g.stderr() == expected, f"stderr is {g.stderr()!r}, not {expected!r}")
            g.key("Return")
            g.wait_main_window()
            g.wait_shot(sc.plates_shown, 30, "the title screen after the box")
            check(g.window_by_id(box.id) is None, "the error box stayed open")
            sc.close_window(g)


def test_f11_without_a_window_manager_leaves_the_game_as_it_is(ctx):
    with ctx.game() as g:
        w = g.wait_main_window()
        g.wait_shot(sc.title_shown, 30, "the title screen")
        # Without a window manager the keyboard goes to the window under the pointer.
        g.move(200, 200)
        g.key("F11")
        # Taken after F11, the click reaches FLY only where the picture stayed in place.
        sc.start_run(g)
        now = g.window_by_id(w.id)
        check((now.x, now.y, now.w, now.h) == (w.x, w.y, w.w, w.h), f"the window moved or changed size: {now}")
        sc.close_window(g)


def test_a_huge_resize_is_capped_at_the_screen_and_its_memory_given_back(ctx):
    with ctx.game() as g:
        w = g.wait_main_window()
        g.wait_shot(sc.title_shown, 30, "the title screen")
        before_rss, before_peak = memory_kib(g, "VmRSS"), memory_kib(g, "VmHWM")
        # Without a window manager nothing stops a program from resizing any window.
        g.tool("xdotool", "windowsize", "--sync", hex(w.id), "10000", "10000")

        def capped():
            g.check_alive()
            now = g.window_by_id(w.id)
            return now if now and (now.w, now.h) == SCREEN else None
        wait_until(capped, 30, f"the window to come back to the screen's size {SCREEN}")
        g.tool("xdotool", "windowsize", "--sync", hex(w.id), str(CLIENT_W), str(CLIENT_H))
        g.window = g.wait_main_window()
        g.wait_shot(sc.title_shown, 30, "the title screen after the resize")
        grown_rss = (memory_kib(g, "VmRSS") - before_rss) // 1024
        grown_peak = (memory_kib(g, "VmHWM") - before_peak) // 1024
        # A frame of 10000 x 10000 took 400 MiB, the window's surface as much again.
        check(grown_peak < 64, f"the resize took {grown_peak} MiB at its peak")
        check(grown_rss < 32, f"{grown_rss} MiB more stayed after the window came back to its size")
        sc.close_window(g)


if __name__ == "__main__":
    runner.main([test_a_pipe_in_place_of_a_sound_is_reported_and_the_game_still_closes,
            test_f11_without_a_window_manager_leaves_the_game_as_it_is,
            test_a_huge_resize_is_capped_at_the_screen_and_its_memory_given_back])
