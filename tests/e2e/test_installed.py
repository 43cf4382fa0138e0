#!/usr/bin/env python3
"""The game as a player installs it: from the Debian package, extracted into a folder of its own and
started with an empty home; or from the Windows installer, run silently under Wine. Either keeps the
player's files in the player's folder, seeded with the sounds and never overwriting them. The Windows
installer's entries, and its uninstaller, are checked too."""

import os
import shutil
import subprocess
import tempfile

from harness import runner
from harness import screens as sc
from harness.checks import check, wait_until
from harness.pictures import ROOT

SOUNDS = ("se_click.wav", "se_jet.wav", "se_pan.wav", "se_seven.wav")


class DebianPackage:
    """The package extracted into a temporary folder, and an empty home; the game started from the
    source tree, which it must leave alone."""

    def __init__(self, ctx):
        check(ctx.package and os.path.exists(ctx.package), f"no package at {ctx.package}: run make package")
        self.package = ctx.package
        self.cwd = ROOT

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
        return ctx.game(binary=self.binary, cwd=self.cwd, env={"HOME": home or self.home, "XDG_DATA_HOME": None})

    def player_file(self, name):
        with open(os.path.join(self.player, name), "rb") as f:
            return f.read()


class WindowsInstaller(DebianPackage):
    """The installer run silently (/S) in the test run's Wine prefix, into Program Files; the game
    started as its Start-menu entry starts it, in the folder it was installed in, which it must leave
    alone. The player's folder is in the prefix's roaming application data."""

    def __init__(self, ctx):
        check(ctx.package and os.path.exists(ctx.package), f"no installer at {ctx.package}: run make windows")
        self.package, self.system = ctx.package, ctx.system
        self.cwd = self.folder = self.system.drive_c("Program Files", "Zavolant")

    def __enter__(self):
        install(self.system, self.package)
        self.binary = os.path.join(self.folder, "zavolant.exe")
        self.home = self.system.user_folder("AppData", "Roaming", "Zavolant")
        self.player = os.path.join(self.home, "files")
        return self

    def __exit__(self, *problem):
        return False

    def game(self, ctx, home=None):
        return ctx.game(binary=self.binary, cwd=self.cwd)


def installed(ctx):
    return WindowsInstaller(ctx) if ctx.system.name == "windows" else DebianPackage(ctx)


def install(system, installer):
    result = system.run(installer, "/S")
    check(result.returncode == 0, f"the silent installer ended with code {result.returncode}: {result.stderr!r}")


def snapshot(folder):
    """The entries of a folder and of its files/, with the files' sizes and times."""
    found = {}
    for where in (folder, os.path.join(folder, "files")):
        for entry in os.scandir(where) if os.path.isdir(where) else ():
            stat = entry.stat()
            found[entry.path] = (stat.st_size, stat.st_mtime_ns) if entry.is_file() else "folder"
    return found


def shipped(name, ctx):
    with open(os.path.join(ctx.files, name), "rb") as f:
        return f.read()


def test_installed_game_keeps_its_files_in_the_players_folder(ctx):
    reader = ctx.digits()
    with installed(ctx) as package:
        started_in = snapshot(package.cwd)
        with package.game(ctx) as g:
            g.wait_main_window()
            s = g.wait_shot(sc.title_shown, 30, "the title screen of the installed game")
            check(sc.read_records(reader, s) == (0, 0), f"a first start shows the records {sc.read_records(reader, s)}")
            for name in SOUNDS:
                check(package.player_file(name) == shipped(name, ctx), f"{name} was not copied to the player's folder")

            sc.start_run(g)
            speed = sc.catch_loaf(g, reader)
            g.wait_shot(sc.click_sign_shown, 60, "the CLICK sign at the end of the run")
            g.click(300, 250)
            g.wait_shot(sc.result_shown, 10, "the result picture")
            g.click(320, 260)
            s = g.wait_shot(sc.title_shown, 10, "the title screen after the result")
            records = sc.read_records(reader, s)
            check(records[1] == speed, f"the title shows the records {records} after a run at {speed} km/h")
            written = package.player_file("record")
            check(written == f"{records[0]}\r\n{records[1]}\r\n".encode(),
                  f"the player's records file holds {written!r} while the title shows {records}")

            # Waiting on the title screen, the game lets the screen blank.
            g.x.set_screensaver_timeout(1)
            wait_until(g.x.screensaver_on, 15, "the screensaver to start while the game runs")
            g.x.set_screensaver_timeout(0)
            sc.close_window(g)

        replaced = shipped("se_jet.wav", ctx)
        with open(os.path.join(package.player, "se_click.wav"), "wb") as f:
            f.write(replaced)
        with package.game(ctx) as g:
            g.wait_main_window()
            s = g.wait_shot(sc.title_shown, 30, "the title screen of a second start")
            check(sc.read_records(reader, s) == records,
                  f"a second start shows the records {sc.read_records(reader, s)}")
            check(package.player_file("se_click.wav") == replaced, "a second start replaced the player's sound")
            check(package.player_file("record") == written, "a second start changed the records file")
            sc.close_window(g)

        made = sorted(os.path.relpath(os.path.join(top, name), package.player)
                      for top, _, names in os.walk(package.home) for name in names)
        check(made == sorted(SOUNDS + ("record",)), f"the game left {made} in {package.home}")
        check(snapshot(package.cwd) == started_in,
              f"the installed game changed files in {package.cwd}, the folder it started in")


