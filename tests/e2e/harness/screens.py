"""What the game's screens look like, and the steps that go from one to the next."""

import time

from .checks import Failure, check
from .game import CLIENT_H, CLIENT_W
from .pictures import colour_box, is_dark, is_white, near, picture, resembles

SKY = (90, 160, 232)
SKY_AREA = (0, 44, 400, 342)
LOAF_COLOURS = {(107, 52, 16), (176, 98, 28), (216, 138, 44), (242, 184, 80), (251, 224, 160)}
PLATE = (18, 26, 44)
PLATE_LIT = (106, 12, 24)
FLY_RECT = (142, 293, 116, 27)
STORY_RECT = (142, 332, 116, 27)
LEFT_TEXT = (18, 398, 190, 17)     # speed during a run, best distance on the title
RIGHT_TEXT = (218, 398, 180, 17)   # best speed on the title
CLICK_SIGN = (175, 401, 52, 12)
STORY_BAND = (0, 308, 400, 32)
RESULT_TEXT = (18, 28, 200, 17)
ROBOT_OUTLINE = (27, 35, 64)
SACK_STRIPE = (224, 48, 156)
SACK_PRESSED = (26, 168, 26)

# Both record texts at the bottom of the title.
RECORD_TEXTS = (0, 388, 400, 42)

def plates_shown(s, lit=(False, False)):
    """Both command plates at their places, each dark navy or, when lit, dark red."""
    for rect, is_lit in zip((FLY_RECT, STORY_RECT), lit):
        if s.share(rect, near(PLATE_LIT if is_lit else PLATE, 6)) < 0.6:
            return False
    return True


def title_shown(s):
    return plates_shown(s) and resembles(s, "TITLE.jpg", (0, 0, 400, 280))


def result_shown(s, rank="RANK_H"):
    return resembles(s, f"{rank}.jpg", (0, 100, 400, 280))


def sky_shown(s):
    """A run: day sky between the black bands."""
    return (s.share((0, 44, 400, 342), near(SKY, 10)) > 0.3 and s.share((0, 0, 400, 20), is_dark) > 0.95
            and s.share((0, 386, 400, 44), is_dark) > 0.8)


def click_sign_shown(s):
    """The CLICK picture itself: its white letters, with the black band showing around them."""
    sign = picture("CLICK.bmp")
    letters = around = 0
    for y in range(sign.h):
        for x in range(sign.w):
            p = s.px(CLICK_SIGN[0] + x, CLICK_SIGN[1] + y)
            if sign.px(x, y) == (255, 255, 255):
                letters += not is_white(p)
            else:
                around += not is_dark(p)
    return letters == 0 and around <= sign.w * sign.h // 20


def robot(s, least=100):
    """The bounding box of the robot's outline in the sky, or None."""
    return colour_box(s, ROBOT_OUTLINE, SKY_AREA, least)


def sack(s):
    return colour_box(s, SACK_STRIPE, SKY_AREA, least=300)


def pressed_sack(s, least=300):
    return colour_box(s, SACK_PRESSED, SKY_AREA, least)


def gauge_edge(s):
    """How far the time gauge reaches from the left; 0 when it is used up."""
    lit = [x for x in range(400) if not is_dark(s.px(x, 31))]
    return max(lit) + 1 if lit else 0


def loaf_pixels(s):
    return s.count(SKY_AREA, lambda p: p in LOAF_COLOURS)


