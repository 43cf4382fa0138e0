#!/usr/bin/env python3
"""The whole loop in one session of two real runs: a run with catches, its end, result, records and the story;
then a run without a catch, which ends with the rice sack and leaves the records as they were. And a run whose
robot picture cannot be read: one error box, and closing the window with it open."""

from harness import runner
from harness import screens as sc
from harness.checks import check, wait_until
from harness.pictures import is_dark, is_white


def first_run_with_catches(g, reader):
    """Catches with the left and then the right button; the gauge, the robot at its place and bobbing, the end;
    returns the speed reached."""
    s = sc.start_run(g)
    check(reader.read(s, sc.LEFT_TEXT, is_white) == 0, "a run does not start with the speed text at 0")
    check(s.count(sc.RIGHT_TEXT, is_white) == 0, "the best speed text stays on screen during a run")
    full = sc.gauge_edge(s)
    check(full >= 370, f"the time gauge starts {full} px long instead of the window's width")
    check(s.px(2, 31)[1] > s.px(full - 3, 31)[1] + 60, "the time gauge does not go from pink to red")
    home = sc.robot(s)
    check(home is not None and 132 <= home[0] and home[2] < 132 + 135 and 100 <= home[1] <= 200,
          f"the robot is not at its place near (132, 140): outline box {home}")

    def bobbed(s):
        box = sc.robot(s)
        return box is not None and box[0] == home[0] and box[1] != home[1]
    # Early in the run, long before the robot leaves its place.
    g.wait_shot(bobbed, 10, "the robot bobbing up or down at its place")

    first = sc.catch_loaf(g, reader, button=1)
    check(first is not None and 120 <= first <= 128, f"the first catch gave the speed {first}, not 120..128")
    second = sc.catch_loaf(g, reader, button=3)
    check(second is not None and 240 <= second - first <= 248,
          f"the second catch, with the right button, took the speed from {first} to {second}")
    check(sc.gauge_edge(g.shot()) < full, "the time gauge did not shrink from the right")

    # The robot flies off to the left once the time is up, and may have left the window before the sign shows.
    seen = []

    def ended(s):
        box = sc.robot(s, least=1)
        if box is not None and sc.gauge_edge(s) == 0:
            seen.append(box[0])
        return sc.click_sign_shown(s)
    end = g.wait_shot(ended, 60, "the CLICK sign at the end of the run")
    check(sc.gauge_edge(end) == 0, "the CLICK sign shows before the time gauge ran out")
    check(sc.loaf_pixels(end) == 0, "the CLICK sign shows while a loaf is still on screen")
    check(reader.read(end, sc.LEFT_TEXT, is_white) == second, "the speed text changed after the run")
    check(seen and min(seen) < home[0], f"the robot did not fly off to the left at the end: it was seen at {seen}")
    g.wait_shot(lambda s: (sc.robot(s, least=1) or (-999,))[0] < min(seen) - 10, 10, "the robot flying on to the left")
    return second


def result_then_title(g, reader):
    """From the CLICK sign to the result, its distance, and on to the title."""
    g.click(300, 250)
    result = g.wait_shot(sc.result_shown, 10, "the Tokyo result picture after clicking")
    km = reader.read(result, sc.RESULT_TEXT, is_dark)
    check(km is not None and km < 100, f"the result shows the distance {km}, not 0..99 km in dark text")
    check(not sc.click_sign_shown(result), "the CLICK sign stays on the result screen")
    g.click(320, 260)
    return km, g.wait_shot(sc.title_shown, 10, "the title screen after the result")


def run_without_a_catch(g, reader):
    """A second run that catches nothing: the rice sack comes after the end and turns green when pressed."""
    s = sc.start_run(g)
    check(reader.read(s, sc.LEFT_TEXT, is_white) == 0, "a second run does not start at speed 0")
    check(sc.gauge_edge(s) >= 370, "a second run does not start with a full time gauge")
    first = g.wait_shot(sc.sack, 60, "the rice sack drifting in from the left after a run without a catch")
    check(sc.gauge_edge(first) == 0, "the rice sack came before the time gauge ran out")
    sc.press_passing_sack(g)

    end = g.wait_shot(sc.click_sign_shown, 60, "the CLICK sign after a run without a catch")
    check(reader.read(end, sc.LEFT_TEXT, is_white) == 0, "the speed is not 0 after a run without a catch")
    # The sack takes presses itself, so the click that goes on waits for it to be gone.
    g.wait_shot(lambda s: sc.pressed_sack(s, least=1) is None, 10, "the rice sack leaving")
    km, title = result_then_title(g, reader)
    check(km == 0, f"the result shows {km} km after a run that caught nothing")
    return title


def test_two_runs_results_story_and_records(ctx):
    reader = ctx.digits()
    with ctx.game() as g:
        speed = first_run_with_catches(g, reader)
        km, title = result_then_title(g, reader)
        record = g.record_file()
        expected = f"{km}\r\n{speed}\r\n".encode()
        check(record == expected, f"files/record holds {record!r}, expected {expected!r}")
        check(sc.read_records(reader, title) == (km, speed),
              f"the title shows the records {sc.read_records(reader, title)}, expected {(km, speed)}")

        title = sc.play_story(g)
        check(sc.read_records(reader, title) == (km, speed), "the records changed over the story")
        check(not sc.click_sign_shown(title), "the CLICK sign stays on the title after the story")

        title = run_without_a_catch(g, reader)
        check(sc.read_records(reader, title) == (km, speed),
              f"the title shows the records {sc.read_records(reader, title)} after a run that broke none")
        check(g.record_file() == expected, "a run that broke no record changed files/record")
        sc.close_window(g)
        check(g.stderr() == "", f"the game wrote to stderr: {g.stderr()!r}")


def test_one_error_box_and_closing_the_window_with_it_open(ctx):
    """An unreadable robot picture fails about twice a second during a run."""
    with ctx.game(overrides={"fmr1.bmp": b""}) as g:
        sc.start_run(g)

        def boxes():
            g.check_alive()
            return [w for w in g.windows() if (w.w, w.h) != (sc.CLIENT_W, sc.CLIENT_H)]
        wait_until(boxes, 30, "the error box for the unreadable robot picture")
        wait_until(lambda: g.stderr().count("\n") >= 4, 30, "four failures written to stderr")
        shown = boxes()
        check(len(shown) == 1, f"{len(shown)} error boxes are open, not one")
        sc.close_window(g)
        # The one failure, again and again, and nothing else.
        lines = g.stderr().splitlines()
        check(len(set(lines)) == 1 and lines[0].startswith("Zavolant: "), f"stderr holds {lines!r}")


if __name__ == "__main__":
    runner.main([test_two_runs_results_story_and_records, test_one_error_box_and_closing_the_window_with_it_open])
