#!/usr/bin/env python3
"""The whole loop: a run, its result, the records it leaves, the story, a second run, closing."""

import harness as h
from harness import check


def read_records(reader, s):
    return reader.read(s, h.LEFT_TEXT, h.is_white), reader.read(s, h.RIGHT_TEXT, h.is_white)


def play_story(g):
    g.click(h.STORY_RECT[0] + 58, h.STORY_RECT[1] + 13)
    lines = []
    for number in range(1, 7):
        def next_line(s):
            band = s.crop(h.STORY_BAND)
            return s.count(h.STORY_BAND, h.is_white) >= 30 and band not in lines and not h.plates_shown(s)
        s = g.wait_shot(next_line, 10, f"story line {number}, new and in place of the plates")
        check(h.click_sign_shown(s), f"no CLICK sign under story line {number}")
        check(s.count((0, 388, 170, 42), h.is_white) == 0, "the record texts show during the story")
        columns = [x for x, _, p in s.pixels(h.STORY_BAND) if h.is_white(p)]
        middle = (min(columns) + max(columns)) / 2
        check(abs(middle - 200) <= 6, f"story line {number} is centred on x={middle:.0f}, not 200")
        lines.append(s.crop(h.STORY_BAND))
        # Clicks far apart: two quick ones on one spot make a double click.
        g.click(30 + 55 * number, 150 + 10 * number)
    return g.wait_shot(h.title_shown, 10, "the title screen after the sixth story line")


def test_run_result_title_story_and_close(ctx):
    reader = ctx.digits()
    with ctx.game() as g:
        h.start_run(g)
        speed = h.catch_loaf(g, reader)
        g.wait_shot(h.click_sign_shown, 60, "the CLICK sign at the end of the run")

        g.click(300, 250)
        result = g.wait_shot(lambda s: h.resembles(s, "RANK_H.jpg", (0, 100, 400, 280)), 10,
                             "the Tokyo result picture after clicking")
        km = reader.read(result, h.RESULT_TEXT, h.is_dark)
        check(km is not None and km < 100, f"the result shows the distance {km}, not 0..99 km in dark text")
        check(not h.click_sign_shown(result), "the CLICK sign stays on the result screen")

        g.click(320, 260)
        title = g.wait_shot(h.title_shown, 10, "the title screen after the result")
        record = g.record_file()
        expected = f"{km}\r\n{speed}\r\n".encode()
        check(record == expected, f"files/record holds {record!r}, expected {expected!r}")
        check(read_records(reader, title) == (km, speed),
              f"the title shows the records {read_records(reader, title)}, expected {(km, speed)}")

        title = play_story(g)
        check(read_records(reader, title) == (km, speed), "the records changed over the story")
        check(not h.click_sign_shown(title), "the CLICK sign stays on the title after the story")

        s = h.start_run(g)
        check(reader.read(s, h.LEFT_TEXT, h.is_white) == 0, "a second run does not start at speed 0")
        check(h.gauge_edge(s) >= 370, "a second run does not start with a full time gauge")
        h.close_window(g)
        check(g.stderr() == "", f"the game wrote to stderr: {g.stderr()!r}")
        check(g.record_file() == expected, "closing the window mid-run changed files/record")


def test_one_error_box_and_closing_the_window_with_it_open(ctx):
    """An unreadable robot picture fails about twice a second during a run."""
    with ctx.game(overrides={"fmr1.bmp": b""}) as g:
        h.start_run(g)

        def boxes():
            g.check_alive()
            return [w for w in g.windows() if (w.w, w.h) != (h.CLIENT_W, h.CLIENT_H)]
        h.wait_until(boxes, 30, "the error box for the unreadable robot picture")
        h.wait_until(lambda: g.stderr().count("\n") >= 4, 30, "four failures written to stderr")
        shown = boxes()
        check(len(shown) == 1, f"{len(shown)} error boxes are open, not one")
        h.close_window(g)
        # The one failure, again and again, and nothing else.
        lines = g.stderr().splitlines()
        check(len(set(lines)) == 1 and lines[0].startswith("Zavolant: "), f"stderr holds {lines!r}")


if __name__ == "__main__":
    h.main([test_run_result_title_story_and_close, test_one_error_box_and_closing_the_window_with_it_open])