@runner.only("linux")
def test_home_that_cannot_be_written_gives_an_error_box_and_a_clean_exit(ctx):
    with DebianPackage(ctx) as package:
        blocked = os.path.join(package.root, "not-a-folder")
        with open(blocked, "w"):
            pass
        with package.game(ctx, home=blocked) as g:
            sc.wait_start_up_error_box(g)
            folder = os.path.join(blocked, ".local", "share", "zavolant", "files")
            expected = f'Zavolant: フォルダ "{folder}" を作成できません。Not a directory.\n'
            check(g.stderr() == expected, f"stderr is {g.stderr()!r}, expected {expected!r}")
            g.key("Return")
            code = g.wait_exit(15)
            check(code == 1, f"the game ended with code {code} after the box closed")


START_MENU = ("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "Zavolant")
INSTALLED_APPS = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zavolant"
FOLDER = r"C:\Program Files\Zavolant"


def registry(system, key):
    """The text values of a registry key, or None when there is no such key."""
    result = system.run("reg", "query", key)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.decode("utf-8", "replace").splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder) for top, _, names in os.walk(folder)
                  for name in names)


@runner.only("windows")
def test_installer_fills_program_files_the_start_menu_and_installed_apps_and_uninstalls(ctx):
    licenses = sorted(os.listdir(os.path.join(ROOT, "dist", "licenses")))
    expected = sorted(["zavolant.exe", "Uninstall.exe", "ipag.ttf", "README.txt", "LICENSE.txt"]
                      + [os.path.join("licenses", name) for name in licenses]
                      + [os.path.join("share", "files", name) for name in SOUNDS])
    version = os.path.basename(ctx.package).split("-")[1]
    # Installed over an earlier installation when the other case ran first: the old one is removed first.
    with installed(ctx) as package:
        check(files_under(package.folder) == expected, f"{FOLDER} holds {files_under(package.folder)}")
        for name in SOUNDS:
            with open(os.path.join(package.folder, "share", "files", name), "rb") as f:
                check(f.read() == shipped(name, ctx), f"the installed {name} differs from the game's")
        link = ctx.system.drive_c(*START_MENU, "Zavolant.lnk")
        check(os.path.exists(link), "no Zavolant entry in the Start menu")
        with open(link, "rb") as f:
            check(FOLDER.encode() + b"\\zavolant.exe\0" in f.read(), "the Start-menu entry does not start the game")
        entry = registry(ctx.system, INSTALLED_APPS)
        check(entry is not None, "the game is not listed among the installed apps")
        for name, value in (("DisplayName", "Zavolant"), ("DisplayVersion", version),
                            ("DisplayIcon", FOLDER + r"\zavolant.exe"),
                            ("UninstallString", f'"{FOLDER}\\Uninstall.exe"')):
            check(entry.get(name) == value, f"the installed apps show {name} {entry.get(name)!r}, not {value!r}")

        os.makedirs(package.player, exist_ok=True)
        records = os.path.join(package.player, "record")
        with open(records, "wb") as f:
            f.write(b"12\r\n345\r\n")
        result = ctx.system.run(FOLDER + r"\Uninstall.exe", "/S")
        check(result.returncode == 0, f"the silent uninstaller ended with code {result.returncode}")
        # The uninstaller goes on from a copy of itself, so that it can remove its own file.
        wait_until(lambda: not os.path.exists(package.folder), 60, f"the uninstaller to remove {FOLDER}")
        check(not os.path.exists(os.path.dirname(link)), "the Start-menu entry stayed after uninstalling")
        check(registry(ctx.system, INSTALLED_APPS) is None, "the game stays among the installed apps")
        with open(records, "rb") as f:
            check(f.read() == b"12\r\n345\r\n", "uninstalling changed the player's records")


if __name__ == "__main__":
    runner.main([test_installed_game_keeps_its_files_in_the_players_folder,
            test_home_that_cannot_be_written_gives_an_error_box_and_a_clean_exit,
            test_installer_fills_program_files_the_start_menu_and_installed_apps_and_uninstalls])
