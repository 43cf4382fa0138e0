#!/usr/bin/env python3
"""The game as installed from its Debian package: extracted into a folder of its
own, started with an empty home, it keeps its files in the player's folder."""

import os
import shutil
import subprocess
import tempfile

import test_title
from harness import runner
from harness import screens as sc
from harness.checks import check, wait_until
from harness.pictures import ROOT, is_white

SOUNDS = ("se_click.wav", "se_jet.wav", "se_pan.wav", "se_seven.wav")


class Installed:
    """The package extracted into a temporary folder, and an empty home."""

    def __init__(self, ctx):
        check(ctx.package and os.path.exists(ctx.package), f"no package at {ctx.package}: run make package")
        self.package = ctx.package

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="zavolant-e2e-installed-")
        subprocess.run(["dpkg-deb", "-x", self.package, self.root], check=True)
        self.binary = os.path.join(self.root, "usr", "games", "zavolant")
        self.home = os.path.join(self.root, "home")
        os.mkdir(self.home)
        self.player = os.path.join(self.home, ".local", "share", "zavolant", "files")
        return self

    def __exit__(self, *problem):
        shutil.rmtree(self.root, ignore_errors=True)
        return False

    def game(self, ctx, home=None):
        # Started from the source tree, which it must leave alone.
        return ctx.game(binary=self.binary, cwd=ROOT, env={"HOME": home or self.home, "XDG_DATA_HOME": None})

    def player_file(self, name):
        with open(os.path.join(self.player, name), "rb") as f:
            return f.read()


def snapshot(folder):
    """The files of a folder and of its files/, with sizes and times."""
    found = {}
    for where in (folder, os.path.join(folder, "files")):
        for entry in os.scandir(where):
            if entry.is_file():
                stat = entry.stat()
                found[entry.path] = (stat.st_size, stat.st_mtime_ns)
    return found


def shipped(name, ctx):
    with open(os.path.join(ctx.files, name), "rb") as f:
        return f.read()


def read_records(reader, s):
    return reader.read(s, sc.LEFT_TEXT, is_white), reader.read(s, sc.RIGHT_TEXT, is_white)


def test_installed_game_keeps_its_files_in_the_players_folder(ctx):
    reader = ctx.digits()
    source_tree = snapshot(ROOT)
    with Installed(ctx) as installed:
        with installed.game(ctx) as g:
            g.wait_main_window()
            s = g.wait_shot(sc.title_shown, 30, "the title screen of the installed game")
            check(read_records(reader, s) == (0, 0), f"a first start shows the records {read_records(reader, s)}")
            for name in SOUNDS:
                check(installed.player_file(name) == shipped(name, ctx), f"{name} was not copied to the player's folder")

            sc.start_run(g)
            speed = sc.catch_loaf(g, reader)
            g.wait_shot(sc.click_sign_shown, 60, "the CLICK sign at the end of the run")
            g.click(300, 250)
            g.wait_shot(sc.result_shown, 10, "the result picture")
            g.click(320, 260)
            s = g.wait_shot(sc.title_shown, 10, "the title screen after the result")
            records = read_records(reader, s)
            check(records[1] == speed, f"the title shows the records {records} after a run at {speed} km/h")
            written = installed.player_file("record")
            check(written == f"{records[0]}\r\n{records[1]}\r\n".encode(),
                  f"the player's records file holds {written!r} while the title shows {records}")

            # Waiting on the title screen, the game lets the screen blank.
            g.x.set_screensaver_timeout(1)
            wait_until(g.x.screensaver_on, 15, "the screensaver to start while the game runs")
            g.x.set_screensaver_timeout(0)
            sc.close_window(g)

        replaced = shipped("se_jet.wav", ctx)
        with open(os.path.join(installed.player, "se_click.wav"), "wb") as f:
            f.write(replaced)
        with installed.game(ctx) as g:
            g.wait_main_window()
            s = g.wait_shot(sc.title_shown, 30, "the title screen of a second start")
            check(read_records(reader, s) == records, f"a second start shows the records {read_records(reader, s)}")
            check(installed.player_file("se_click.wav") == replaced, "a second start replaced the player's sound")
            check(installed.player_file("record") == written, "a second start changed the records file")
            sc.close_window(g)

        made = sorted(os.path.relpath(os.path.join(top, name), installed.home)
                      for top, _, names in os.walk(installed.home) for name in names)
        expected = sorted(os.path.join(".local", "share", "zavolant", "files", name) for name in SOUNDS + ("record",))
        check(made == expected, f"the game left {made} in the home folder")
    check(snapshot(ROOT) == source_tree, "the installed game changed files in the source tree")


def test_home_that_cannot_be_written_gives_an_error_box_and_a_clean_exit(ctx):
    with Installed(ctx) as installed:
        blocked = os.path.join(installed.root, "not-a-folder")
        with open(blocked, "w"):
            pass
        with installed.game(ctx, home=blocked) as g:
            test_title.error_box(g)
            folder = os.path.join(blocked, ".local", "share", "zavolant", "files")
            expected = f'Zavolant: フォルダ "{folder}" を作成できません。Not a directory.\n'
            check(g.stderr() == expected, f"stderr is {g.stderr()!r}, expected {expected!r}")
            g.key("Return")
            code = g.wait_exit(15)
            check(code == 1, f"the game ended with code {code} after the box closed")


if __name__ == "__main__":
    runner.main([test_installed_game_keeps_its_files_in_the_players_folder,
            test_home_that_cannot_be_written_gives_an_error_box_and_a_clean_exit])
