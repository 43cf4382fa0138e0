"""The page's pictures against the desktop build's golden images, and its records in the browser's storage, in
headless Chromium: two pages of the page never lower a record, a record written just before its page
closes is there on the next visit, unusual records files merge as on the desktop, and a storage that fails (a
write refused for its quota or aborted, an open that never answers) is said once while the game plays on and what
was stored stays (run_check.py runs each check)."""

import codecs
import json
import os
import sys
import time


sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from harness import screens as sc  # noqa: E402
from harness.checks import check  # noqa: E402
from harness.pictures import ROOT, from_png  # noqa: E402

# Failures of the browser's storage, each put in place when the page's address asks for it.
FAILURES = {
    "write-refused": "IDBObjectStore.prototype.put = function () {"
                     " throw new DOMException('the storage is full', 'QuotaExceededError'); };",
    "write-aborted": "const put = IDBObjectStore.prototype.put;"
                     "IDBObjectStore.prototype.put = function (...args) {"
                     " const request = put.apply(this, args); this.transaction.abort(); return request; };",
    "never-opens": "indexedDB.open = () => ({});",
}
INJECT = "const failures = %s; if (failures[location.search.slice(1)]) eval(failures[location.search.slice(1)]);"

# The game's own way of writing its records: a temporary file beside the records file, renamed over it.
WRITE_RECORD = """const [text, done] = arguments, FS = Module.FS, temporary = '/files/record.tmpT3sT0k';
FS.writeFile(temporary, text);
FS.rename(temporary, '/files/record');
%s"""


# Records files that another game left, with what merging them into the records 812 and 960 writes: the
# desktop's merge is tested on the same table (tests/game/BestRecordsTest.cpp).
MERGES = os.path.join(ROOT, "tests", "game", "records_merges.txt")
# Puts a records file straight into the browser's storage, as another page that stored it would have left it.
STORE_RECORD = """const [contents, done] = arguments, request = indexedDB.open('/files');
request.onerror = () => done(false);
request.onsuccess = () => {
  const database = request.result, transaction = database.transaction(['FILE_DATA'], 'readwrite');
  transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(contents) },
                                           '/files/record');
  transaction.oncomplete = () => { database.close(); done(true); };
  transaction.onabort = () => { database.close(); done(false); };
};"""


def unusual_merges():
    """(name, the stored file, the merged file) of each row of the table."""
    with open(MERGES, encoding="ascii") as f:
        for row in f:
            if row.strip() and not row.startswith("#"):
                name, held, written = row.rstrip("\n").split("\t")
                yield name, codecs.escape_decode(held)[0], codecs.escape_decode(written)[0]


def golden(name):
    with open(os.path.join(ROOT, "tests", "golden", "images", name + ".png"), "rb") as f:
        return from_png(f.read())


def write_record(browser, text, then="Module.whenStored().then(done);"):
    return browser.run_async(WRITE_RECORD % then, text)


def check_pictures(s):
    """The title with the records 812 and 960, and a run's first frame, as the desktop build composes them, but for
    the texts: the page's text renderer has no shaping engine, so that pairs of letters sit a pixel closer or
    farther than on Linux."""
    page, folder = s.page, s.evidence
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen")
    page.put_file("record", b"812\r\n960\r\n")
    page.load()
    title = golden("title")
    texts = [(left + 4, top + 4, width - 8, height - 8) for left, top, width, height in (sc.FLY_RECT, sc.STORY_RECT)]
    texts += [sc.LEFT_TEXT, sc.RIGHT_TEXT]
    s = page.wait_shot(lambda s: s.count(sc.LEFT_TEXT, lambda p: p == (255, 255, 255)) > 100, 30,
                       "the records on the title")
    compare(s, title, [(0, 0, 400, 430)], texts, "the title", os.path.join(folder, "test-web-title.png"))
    # A run's first frame: the bands, the gauge as far as the golden run's reaches, the ground and the sea; the
    # clouds and the items move with time.
    s = sc.start_run(page)
    compare(s, golden("run_stage1"), [(0, 0, 290, 44), (0, 355, 400, 75)], [sc.LEFT_TEXT], "the run",
            os.path.join(folder, "test-web-run.png"))


