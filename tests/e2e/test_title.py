#!/usr/bin/env python3
"""The title screen, its command plates and records, a plate drawn from files/, and a start with a sound file missing."""

import os

from harness import runner
from harness import screens as sc
from harness.checks import check, wait_until
from harness.game import CLIENT_H, CLIENT_W
from harness.pictures import GREEN, is_dark, is_white, near, solid_bmp


def test_title_shows_plates_and_zero_records(ctx):
    reader = ctx.digits()
    with ctx.game() as g:
        g.wait_main_window()
        s = g.wait_shot(sc.title_shown, 30, "the title picture with the FLY and STORY plates")
        check(s.count(sc.LEFT_TEXT, is_white) > 100 and s.count(sc.RIGHT_TEXT, is_white) > 100,
              "the record texts at the bottom are missing")
        shown = sc.read_records(reader, s)
        check(shown == (0, 0), f"without files/record the title shows the records {shown}, not (0, 0)")
        check(g.record_file() is None, "files/record was written before any run")


def test_records_come_from_the_record_file(ctx):
    reader = ctx.digits()
    with ctx.game(record=b"4711\r\n305\r\n") as g:
        g.wait_main_window()
        s = g.wait_shot(sc.title_shown, 30, "the title screen")
        shown = sc.read_records(reader, s)
        check(shown == (4711, 305), f"files/record holds 4711 and 305 but the title shows {shown}")


def test_plate_lights_up_under_the_pointer_and_a_replaced_plate_shows(ctx):
    """A plate the pointer leaves is drawn from files/titlecomf.bmp when that file is there."""
    plate = solid_bmp(sc.FLY_RECT[2], sc.FLY_RECT[3], GREEN)
    with ctx.game(overrides={"titlecomf.bmp": plate}) as g:
        g.wait_main_window()
        g.wait_shot(sc.title_shown, 30, "the title screen")
        g.move(200, 306)
        g.wait_shot(lambda s: sc.plates_shown(s, lit=(True, False)), 10, "FLY turning dark red under the pointer")
        g.move(200, 345)
        g.wait_shot(lambda s: s.share(sc.FLY_RECT, near(GREEN, 6)) > 0.6
                    and s.share(sc.STORY_RECT, near(sc.PLATE_LIT, 6)) > 0.6, 10,
                    "FLY drawn from files/titlecomf.bmp and STORY dark red with the pointer moved onto STORY")
        g.move(200, 200)
        g.wait_shot(lambda s: all(s.share(rect, near(GREEN, 6)) > 0.6 for rect in (sc.FLY_RECT, sc.STORY_RECT)), 10,
                    "both plates drawn from files/titlecomf.bmp once the pointer left them")


def check_error_line(g):
    path = g.ctx.system.path(os.path.join(g.dir, "files", "se_pan.wav"))
    expected = f'Zavolant: ファイル "{path}" は開けません。{g.ctx.system.FILE_NOT_FOUND}\n'
    check(g.stderr() == expected, f"stderr is {g.stderr()!r}, expected {expected!r}")


def check_title_without_records(g):
    g.wait_main_window(10)
    s = g.wait_shot(sc.title_shown, 10, "the title screen once the error box closed")
    check(s.count((0, 388, 400, 42), lambda p: not is_dark(p)) == 0,
          "the record texts show although the sounds could not be loaded")


def test_missing_sound_closes_with_return_and_game_goes_on(ctx):
    reader = ctx.digits()
    with ctx.game(omit=("se_pan.wav",)) as g:
        sc.wait_start_up_error_box(g)
        check_error_line(g)
        g.key("Return")
        check_title_without_records(g)
        check(not any((w.w, w.h) != (CLIENT_W, CLIENT_H) for w in g.windows()), "the error box stayed open")
        sc.start_run(g)
        # Catching plays the sound that failed to load.
        speed = sc.catch_loaf(g, reader)
        check(speed is not None and 120 <= speed <= 128, f"the first catch gave the speed {speed}")
        sc.close_window(g)
        check_error_line(g)
        check(g.record_file() is None, "closing the window mid-run wrote files/record")


def test_missing_sound_box_closes_only_on_ok(ctx):
    with ctx.game(omit=("se_pan.wav",)) as g:
        box = sc.wait_start_up_error_box(g)
        ok = sc.ok_button(box)
        inner = (ok[0] + 2, ok[1] + 2, 20, ok[3] - 4)

        def face(colour):
            return lambda s: s.share(inner, lambda p: p == colour) > 0.9

        def box_shot(predicate, what):
            return wait_until(lambda: predicate(g.shot((box.x, box.y, box.w, box.h))), 10, what)

        g.press(ok[0] + 37, ok[1] + 11, window=box)
        box_shot(face((204, 228, 247)), "the OK button drawn pressed")
        g.release(ok[0] - 30, ok[1] + 11, window=box)
        box_shot(face((225, 225, 225)), "the OK button drawn released after the pointer left it")
        check(box.id in [w.id for w in g.windows()], "the error box closed on a release beside its OK button")
        g.click(ok[0] + 37, ok[1] + 11, window=box)
        check_title_without_records(g)


if __name__ == "__main__":
    runner.main([test_title_shows_plates_and_zero_records, test_records_come_from_the_record_file,
                 test_plate_lights_up_under_the_pointer_and_a_replaced_plate_shows,
                 test_missing_sound_closes_with_return_and_game_goes_on, test_missing_sound_box_closes_only_on_ok])
