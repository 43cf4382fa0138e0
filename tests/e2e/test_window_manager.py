#!/usr/bin/env python3
"""The game window and its error boxes under a real window manager: buttons and actions, place, maximise refused
(asked by a pager or by a double click on the caption), minimise and restore (mid-run too), fullscreen, closing; the
error box as a centred modal dialog of the game that goes and comes back with it, also for a huge message. Under
openbox, or fluxbox (--window-manager)."""

import time

from harness import runner
from harness import screens as sc
from harness.checks import check, wait_until
from harness.display import SCREEN, Window
from harness.game import CLIENT_H, CLIENT_W
from harness.pictures import is_dark

WINDOW_MANAGERS = ("openbox", "fluxbox")
SCREEN_CENTRE = (SCREEN[0] / 2, SCREEN[1] / 2)
MAXIMISED = {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"}


def check_centred(what, rect, on):
    x, y, w, height = rect
    middle = (x + w / 2, y + height / 2)
    check(abs(middle[0] - on[0]) <= 1 and abs(middle[1] - on[1]) <= 1, f"{what} is centred on {middle}, not {on}")


def window_id(g, prop, window_id=None):
    """A property naming a window, as a number."""
    value = g.prop(prop, window_id)
    return value[0] if value else None


def wine_under_fluxbox(ctx):
    """The Windows game under Wine 8 and fluxbox, which falls short of the Linux game twice (FIDELITY.md): fluxbox
    maximises on a pager's request the frame that offers no maximise, and Wine follows that frame only in part; the
    box that comes before the game window gets the focus only when clicked."""
    return ctx.system.name == "windows" and ctx.window_manager == "fluxbox"


def check_dialog_of(g, box, parent_id, focused=True):
    check(g.atoms("_NET_WM_WINDOW_TYPE", box.id) == {"_NET_WM_WINDOW_TYPE_DIALOG"},
          f"the error box is of type {g.prop('_NET_WM_WINDOW_TYPE', box.id)}, not a dialog")
    if g.ctx.system.MODAL_BOX:
        check("_NET_WM_STATE_MODAL" in g.atoms("_NET_WM_STATE", box.id), "the error box is not modal")
    check(window_id(g, "WM_TRANSIENT_FOR", box.id) == parent_id,
          f"the error box is transient for {g.prop('WM_TRANSIENT_FOR', box.id)}, not for the game window")
    actions = g.atoms("_NET_WM_ALLOWED_ACTIONS", box.id)
    check("_NET_WM_ACTION_CLOSE" in actions, f"the error box cannot be closed by its frame: {actions}")
    for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
        check(action not in actions, f"the error box allows {action}")
    if focused:
        check(wait_until(lambda: window_id(g, "_NET_ACTIVE_WINDOW") == box.id, 10, "the error box to get the focus"),
              "the error box has not the focus")
    check(g.prop("WM_CLASS", box.id) == g.ctx.system.WINDOW_CLASS, f"the box's class is {g.prop('WM_CLASS', box.id)}")


def above(g, upper, lower):
    """Whether one window is stacked above another (the windows come bottom to top)."""
    ids = [w.id for w in g.windows()]
    return upper.id in ids and lower.id in ids and ids.index(upper.id) > ids.index(lower.id)


def box_closed(g, box):
    return wait_until(lambda: g.window_by_id(box.id) is None, 10, "the error box to close")


def window_manager_caught_up(g, w, what):
    """Returns once the window manager has handled what was asked of it before: it takes requests in order, so a
    marker asked for after them shows once they have been handled. (Wine keeps its own view of some states, such
    as above, and takes back what the window manager changed of them: below is none of those.)"""
    marker = "_NET_WM_STATE_BELOW"
    g.ask_window_manager(w, "_NET_WM_STATE", 1, marker, 0, 1)
    wait_until(lambda: marker in g.atoms("_NET_WM_STATE", w.id), 10, f"the window manager's answer to {what}")
    g.ask_window_manager(w, "_NET_WM_STATE", 0, marker, 0, 1)
    wait_until(lambda: marker not in g.atoms("_NET_WM_STATE", w.id), 10, "the marker to go")


def same_place_and_size(g, w):
    now = g.window_by_id(w.id)
    return now is not None and (now.x, now.y, now.w, now.h) == (w.x, w.y, w.w, w.h)


def refuses_maximise(g, directions):
    """Asks the window manager to maximise the window and expects it back at its place and size."""
    w = g.window
    g.ask_window_manager(w, "_NET_WM_STATE", 1, *directions, 1)
    window_manager_caught_up(g, w, f"a maximise by {directions}")
    wait_until(lambda: same_place_and_size(g, w) and not MAXIMISED & g.atoms("_NET_WM_STATE", w.id), 10,
               f"the window to take back a maximise by {directions} and keep its place and size")


def minimise(g, w):
    g.tool("xdotool", "windowminimize", "--sync", str(w.id))
    wait_until(lambda: "_NET_WM_STATE_HIDDEN" in g.atoms("_NET_WM_STATE", w.id), 10, "the window to be minimised")


def restore(g, w):
    """Activates a minimised window as a taskbar does; returns it shown again."""
    g.ask_window_manager(w, "_NET_ACTIVE_WINDOW", 2, 0, 0)
    return wait_until(lambda: g.window_by_id(w.id), 10, "the window to come back")


def drag_corner(g, w, dx, dy):
    """Drags the bottom-right corner of the window's frame by (dx, dy), in three steps."""
    frame = g.frame(w)
    x, y = frame[0] + frame[2] - 1, frame[1] + frame[3] - 1
    g.tool("xdotool", "mousemove", "--sync", str(x), str(y), "mousedown", "1", "sleep", "0.1",
           "mousemove", str(x + dx // 2), str(y + dy // 2), "sleep", "0.1", "mousemove", str(x + dx), str(y + dy),
           "sleep", "0.1", "mouseup", "1")


def test_game_window_minimises_restores_refuses_maximise_and_closes(ctx):
    fixed = ctx.system.FIXED_FRAME
    with ctx.game(wm=ctx.window_manager) as g:
        w = g.wait_main_window()
        g.move(-60, -60)
        before = g.wait_shot(sc.title_shown, 30, "the title screen")
        check_centred("the game window's frame", g.frame(w), SCREEN_CENTRE)
        actions = g.atoms("_NET_WM_ALLOWED_ACTIONS", w.id)
        for action in ("MINIMIZE", "CLOSE", "MOVE") + (() if fixed else ("RESIZE",)):
            check(f"_NET_WM_ACTION_{action}" in actions, f"the game window does not allow {action}: {actions}")
        for action in ("RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT") if fixed else ():
            check(f"_NET_WM_ACTION_{action}" not in actions, f"the fixed game window allows {action}: {actions}")
        check(g.prop("WM_CLASS", w.id) == ctx.system.WINDOW_CLASS, f"the class is {g.prop('WM_CLASS', w.id)}")
        check(g.prop("_NET_WM_NAME", w.id) == ["Zavolant"], f"_NET_WM_NAME is {g.prop('_NET_WM_NAME', w.id)}")
        check(g.prop("_NET_WM_ICON", w.id) is not None, "the window shows no icon (_NET_WM_ICON)")

        if not wine_under_fluxbox(ctx):
            refuses_maximise(g, ("_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"))
            refuses_maximise(g, ("_NET_WM_STATE_MAXIMIZED_VERT", 0))
        if ctx.window_manager == "openbox":
            # Openbox maximises a window whose caption is double-clicked (fluxbox rolls it up).
            frame = g.frame(w)
            g.tool("xdotool", "mousemove", "--sync", str(frame[0] + frame[2] // 2), str(frame[1] + 5),
                   "click", "--repeat", "2", "--delay", "80", "1")
            window_manager_caught_up(g, w, "a double click on the caption")
            wait_until(lambda: same_place_and_size(g, w) and not MAXIMISED & g.atoms("_NET_WM_STATE", w.id), 10,
                       "the window to keep its place and size after a double click on its caption")

        minimise(g, w)
        restore(g, w)
        g.wait_shot(lambda s: s.data == before.data, 10, "the same picture as before minimising")

        drag_corner(g, w, 60, 40)
        if fixed:
            # Some window managers move a frame dragged by its edge.
            window_manager_caught_up(g, w, "the drag")
            g.window = g.window_by_id(w.id)
            check(g.window is not None and (g.window.w, g.window.h) == (CLIENT_W, CLIENT_H),
                  f"the fixed frame was dragged to {g.window}")
        else:
            def grown():
                now = g.window_by_id(w.id)
                return now if now is not None and (now.w, now.h) == (CLIENT_W + 60, CLIENT_H + 40) else None
            g.window = wait_until(grown, 10, "the frame dragged 60 x 40 larger")
        g.wait_shot(sc.title_shown, 10, "the title screen after the drag")

        g.ask_window_manager(w, "_NET_CLOSE_WINDOW", 0, 2)
        code = g.wait_exit(15)
        check(code == 0, f"closing the window by the window manager ended the game with code {code}")
        check(g.stderr() == "", f"the game wrote to stderr: {g.stderr()!r}")


def test_run_minimised_goes_on_and_comes_back_repainted(ctx):
    with ctx.game(wm=ctx.window_manager) as g:
        s = sc.start_run(g)
        w = g.window
        edge = sc.gauge_edge(s)
        minimise(g, w)
        # The run's clock goes on while nothing shows: 3 s are 60 px of the gauge.
        time.sleep(3)
        restore(g, w)
        s = g.wait_shot(lambda s: sc.sky_shown(s) and sc.robot(s) is not None, 10, "the run's sky and robot again")
        check(sc.gauge_edge(s) <= edge - 30, f"the time gauge went from {edge} px only to {sc.gauge_edge(s)} px "
              "in 3 s minimised: the clock stopped")
        sc.close_window(g)


def test_f11_puts_the_picture_centred_on_a_black_screen_and_back(ctx):
    with ctx.game(wm=ctx.window_manager) as g:
        w = g.wait_main_window()
        g.wait_shot(sc.title_shown, 30, "the title screen")
        g.move(200, 200)
        g.key("F11")
        whole = wait_until(lambda: g.window_by_id(w.id) if (g.window_by_id(w.id).w, g.window_by_id(w.id).h)
                             == SCREEN else None, 10, "the window to fill the screen")
        # The largest whole scale that fits 1024 x 768 is 1: the picture in the middle, black around it.
        g.window = Window(w.id, w.name, CLIENT_W, CLIENT_H, whole.x + (SCREEN[0] - CLIENT_W) // 2,
                            whole.y + (SCREEN[1] - CLIENT_H) // 2)
        g.wait_shot(sc.title_shown, 10, "the title screen in the middle of the screen")
        check(g.screen().share((0, 0, 100, SCREEN[1]), is_dark) > 0.99,
              "the screen is not black left of the picture")
        g.key("F11")
        back = wait_until(lambda: g.window_by_id(w.id) if (g.window_by_id(w.id).w, g.window_by_id(w.id).h)
                            == (CLIENT_W, CLIENT_H) else None, 10, "the window to come back to its size")
        g.window = back
        sc.start_run(g)
        sc.close_window(g)


def test_error_box_at_start_up_is_a_modal_dialog_centred_on_the_screen(ctx):
    with ctx.game(wm=ctx.window_manager, omit=("se_pan.wav",)) as g:
        box = sc.wait_error_box(g)
        parent = window_id(g, "WM_TRANSIENT_FOR", box.id)
        focused = not wine_under_fluxbox(ctx)
        check_dialog_of(g, box, parent, focused)
        check_centred("the error box's frame", g.frame(box), SCREEN_CENTRE)
        if not focused:
            g.click(box.w // 2, 8, window=box)
        g.key("Return")
        w = g.wait_main_window()
        check(w.id == parent, "the error box was transient for another window than the game window")
        box_closed(g, box)


def test_error_box_during_play_is_a_modal_dialog_centred_on_the_game(ctx):
    with ctx.game(wm=ctx.window_manager, overrides={"bg1.jpg": b"not a picture"}) as g:
        w = g.wait_main_window()
        g.wait_shot(sc.title_shown, 30, "the title screen")
        g.click(sc.FLY_RECT[0] + 58, sc.FLY_RECT[1] + 13)
        box = sc.wait_error_box(g)
        check_dialog_of(g, box, w.id)
        game_frame = g.frame(w)
        check_centred("the error box's frame", g.frame(box),
                      (game_frame[0] + game_frame[2] / 2, game_frame[1] + game_frame[3] / 2))
        check(above(g, box, w), "the error box is not above the game window")

        minimise(g, w)
        wait_until(lambda: g.window_by_id(box.id) is None, 10, "the error box to go with the minimised game window")
        restore(g, w)
        box = wait_until(lambda: g.window_by_id(box.id), 10, "the error box to come back with the game window")
        check(above(g, box, w), "the error box came back below the game window")
        ok = sc.ok_button(box)
        g.click(ok[0] + ok[2] // 2, ok[1] + ok[3] // 2, window=box)
        box_closed(g, box)
        sc.close_window(g)


def test_huge_records_line_gives_a_bounded_box_and_line(ctx):
    digits = "7" * 20000
    # A low screen: the start of the message that is shown does not fit on it whole.
    screen = (800, 360)
    with ctx.game(wm=ctx.window_manager, record=digits.encode() + b"\r\n0\r\n", screen=screen) as g:
        box = sc.wait_error_box(g)
        x, y, w, height = g.frame(box)
        check(x >= 0 and y >= 0 and x + w <= screen[0] and y + height <= screen[1],
              f"the error box's frame {(x, y, w, height)} is not inside the {screen} screen")
        message = f"'{digits}' は有効な整数値ではありません."
        shown = message.encode()[:1024].decode(errors="ignore")
        expected = f"Zavolant: {shown}… ({len(message)} characters in all)\n"
        check(g.stderr() == expected, f"stderr is {g.stderr()[:80]!r}...{g.stderr()[-80:]!r}")
        g.key("Return")
        box_closed(g, box)


if __name__ == "__main__":
    runner.main([test_game_window_minimises_restores_refuses_maximise_and_closes,
            test_run_minimised_goes_on_and_comes_back_repainted,
            test_f11_puts_the_picture_centred_on_a_black_screen_and_back,
            test_error_box_at_start_up_is_a_modal_dialog_centred_on_the_screen,
            test_error_box_during_play_is_a_modal_dialog_centred_on_the_game,
            test_huge_records_line_gives_a_bounded_box_and_line], window_managers=WINDOW_MANAGERS)
