#!/usr/bin/env python3
"""A run: sky, time gauge, robot, catching loaves, and how a run ends with and without a catch."""

import time

import harness as h
from harness import check

ROBOT_OUTLINE = (27, 35, 64)
SACK_STRIPE = (224, 48, 156)
SACK_PRESSED = (26, 168, 26)


def robot(s, least=100):
    return h.colour_box(s, ROBOT_OUTLINE, least=least)


def test_catches_speed_the_robot_up_until_time_runs_out(ctx):
    reader = ctx.digits()
    with ctx.game() as g:
        s = h.start_run(g)
        check(reader.read(s, h.LEFT_TEXT, h.is_white) == 0, "a run does not start with the speed text at 0")
        check(s.count(h.RIGHT_TEXT, h.is_white) == 0, "the best speed text stays on screen during a run")
        full = h.gauge_edge(s)
        check(full >= 370, f"the time gauge starts {full} px long instead of the window's width")
        check(s.px(2, 31)[1] > s.px(full - 3, 31)[1] + 60, "the time gauge does not go from pink to red")
        home = robot(s)
        check(home is not None and 132 <= home[0] and home[2] < 132 + 135 and 100 <= home[1] <= 200,
              f"the robot is not at its place near (132, 140): outline box {home}")

        first = h.catch_loaf(g, reader, button=1)
        check(first is not None and 120 <= first <= 128, f"the first catch gave the speed {first}, not 120..128")
        second = h.catch_loaf(g, reader, button=3)
        check(second is not None and 240 <= second - first <= 248,
              f"the second catch, with the right button, took the speed from {first} to {second}")

        s = g.shot()
        check(h.gauge_edge(s) < full, "the time gauge did not shrink from the right")
        top = robot(s)[1]

        def bobbed(s):
            box = robot(s)
            return box is not None and box[0] == home[0] and box[1] != top

        g.wait_shot(bobbed, 10, "the robot bobbing up or down at its place")

        end = g.wait_shot(h.click_sign_shown, 60, "the CLICK sign at the end of the run")
        check(h.gauge_edge(end) == 0, "the CLICK sign shows before the time gauge ran out")
        check(h.loaf_pixels(end) == 0, "the CLICK sign shows while a loaf is still on screen")
        check(reader.read(end, h.LEFT_TEXT, h.is_white) == second, "the speed text changed after the run")
        leaving = robot(end, least=1)
        check(leaving is not None and leaving[0] < home[0], "the robot did not fly off to the left at the end")
        g.wait_shot(lambda s: (robot(s, least=1) or (-999,))[0] < leaving[0] - 10, 10,
                    "the robot flying on to the left")


def sack(s):
    return h.colour_box(s, SACK_STRIPE, least=300)


def press_passing_sack(g):
    """Presses the sack as it passes: a few fast clicks near its leading edge, aimed again from each picture,
    so that no aim depends on how fast pictures come on a loaded machine."""
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        g.check_alive()
        s = g.shot()
        if h.colour_box(s, SACK_PRESSED, least=300) is not None:
            return
        box = sack(s)
        check(box is not None, "the rice sack passed before it could be pressed")
        g.move(box[2] - 12, (box[1] + box[3]) // 2)
        g.tool("xdotool", "click", "--repeat", "4", "--delay", "20", "1")
    raise h.Failure("the rice sack never took a press on its way past")


def test_run_without_a_catch_ends_with_the_rice_sack_and_no_record(ctx):
    reader = ctx.digits()
    with ctx.game() as g:
        h.start_run(g)
        first = g.wait_shot(sack, 60, "the rice sack drifting in from the left after a run without a catch")
        check(h.gauge_edge(first) == 0, "the rice sack came before the time gauge ran out")
        press_passing_sack(g)
        g.wait_shot(lambda s: h.colour_box(s, SACK_PRESSED, least=300) is not None, 5,
                    "the pressed rice sack turning green")

        end = g.wait_shot(h.click_sign_shown, 60, "the CLICK sign after a run without a catch")
        check(reader.read(end, h.LEFT_TEXT, h.is_white) == 0, "the speed is not 0 after a run without a catch")
        # The sack takes presses itself, so the click that goes on waits for it to be gone.
        g.wait_shot(lambda s: h.colour_box(s, SACK_PRESSED, least=1) is None, 10, "the rice sack leaving")
        g.click(300, 250)
        result = g.wait_shot(lambda s: h.resembles(s, "RANK_H.jpg", (0, 100, 400, 280)), 10,
                             "the Tokyo result picture")
        check(reader.read(result, h.RESULT_TEXT, h.is_dark) == 0, "the result does not show 0 km")
        g.click(320, 260)
        title = g.wait_shot(h.title_shown, 10, "the title screen after the result")
        shown = reader.read(title, h.LEFT_TEXT, h.is_white), reader.read(title, h.RIGHT_TEXT, h.is_white)
        check(shown == (0, 0), f"the title shows the records {shown} after a run that caught nothing")
        check(g.record_file() is None, "files/record was written although no record was broken")


if __name__ == "__main__":
    h.main([test_catches_speed_the_robot_up_until_time_runs_out,
            test_run_without_a_catch_ends_with_the_rice_sack_and_no_record])
