#!/usr/bin/env python3
"""The page and the game in the browser's language: Chromium in English and in French gets English, in Japanese
Japanese; ?lang= overrides it and is remembered for the next visit, as the page's link to the other language is;
a bad ?lang= is said on the page and the browser's language stands.

usage: test_language.py BUILD_WEB_FOLDER"""

import os
import sys

from browser import Browser, Page, Site

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from harness import screens as sc  # noqa: E402
from harness.checks import Failure, check  # noqa: E402
from harness.pictures import ROOT, from_png  # noqa: E402

GOLDEN = {"en": "title_en.png", "ja": "title.png"}
HOW = {"en": "Press FLY to take off", "ja": "「FLY」で出発"}
LINK = {"en": "日本語", "ja": "English"}


def golden(language):
    with open(os.path.join(ROOT, "tests", "golden", "images", GOLDEN[language]), "rb") as f:
        return from_png(f.read())


def check_speaks(browser, page, language, address, what):
    """The page at `address` in `language`: its lang, its lines and its link, and the game's record texts (the
    page's renderer places a glyph a pixel apart here and there, test_records.py says why)."""
    page.url = address
    page.load()
    s = page.wait_shot(lambda s: sc.title_shown(s) and s.count(sc.LEFT_TEXT, lambda p: p == (255, 255, 255)) > 100,
                       30, f"{what}: the title with its records")
    facts = browser.run("const shown = (e) => e.offsetParent !== null;"
                        "return {lang: document.documentElement.lang,"
                        " how: [...document.querySelectorAll('#how > span')].filter(shown).map((e) => e.textContent),"
                        " links: [...document.querySelectorAll('#how a')].filter(shown).map((e) => e.textContent),"
                        " manifest: document.querySelector('link[rel=manifest]').getAttribute('href')};")
    check(facts["lang"] == language, f"{what}: <html lang> is {facts['lang']!r}, not {language!r}")
    check(len(facts["how"]) == 1 and facts["how"][0].startswith(HOW[language]),
          f"{what}: the line under the canvas is {facts['how']!r}")
    check(facts["links"] == [LINK[language]], f"{what}: the links to another language are {facts['links']!r}")
    check(facts["manifest"] == ("manifest.webmanifest" if language == "ja" else "manifest.en.webmanifest"),
          f"{what}: the page names the manifest {facts['manifest']!r}")
    check(sc.shows_record_texts(s, golden(language), exact=False),
          f"{what}: the game's record texts are not those of tests/golden/images/{GOLDEN[language]}")
    return facts


def note(browser):
    return browser.run("const n = document.getElementById('note'); return n.hidden ? '' : n.textContent;")


def in_browser(site, language, checks):
    # Room for the note too, at one device pixel per game pixel.
    browser = Browser(height=800, language=language)
    page = Page(browser, site.url)
    try:
        # Records to read on the title, stored by a first visit.
        page.load()
        page.put_file("record", b"812\r\n960\r\n")
        checks(browser, page)
    except Failure:
        if page.last_shot is not None:
            page.last_shot.save(os.path.join(site_folder, f"test-web-language-{language}.png"))
        print(f"  console: {browser.console()}")
        raise
    finally:
        browser.close()


def english(browser, page):
    url = page.url
    check_speaks(browser, page, "en", url, "Chromium in English")
    check_speaks(browser, page, "ja", url + "?lang=ja", "?lang=ja in an English Chromium")
    check_speaks(browser, page, "ja", url, "the next visit after ?lang=ja")
    # The link to the other language, followed as the player follows it.
    browser.run("document.querySelector('#how a[lang=en]').click();")
    check_speaks(browser, page, "en", url + "?lang=en", "the link to English")
    check_speaks(browser, page, "en", url, "the next visit after the link to English")
    browser.run("localStorage.clear();")
    check_speaks(browser, page, "en", url + "?lang=klingon", "?lang=klingon in an English Chromium")
    said = note(browser)
    check("klingon" in said and "(ja, en)" in said, f"a bad ?lang= is said on the page as {said!r}")


def japanese(browser, page):
    check_speaks(browser, page, "ja", page.url, "Chromium in Japanese")
    check(note(browser) == "", f"the page says {note(browser)!r} with no ?lang=")
    check_speaks(browser, page, "en", page.url + "?lang=en", "?lang=en in a Japanese Chromium")


def french(browser, page):
    check_speaks(browser, page, "en", page.url, "Chromium in French")


if __name__ == "__main__":
    site_folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    site = Site(site_folder)
    try:
        for language, checks in (("en-US", english), ("ja", japanese), ("fr-FR", french)):
            in_browser(site, language, checks)
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
    finally:
        site.close()
    print("ok   the page in the browser's language and in the one asked for")
