#!/usr/bin/env python3
"""The game window and its error boxes under a real window manager: buttons and actions, place, minimise and
restore, fullscreen, closing; the error box as a centred modal dialog of the game, also for a huge message."""

from harness import runner
from harness import screens as sc
from harness.checks import check, wait_until
from harness.display import SCREEN, Window
from harness.game import CLIENT_H, CLIENT_W
from harness.pictures import is_dark

WM = "openbox"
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


def check_dialog_of(g, box, parent_id):
    check(g.atoms("_NET_WM_WINDOW_TYPE", box.id) == {"_NET_WM_WINDOW_TYPE_DIALOG"},
          f"the error box is of type {g.prop('_NET_WM_WINDOW_TYPE', box.id)}, not a dialog")
    check("_NET_WM_STATE_MODAL" in g.atoms("_NET_WM_STATE", box.id), "the error box is not modal")
    check(window_id(g, "WM_TRANSIENT_FOR", box.id) == parent_id,
          f"the error box is transient for {g.prop('WM_TRANSIENT_FOR', box.id)}, not for the game window")
    actions = g.atoms("_NET_WM_ALLOWED_ACTIONS", box.id)
    check("_NET_WM_ACTION_CLOSE" in actions, f"the error box cannot be closed by its frame: {actions}")
    for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
        check(action not in actions, f"the error box allows {action}")
    check(wait_until(lambda: window_id(g, "_NET_ACTIVE_WINDOW") == box.id, 10, "the error box to get the focus"),
          "the error box has not the focus")
    check(g.prop("WM_CLASS", box.id) == ["zavolant", "zavolant"], f"the box's class is {g.prop('WM_CLASS', box.id)}")


def box_closed(g, box):
    return wait_until(lambda: g.window_by_id(box.id) is None, 10, "the error box to close")


def refuses_maximise(g, directions):
    """Asks the window manager to maximise the window and expects it back at its place and size."""
    w = g.window
    g.ask_window_manager(w, "_NET_WM_STATE", 1, *directions, 1)
    # The window manager takes requests in order: once the marker shows, the maximise has been handled.
    g.ask_window_manager(w, "_NET_WM_STATE", 1, "_NET_WM_STATE_ABOVE", 0, 1)
    wait_until(lambda: "_NET_WM_STATE_ABOVE" in g.atoms("_NET_WM_STATE", w.id), 10, "the window manager's answer")

    def back():
        now = g.window_by_id(w.id)
        return (now and (now.x, now.y, now.w, now.h) == (w.x, w.y, w.w, w.h)
                and not MAXIMISED & g.atoms("_NET_WM_STATE", w.id))
    wait_until(back, 10, f"the window to take back a maximise by {directions} and keep its place and size")
    g.ask_window_manager(w, "_NET_WM_STATE", 0, "_NET_WM_STATE_ABOVE", 0, 1)


def test_game_window_minimises_restores_refuses_maximise_and_closes(ctx):
    with ctx.game(wm=WM) as g:
        w = g.wait_main_window()
        g.move(-60, -60)
        before = g.wait_shot(sc.title_shown, 30, "the title screen")
        check_centred("the game window's frame", g.frame(w), SCREEN_CENTRE)
        actions = g.atoms("_NET_WM_ALLOWED_ACTIONS", w.id)
        for action in ("MINIMIZE", "CLOSE", "MOVE", "RESIZE"):
            check(f"_NET_WM_ACTION_{action}" in actions, f"the game window does not allow {action}: {actions}")
        check(g.prop("WM_CLASS", w.id) == ["zavolant", "zavolant"], f"the class is {g.prop('WM_CLASS', w.id)}")
        check(g.prop("_NET_WM_NAME", w.id) == ["Zavolant"], f"_NET_WM_NAME is {g.prop('_NET_WM_NAME', w.id)}")
        check(g.prop("_NET_WM_ICON", w.id) is not None, "the window shows no icon (_NET_WM_ICON)")

        refuses_maximise(g, ("_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"))
        refuses_maximise(g, ("_NET_WM_STATE_MAXIMIZED_VERT", 0))

        g.tool("xdotool", "windowminimize", "--sync", str(w.id))
        wait_until(lambda: "_NET_WM_STATE_HIDDEN" in g.atoms("_NET_WM_STATE", w.id), 10, "the window to be minimised")
        g.ask_window_manager(w, "_NET_ACTIVE_WINDOW", 2, 0, 0)
        wait_until(lambda: g.window_by_id(w.id), 10, "the window to come back")
        g.wait_shot(lambda s: s.data == before.data, 10, "the same picture as before minimising")

        frame = g.frame(w)
        x, y = frame[0] + frame[2] - 1, frame[1] + frame[3] - 1
        g.tool("xdotool", "mousemove", "--sync", str(x), str(y), "mousedown", "1", "sleep", "0.1",
               "mousemove", str(x + 30), str(y + 20), "sleep", "0.1", "mousemove", str(x + 60), str(y + 40),
               "sleep", "0.1", "mouseup", "1")

        def grown():
            now = g.window_by_id(w.id)
            return now if now is not None and (now.w, now.h) == (CLIENT_W + 60, CLIENT_H + 40) else None
        g.window = wait_until(grown, 10, "the frame dragged 60 x 40 larger")
        g.wait_shot(sc.title_shown, 10, "the title screen in the larger window")

        g.ask_window_manager(w, "_NET_CLOSE_WINDOW", 0, 2)
        code = g.wait_exit(15)
        check(code == 0, f"closing the window by the window manager ended the game with code {code}")
        check(g.stderr() == "", f"the game wrote to stderr: {g.stderr()!r}")


def test_f11_puts_the_picture_centred_on_a_black_screen_and_back(ctx):
    with ctx.game(wm=WM) as g:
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
    with ctx.game(wm=WM, omit=("se_pan.wav",)) as g:
        box = sc.wait_error_box(g)
        parent = window_id(g, "WM_TRANSIENT_FOR", box.id)
        check_dialog_of(g, box, parent)
        check_centred("the error box's frame", g.frame(box), SCREEN_CENTRE)
        g.key("Return")
        w = g.wait_main_window()
        check(w.id == parent, "the error box was transient for another window than the game window")
        box_closed(g, box)


def test_error_box_during_play_is_a_modal_dialog_centred_on_the_game(ctx):
    with ctx.game(wm=WM, overrides={"bg1.jpg": b"not a picture"}) as g:
        w = g.wait_main_window()
        g.wait_shot(sc.title_shown, 30, "the title screen")
        g.click(sc.FLY_RECT[0] + 58, sc.FLY_RECT[1] + 13)
        box = sc.wait_error_box(g)
        check_dialog_of(g, box, w.id)
        game_frame = g.frame(w)
        check_centred("the error box's frame", g.frame(box),
                      (game_frame[0] + game_frame[2] / 2, game_frame[1] + game_frame[3] / 2))
        g.key("Escape")
        box_closed(g, box)
        sc.close_window(g)


def test_huge_records_line_gives_a_bounded_box_and_line(ctx):
    digits = "7" * 20000
    # A low screen: the start of the message that is shown does not fit on it whole.
    screen = (800, 360)
    with ctx.game(wm=WM, record=digits.encode() + b"\r\n0\r\n", screen=screen) as g:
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
            test_f11_puts_the_picture_centred_on_a_black_screen_and_back,
            test_error_box_at_start_up_is_a_modal_dialog_centred_on_the_screen,
            test_error_box_during_play_is_a_modal_dialog_centred_on_the_game,
            test_huge_records_line_gives_a_bounded_box_and_line], tools=(WM,))
