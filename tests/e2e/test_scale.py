#!/usr/bin/env python3
"""The window at scale 2: every game pixel a 2 x 2 square, and the mouse mapped back."""

import harness as h
from harness import check

SCALE = 2


def shrunk(s):
    """The game's own picture from a scaled window, and the first pixel that breaks a square, if any."""
    data = bytearray()
    broken = None
    for y in range(h.CLIENT_H):
        for x in range(h.CLIENT_W):
            p = s.px(x * SCALE, y * SCALE)
            data += bytes(p)
            if broken is None and any(s.px(x * SCALE + dx, y * SCALE + dy) != p
                                      for dx in range(SCALE) for dy in range(SCALE)):
                broken = (x, y)
    return h.Shot(h.CLIENT_W, h.CLIENT_H, bytes(data)), broken


def test_scaled_window_is_an_exact_enlargement_and_takes_clicks(ctx):
    with ctx.game(env={"ZAVOLANT_SCALE": str(SCALE)}, screen=(1280, 1024)) as g:
        g.wait_main_window(size=(h.CLIENT_W * SCALE, h.CLIENT_H * SCALE))
        big = (g.window.x, g.window.y, h.CLIENT_W * SCALE, h.CLIENT_H * SCALE)

        def title(s):
            small, broken = shrunk(s)
            return (small, broken) if h.title_shown(small) else None
        small, broken = h.wait_until(lambda: title(g.shot(big)), 30, "the title screen at scale 2")
        check(broken is None, f"game pixel {broken} is not a 2x2 square of one colour")

        g.click((h.FLY_RECT[0] + 58) * SCALE, (h.FLY_RECT[1] + 13) * SCALE)
        h.wait_until(lambda: h.sky_shown(shrunk(g.shot(big))[0]), 30, "a run after clicking the scaled FLY")
        h.close_window(g)


if __name__ == "__main__":
    h.main([test_scaled_window_is_an_exact_enlargement_and_takes_clicks])
