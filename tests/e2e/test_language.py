#!/usr/bin/env python3
"""The game speaks the player's language, as the system names it: English for English and for a language the game
lacks, Japanese for Japanese and when the system names none; ZAVOLANT_LANGUAGE overrides it, and a bad value is
told on standard error. The title's record texts are compared with the golden images'."""

import os

from harness import runner
from harness import screens as sc
from harness.checks import check
from harness.pictures import ROOT, from_png

RECORD = b"812\r\n960\r\n"
GOLDEN = {"en": "title_en.png", "ja": "title.png"}
MISSING = {"en": 'Zavolant: Cannot open file "{path}". {reason}\n',
           "ja": 'Zavolant: ファイル "{path}" は開けません。{reason}\n'}


def golden(language):
    with open(os.path.join(ROOT, "tests", "golden", "images", GOLDEN[language]), "rb") as f:
        return from_png(f.read())


def check_title_in(ctx, language, env, what):
    with ctx.game(record=RECORD, env=env) as g:
        g.wait_main_window()
        s = g.wait_shot(sc.title_shown, 30, "the title screen")
        # Linux draws the golden images' own pixels; Wine's build hints a glyph a pixel apart here and there.
        check(sc.shows_record_texts(s, golden(language), exact=ctx.system.name == "linux"),
              f"{what}: the record texts are not those of tests/golden/images/{GOLDEN[language]}")
        return g.stderr()


def check_missing_sound_in(ctx, language, env, what):
    """The error line of a missing sound, and its box, in the language."""
    with ctx.game(omit=("se_pan.wav",), env=env) as g:
        sc.wait_start_up_error_box(g)
        path = g.ctx.system.path(os.path.join(g.dir, "files", "se_pan.wav"))
        reason = g.ctx.system.file_not_found(language)
        expected = MISSING[language].format(path=path, reason=reason)
        check(g.stderr() == expected, f"{what}: stderr is {g.stderr()!r}, expected {expected!r}")


@runner.only("linux")
def test_linux_english_french_japanese_and_no_locale(ctx):
    system = ctx.system
    check_title_in(ctx, "en", system.language("en_US.UTF-8"), "LANG=en_US.UTF-8")
    check_missing_sound_in(ctx, "en", system.language("en_US.UTF-8"), "LANG=en_US.UTF-8")
    check_title_in(ctx, "en", system.language("fr_FR.UTF-8"), "LANG=fr_FR.UTF-8")
    check_title_in(ctx, "ja", system.language("ja_JP.UTF-8"), "LANG=ja_JP.UTF-8")
    check_title_in(ctx, "ja", system.language(None), "no locale")
    check_title_in(ctx, "ja", system.language("C.UTF-8"), "LANG=C.UTF-8")
    check_title_in(ctx, "ja", dict(system.language("en_US.UTF-8"), LC_ALL="ja_JP.UTF-8"), "LC_ALL=ja_JP.UTF-8")


@runner.only("linux")
def test_linux_override_and_a_bad_value(ctx):
    system = ctx.system
    check_title_in(ctx, "en", dict(system.language("ja_JP.UTF-8"), ZAVOLANT_LANGUAGE="en"), "ZAVOLANT_LANGUAGE=en")
    check_title_in(ctx, "ja", dict(system.language("en_US.UTF-8"), ZAVOLANT_LANGUAGE="ja"), "ZAVOLANT_LANGUAGE=ja")
    told = check_title_in(ctx, "en", dict(system.language("en_US.UTF-8"), ZAVOLANT_LANGUAGE="klingon"),
                          "ZAVOLANT_LANGUAGE=klingon")
    expected = ('Zavolant: ZAVOLANT_LANGUAGE: "klingon" is not a language of the game (ja, en); '
                "the system's choice stands\n")
    check(told == expected, f"a bad ZAVOLANT_LANGUAGE is told as {told!r}, not {expected!r}")


@runner.only("windows")
def test_wine_english_and_japanese_user_interface(ctx):
    system = ctx.system
    check_missing_sound_in(ctx, "en", system.language("en_US.UTF-8"), "Wine in English")
    check_missing_sound_in(ctx, "ja", system.language("ja_JP.UTF-8"), "Wine in Japanese")
    check_title_in(ctx, "en", dict(system.language("ja_JP.UTF-8"), ZAVOLANT_LANGUAGE="en"),
                   "Wine in Japanese with ZAVOLANT_LANGUAGE=en")


if __name__ == "__main__":
    runner.main([test_linux_english_french_japanese_and_no_locale, test_linux_override_and_a_bad_value,
                 test_wine_english_and_japanese_user_interface])
