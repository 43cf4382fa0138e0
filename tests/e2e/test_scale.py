#!/usr/bin/env python3
"""The window at scale 2: every game pixel a 2 x 2 square, and the mouse mapped back; the error box at the same
scale."""

from harness import runner
from harness import screens as sc
from harness.checks import check, wait_until
from harness.game import CLIENT_H, CLIENT_W
from harness.display import Window
from harness.pictures import Shot, colour_box

SCALE = 2


def shrunk(s, width=CLIENT_W, height=CLIENT_H):
    """The program's own picture from a scaled window, and the first pixel that breaks a square, if any."""
    data = bytearray()
    broken = None
    for y in range(height):
        for x in range(width):
            p = s.px(x * SCALE, y * SCALE)
            data += bytes(p)
            if broken is None and any(s.px(x * SCALE + dx, y * SCALE + dy) != p
                                      for dx in range(SCALE) for dy in range(SCALE)):
                broken = (x, y)
    return Shot(width, height, bytes(data)), broken


def test_scaled_window_is_an_exact_enlargement_and_takes_clicks(ctx):
    with ctx.game(env={"ZAVOLANT_SCALE": str(SCALE)}, screen=(1280, 1024)) as g:
        g.wait_main_window(size=(CLIENT_W * SCALE, CLIENT_H * SCALE))
        big = (g.window.x, g.window.y, CLIENT_W * SCALE, CLIENT_H * SCALE)

        def title(s):
            small, broken = shrunk(s)
            return (small, broken) if sc.title_shown(small) else None
        small, broken = wait_until(lambda: title(g.shot(big)), 30, "the title screen at scale 2")
        check(broken is None, f"game pixel {broken} is not a 2x2 square of one colour")

        g.click((sc.FLY_RECT[0] + 58) * SCALE, (sc.FLY_RECT[1] + 13) * SCALE)
        wait_until(lambda: sc.sky_shown(shrunk(g.shot(big))[0]), 30, "a run after clicking the scaled FLY")
        sc.close_window(g)


def test_error_box_takes_the_windows_scale_and_its_clicks(ctx):
    with ctx.game(env={"ZAVOLANT_SCALE": str(SCALE)}, screen=(1280, 1024), omit=("se_pan.wav",)) as g:
        def find():
            g.check_alive()
            return next((w for w in g.windows() if w.name == "Zavolant" and w.w > 1), None)
        box = g.wait_settled(find, 30, "the error box")
        check(box.w % SCALE == 0 and box.h % SCALE == 0 and box.w >= 200 * SCALE,
              f"the error box is {box.w} x {box.h}, not a box at scale {SCALE}")

        def painted():
            small, broken = shrunk(g.shot((box.x, box.y, box.w, box.h)), box.w // SCALE, box.h // SCALE)
            return (small, broken) if colour_box(small, (214, 38, 38), (0, 0, 60, small.h), least=200) else None
        small, broken = wait_until(painted, 10, "the error box's stop icon at scale 2")
        check(broken is None, f"box pixel {broken} is not a 2x2 square of one colour")
        ok = sc.ok_button(Window(box.id, box.name, small.w, small.h, 0, 0))
        g.click((ok[0] + ok[2] // 2) * SCALE, (ok[1] + ok[3] // 2) * SCALE, window=box)
        wait_until(lambda: g.window_by_id(box.id) is None, 10, "the error box to close on its scaled OK button")
        g.wait_main_window(size=(CLIENT_W * SCALE, CLIENT_H * SCALE))
        sc.close_window(g)


if __name__ == "__main__":
    runner.main([test_scaled_window_is_an_exact_enlargement_and_takes_clicks,
            test_error_box_takes_the_windows_scale_and_its_clicks])