def compare(shot, expected, rects, skipped, what, path):
    """The pixels of the rectangles `rects` outside those `skipped` are the golden image's; else the shot is kept
    at `path`."""
    def outside(x, y):
        return not any(left <= x < left + width and top <= y < top + height for left, top, width, height in skipped)
    wrong = [(x, y) for rect in rects for x, y, p in shot.pixels(rect) if outside(x, y) and p != expected.px(x, y)]
    if wrong:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shot.save(path)
    check(not wrong, f"{what} differs from the golden image at {len(wrong)} pixels, first {wrong[:5]}")


def check_two_pages(s):
    """Two pages open at once: the first stores the better distance, the second, which read the records before,
    writes its own with a better speed. Either's better record stays, in storage and on the title."""
    browser, page = s.browser, s.page
    first = browser.window()
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen in the first page")
    second = browser.new_window()
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen in the second page")
    browser.switch_to(first)
    check(write_record(browser, "5000\r\n900\r\n"), "the first page's records were not stored")
    browser.switch_to(second)
    check(write_record(browser, "3000\r\n10000\r\n"), "the second page's records were not stored")
    held = page.file("record")
    check(held == b"5000\r\n10000\r\n", f"the second page holds the records {held!r} after storing them")
    browser.close_window()
    browser.switch_to(first)
    page.load()
    held = page.file("record")
    check(held == b"5000\r\n10000\r\n", f"after a reload the records are {held!r}, not 5000 and 10000")


def check_closed_at_once(s):
    """A record written and its page closed or left at once: the next visit has it."""
    browser, page = s.browser, s.page
    page.load()
    first = browser.window()
    for value, leave, then in ((20000, "closed", ""), (30000, "left", "location.href = 'about:blank';")):
        browser.new_window()
        page.load()
        page.wait_shot(sc.title_shown, 30, "the title screen")
        text = f"{value}\r\n{value}\r\n"
        write_record(browser, text, then + "done(true);")
        browser.close_window()
        browser.switch_to(first)
        page.load()
        held = page.file("record")
        check(held == text.encode(), f"a record written just before its page was {leave} is lost: {held!r}")


def check_unusual_records(s):
    """Each records file of the table, stored by another page: this page's records 812 and 960, written, merge with
    it into what the desktop writes, in the page and in the storage."""
    browser, page = s.browser, s.page
    page.load()
    page.wait_shot(sc.title_shown, 30, "the title screen")
    merged = None
    for name, held, merged in unusual_merges():
        check(browser.run_async(STORE_RECORD, list(held)), f"the records file {name!r} was not put in the storage")
        check(write_record(browser, "812\r\n960\r\n"), f"the records merged with {name!r} were not stored")
        got = page.file("record")
        check(got == merged, f"{name}: the page merged {held!r} into {got!r}, the desktop into {merged!r}")
    page.load()
    check(page.file("record") == merged, f"the storage kept {page.file('record')!r}, not the merged {merged!r}")


def check_failing_storage(s):
    """A storage that refuses or aborts writes, or never opens: the page says so once and plays on; what was
    stored stays for the next visit."""
    browser, page = s.browser, s.page
    page.load()
    page.put_file("record", b"777\r\n888\r\n")
    before, address = page.file("record"), page.url
    browser.before_each_page(INJECT % json.dumps(FAILURES))
    # Room for the note too, at one device pixel per game pixel.
    browser.window_size(520, 800)
    try:
        for failure in ("write-refused", "write-aborted", "never-opens"):
            page.url = f"{address}?{failure}"
            started = time.monotonic()
            page.load()
            page.wait_shot(sc.title_shown, 30, f"the title screen ({failure})")
            if failure == "never-opens":
                check(page.file("record") is None, "the stored records were read from a storage that never opened")
                print(f"  the title showed {time.monotonic() - started:.1f} s after navigation without an answer")
            for value in (99999, 99998):
                stored = write_record(browser, f"{value}\r\n{value}\r\n")
                check(stored is False, f"the records were said to be stored ({failure})")
            notes = browser.run("return [...document.querySelectorAll('p')].filter((p) => !p.hidden)"
                                ".map((p) => p.textContent)")
            said = [text for text in notes if "記録" in text and "保存" in text]
            check(len(said) == 1, f"the page does not say once that the records are not stored ({failure}): {notes!r}")
            if failure == "write-refused":
                sc.start_run(page)
            page.check_alive()
    finally:
        page.url = address
    page.load()
    check(page.file("record") == before, f"the stored records {before!r} became {page.file('record')!r}")


CHECKS = [check_pictures, check_two_pages, check_closed_at_once, check_unusual_records, check_failing_storage]