def loaves(s):
    """Top-left corners of the fully visible loaves that nothing covers."""
    loaf = picture("PAN.bmp")
    opaque = [(x, y, p) for x, y, p in loaf.pixels((0, 0, loaf.w, loaf.h)) if p != (255, 255, 255)]
    ax, ay, anchor = opaque[len(opaque) // 2]
    probes = opaque[::max(1, len(opaque) // 24)]
    found = []
    for x, y, p in s.pixels((ax, 44 + ay, 400 - loaf.w, 342 - loaf.h)):
        if p != anchor:
            continue
        left, top = x - ax, y - ay
        if all(s.px(left + px, top + py) == c for px, py, c in probes):
            if sum(s.px(left + px, top + py) == c for px, py, c in opaque) >= 0.97 * len(opaque):
                found.append((left, top))
    return found


# ---------------------------------------------------------------- the error box

def wait_error_box(g):
    """Waits for the error box and checks how it looks: a stop icon, text, an OK button with its caption."""
    def find():
        g.check_alive()
        # A window manager's own windows are 1 x 1.
        return next((w for w in g.windows() if (w.w, w.h) != (CLIENT_W, CLIENT_H) and w.w > 1), None)
    box = g.wait_settled(find, 30, "the error box window")
    check(box.name == "Zavolant", f"the error box is captioned {box.name!r}")

    s = g.wait_shot(lambda s: colour_box(s, (214, 38, 38), (0, 0, 60, box.h), least=200), 10,
                    "the error box showing a red stop icon at its left", rect=(box.x, box.y, box.w, box.h))
    check(s.count((60, 0, box.w - 60, box.h - 40), is_dark) > 100, "the box shows no message text")
    ok = ok_button(box)
    check(s.count((ok[0] + 4, ok[1] + 4, ok[2] - 8, ok[3] - 8), is_dark) > 10, "the OK button has no caption")
    return box


def wait_start_up_error_box(g):
    """The error box of a failure at start-up, which comes before the game window shows."""
    box = wait_error_box(g)
    check(all((w.w, w.h) != (CLIENT_W, CLIENT_H) for w in g.windows()),
          "the game window is shown while the error box is open")
    return box


def ok_button(box):
    """The OK button's rectangle in the box."""
    return box.w - 16 - 75, box.h - 12 - 23, 75, 23


# ---------------------------------------------------------------- steps

def close_window(g):
    """Closes the game window as a window manager would and expects a clean exit."""
    g.close_request()
    code = g.wait_exit(15)
    check(code == 0, f"closing the window ended the game with code {code}; stderr: {g.stderr()!r}")


def start_run(g):
    g.wait_main_window()
    g.wait_shot(title_shown, 30, "the title screen")
    g.click(FLY_RECT[0] + 58, FLY_RECT[1] + 13)
    return g.wait_shot(sky_shown, 30, "the day sky of a run after clicking FLY")


def loaves_seen(g):
    """The loaves on a new picture, with the moment it was taken (the middle of the shot)."""
    started = time.monotonic()
    s = g.shot()
    return (started + time.monotonic()) / 2, loaves(s)


def drifting_loaves(previous, seen):
    """The loaves of `seen` left of the middle that drifted from one of `previous` (both from loaves_seen) in the
    same row, each as (left, top, pace in pixels a second)."""
    if previous is None:
        return []
    taken, spots = seen
    drifting = []
    for left, top in spots:
        moved = [left - x for x, y in previous[1] if y == top and 0 < left - x < 150]
        if moved and left < 220:
            drifting.append((left, top, moved[0] / (taken - previous[0])))
    return drifting


def aim(loaf, taken):
    """Where a drifting loaf's middle will be when a press made now lands."""
    left, top, pace = loaf
    return left + 40 + pace * (time.monotonic() - taken + 0.02), top + 22


def catch_loaf(g, reader, button=1, timeout=15):
    """Presses loaves, aiming where they will have drifted, until the speed shown changes; returns it."""
    before = reader.read(g.shot(), LEFT_TEXT, is_white)
    deadline = time.monotonic() + timeout
    previous = None
    while time.monotonic() < deadline:
        g.check_alive()
        seen = loaves_seen(g)
        targets = drifting_loaves(previous, seen)
        previous = seen
        if not targets:
            continue
        g.click(*aim(targets[0], seen[0]), button)
        previous = None
        try:
            s = g.wait_shot(lambda s: reader.read(s, LEFT_TEXT, is_white) != before, 2, "the speed to change")
            return reader.read(s, LEFT_TEXT, is_white)
        except Failure:
            pass  # missed: the loaf moved unlike it did before
    raise Failure(f"no loaf was caught within {timeout} s (the speed stayed {before})")


def press_passing_sack(g):
    """Presses the rice sack as it passes: a few fast clicks where its middle will be, judged from how far it moved
    between the last two pictures, so that no aim depends on how fast pictures come on a loaded machine. Returns the
    first picture that shows the sack pressed: it turns green until it has left, so a later look may find it gone."""
    deadline = time.monotonic() + 20
    previous = None
    while time.monotonic() < deadline:
        g.check_alive()
        started = time.monotonic()
        s = g.shot()
        taken = (started + time.monotonic()) / 2
        if pressed_sack(s) is not None:
            return s
        box = sack(s)
        check(box is not None, "the rice sack passed before it could be pressed")
        if previous is not None and box[0] > previous[1][0]:
            pace = (box[0] - previous[1][0]) / (taken - previous[0])
            middle = (box[0] + box[2]) / 2 + pace * (time.monotonic() - taken + 0.02)
            g.click(min(middle, CLIENT_W - 1), (box[1] + box[3]) // 2, repeat=4)
            previous = None
        else:
            previous = (taken, box)
    raise Failure("the rice sack never took a press on its way past")


def read_records(reader, s):
    """The best distance and the best speed that the title screen shows."""
    return reader.read(s, LEFT_TEXT, is_white), reader.read(s, RIGHT_TEXT, is_white)


def play_story(g):
    """The six lines of the story, each new and centred in place of the plates; returns the title screen after."""
    g.click(STORY_RECT[0] + 58, STORY_RECT[1] + 13)
    lines = []
    for number in range(1, 7):
        def next_line(s):
            band = s.crop(STORY_BAND)
            return s.count(STORY_BAND, is_white) >= 30 and band not in lines and not plates_shown(s)
        s = g.wait_shot(next_line, 10, f"story line {number}, new and in place of the plates")
        check(click_sign_shown(s), f"no CLICK sign under story line {number}")
        check(s.count((0, 388, 170, 42), is_white) == 0, "the record texts show during the story")
        columns = [x for x, _, p in s.pixels(STORY_BAND) if is_white(p)]
        middle = (min(columns) + max(columns)) / 2
        check(abs(middle - 200) <= 6, f"story line {number} is centred on x={middle:.0f}, not 200")
        lines.append(s.crop(STORY_BAND))
        # Clicks far apart: two quick ones on one spot make a double click.
        g.click(30 + 55 * number, 150 + 10 * number)
    return g.wait_shot(title_shown, 10, "the title screen after the sixth story line")


def record_ink(s):
    """The extent (left, right, top, bottom) of each record text's white ink on the title; None for a text
    without any."""
    def extent(rect):
        found = [(x, y) for x, y, p in s.pixels(rect) if is_white(p)]
        xs, ys = [x for x, _ in found], [y for _, y in found]
        return (min(xs), max(xs), min(ys), max(ys)) if found else None
    return [extent(rect) for rect in (LEFT_TEXT, RIGHT_TEXT)]


def shows_record_texts(s, reference, exact):
    """Whether the title's record texts are those of a reference picture: pixel for pixel, or, where a renderer
    places a glyph a pixel apart here and there, each text as wide and as high within 3 pixels (another language's
    texts are wider or narrower by far more)."""
    if exact:
        return s.crop(RECORD_TEXTS) == reference.crop(RECORD_TEXTS)
    return all(seen and expected and all(abs(a - b) <= 3 for a, b in zip(seen, expected))
               for seen, expected in zip(record_ink(s), record_ink(reference)))
