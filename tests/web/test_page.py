"""The web page in headless Chromium on a desktop (run_check.py runs each check): the page and its canvas, the
title screen, a replaced picture and records written into /files, a run started with FLY and played to its
result, whose records survive a reload, the story, an error box drawn in the canvas, and a browser without
storage."""

import os
import re
import sys
import time


sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from harness import screens as sc  # noqa: E402
from harness.checks import check  # noqa: E402
from harness.pictures import GREEN, DigitReader, colour_box, is_dark, is_white, near, solid_bmp  # noqa: E402

STOP_RED = (214, 38, 38)


def check_page(s):
    """The page around the canvas, and the canvas at whole scales of the window."""
    browser, page = s.browser, s.page
    started = time.monotonic()
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen")
    print(f"  the title showed {time.monotonic() - started:.1f} s after navigation")
    facts = browser.run("const c = document.getElementById('canvas'), icon = document.querySelector('link[rel=icon]');"
                        "const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                        "c.dispatchEvent(menu);"
                        "return {title: document.title, icon: icon && icon.href, rendering: getComputedStyle(c)"
                        ".imageRendering, how: document.getElementById('how').textContent,"
                        "note: document.getElementById('note').hidden, menu: menu.defaultPrevented,"
                        "background: getComputedStyle(document.body).backgroundColor, name: c.getAttribute('aria-label')};")
    check(facts["title"] == "Zavolant", f"the page's title is {facts['title']!r}")
    check(facts["icon"] and re.search(r"/favicon\.[0-9a-f]{12}\.png$", facts["icon"]),
          f"the page's icon is {facts['icon']!r}")
    check(facts["rendering"] == "pixelated", f"the canvas is drawn {facts['rendering']!r}, not pixelated")
    check(facts["name"], "the canvas has no accessible name")
    check("FLY" in facts["how"], f"the line under the canvas does not say how to play: {facts['how']!r}")
    check(facts["note"], "the page says that storage is missing although the browser has it")
    check(facts["menu"], "a right click over the canvas opens the context menu")
    check(facts["background"] == "rgb(17, 17, 17)", f"the page is {facts['background']}, not dark")
    for width, height, scale in ((1000, 1100, 2), (520, 620, 1)):
        browser.window_size(width, height)
        size = browser.run("return document.getElementById('canvas').style.width")
        check(size == f"{400 * scale}px", f"in a {width} x {height} window the canvas is {size} wide, "
              f"not {400 * scale}px")


def learn_digits(page):
    """Records with every digit written into /files are read after a reload; returns a reader of the digits."""
    check(page.file("se_jet.wav") is not None, "the shipped sounds are not in /files")
    page.put_file("record", b"1234567890\r\n0\r\n")
    for frame in (1, 2, 3):
        page.put_file(f"fmr{frame}.bmp", solid_bmp(135, 100, GREEN))
    page.load()
    s = page.wait_shot(lambda s: sc.title_shown(s) and s.count(sc.LEFT_TEXT, is_white) > 100, 30,
                       "the title with the record texts")
    reader = DigitReader()
    reader.learn(s, sc.LEFT_TEXT, is_white, "1234567890")
    check(sc.read_records(reader, s) == (1234567890, 0), f"the title shows the records {sc.read_records(reader, s)}")
    return reader


def check_run_and_reload(s):
    """FLY starts a run with the robot replaced by the green of fmr1..3.bmp in /files; a catch sets a new best
    speed, written to /files/record and kept over a reload."""
    page = s.page
    page.load()
    reader = learn_digits(page)
    s = sc.start_run(page)
    check(s.share((140, 120, 100, 60), near(GREEN, 6)) > 0.5 or page.wait_shot(
        lambda s: s.share((140, 120, 100, 60), near(GREEN, 6)) > 0.5, 10, "the green robot of the replaced pictures"),
        "no green robot")
    speed = sc.catch_loaf(page, reader)
    check(speed is not None and 120 <= speed <= 128, f"the first catch gave the speed {speed}, not 120..128")
    page.wait_shot(sc.click_sign_shown, 60, "the CLICK sign at the end of the run")
    page.click(300, 250)
    page.wait_shot(lambda s: not sc.click_sign_shown(s) and not sc.plates_shown(s)
                   and s.share(sc.SKY_AREA, near(sc.SKY, 10)) < 0.3, 10, "the result picture after clicking")
    page.click(320, 260)
    title = page.wait_shot(sc.title_shown, 10, "the title screen after the result")
    check(sc.read_records(reader, title) == (1234567890, speed),
          f"the title shows the records {sc.read_records(reader, title)}, expected {(1234567890, speed)}")
    expected = f"1234567890\r\n{speed}\r\n".encode()
    check(page.file("record") == expected, f"/files/record holds {page.file('record')!r}, expected {expected!r}")
    page.put_file("fmr1.bmp", b"")
    check(page.stored(), "the records were not stored")
    page.load()
    page.wait_shot(lambda s: sc.title_shown(s) and sc.read_records(reader, s) == (1234567890, speed), 30,
                   f"the records (1234567890, {speed}) on the title after a reload")
    check(page.file("record") == expected, f"after a reload /files/record holds {page.file('record')!r}")


def check_story(s):
    """STORY plays the story to its end, and the title comes back with its plates."""
    s.page.load()
    title = sc.play_story(s.page)
    check(sc.plates_shown(title), "the title after the story shows no plates")


def check_error_box(s):
    """A robot picture that cannot be read: the error box drawn in the canvas, closed with Return."""
    page, browser = s.page, s.browser
    page.load()
    page.put_file("fmr1.bmp", b"")
    page.load()
    sc.start_run(page)
    icon = lambda s: colour_box(s, STOP_RED, (0, 0, 400, 430), least=200)  # noqa: E731
    s = page.wait_shot(icon, 10, "the error box's red stop icon in the canvas")
    left, top = icon(s)[0] - 16, icon(s)[1] - 16
    check(s.share((left, top, 60, 60), lambda p: p == (255, 255, 255)) > 0.3, "the box has no white message area")
    check(s.count((left + 60, top + 10, 300, 40), is_dark) > 100, "the box shows no message text")
    # The robot fails about twice a second: mended before the box closes, it opens no second box, which a
    # screenshot could take for this one.
    page.put_file("fmr1.bmp", solid_bmp(135, 100, GREEN))
    browser.key("\ue007")
    page.wait_shot(lambda s: icon(s) is None and sc.sky_shown(s), 10, "the run's sky again, the box gone")


def check_without_storage(s):
    """A browser whose storage cannot be opened, as in some private windows: the page says so once, the records
    stored before are out of reach, and the game plays."""
    page, browser = s.page, s.browser
    page.load()
    reader = learn_digits(page)
    browser.before_each_page("Object.defineProperty(window, 'indexedDB', {get: () => ({open: () => {"
                             " throw new DOMException('no storage here', 'SecurityError'); }})});")
    # Room for the note too, at one device pixel per game pixel.
    browser.window_size(520, 800)
    page.load()
    s = page.wait_shot(sc.title_shown, 30, "the title screen without storage")
    check(sc.read_records(reader, s) == (0, 0), f"without storage the title shows the records {sc.read_records(reader, s)}")
    notes = browser.run("return [...document.querySelectorAll('p')].filter((p) => !p.hidden)"
                        ".map((p) => p.textContent)")
    said = [text for text in notes if "記録" in text and "保存" in text]
    check(len(said) == 1, f"the page does not say once that records are kept only for the visit: {notes!r}")
    sc.start_run(page)


CHECKS = [check_page, check_run_and_reload, check_story, check_error_box, check_without_storage]
