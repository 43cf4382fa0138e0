"""How the game is started on each system the end-to-end tests run: the Linux program directly, the
Windows program under Wine in a private prefix. The same checks run against either; what differs is
here: the command, its environment, how the program names a path, and what is left to stop."""

import os
import pwd
import shutil
import subprocess
import tempfile

from .checks import Failure, check
from .pictures import ROOT

WINE_TOOLS = os.path.join(ROOT, "tools", "wine")


class Linux:
    name = "linux"
    # What the game says of a file that is not there.
    FILE_NOT_FOUND = "No such file or directory."
    # The class of the program's windows (WM_CLASS), by which desktops match them to the program.
    WINDOW_CLASS = ["zavolant", "zavolant"]
    # Whether the game window's frame is fixed (no resize, no maximise); else it may be dragged larger.
    FIXED_FRAME = False
    # Whether the window manager hears that the error box is modal (_NET_WM_STATE_MODAL).
    MODAL_BOX = True

    def file_not_found(self, language):
        # The C library's own text, which the game takes untranslated.
        return self.FILE_NOT_FOUND

    def command(self, binary, *args):
        return [binary, *args]

    def env(self):
        """What the game's environment changes (None removes a variable)."""
        return {}

    def text(self, output):
        """The program's output as text."""
        return output.decode("utf-8", "replace")

    def path(self, posix_path):
        """A file's path as the game writes it."""
        return os.path.realpath(posix_path)

    def game_stopped(self):
        pass

    def language(self, locale):
        """The environment of a player whose system speaks `locale` ("en_US.UTF-8"; None: no locale at all), with
        the game left to choose."""
        return dict(unset_language(), LANG=locale)

    def close(self):
        pass


def unset_language():
    return {name: None for name in ("ZAVOLANT_LANGUAGE", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}


class Windows:
    """Programs under Wine, in a prefix of the test run's own, made on first use (about a second, with Tahoma in
    its fonts folder as on every Windows) and removed at the end; each game's Wine processes end with it, as each
    game has its own X server."""
    name = "windows"
    FILE_NOT_FOUND = "File not found."
    # Wine names the class after the program's file.
    WINDOW_CLASS = ["zavolant.exe", "zavolant.exe"]
    FIXED_FRAME = True
    # Wine says so of no window, not even of Windows' own MessageBox.
    MODAL_BOX = False

    def file_not_found(self, language):
        # Windows' own text, in its user interface language; the report's full stop follows the Japanese.
        return {"en": self.FILE_NOT_FOUND, "ja": "ファイルが見つかりません."}[language]

    def __init__(self):
        self.dir = self.prefix = None

    def _ensure_prefix(self):
        if self.prefix is None:
            self.dir = tempfile.mkdtemp(prefix="zavolant-e2e-wine-")
            prefix = os.path.join(self.dir, "prefix")
            made = subprocess.run([os.path.join(WINE_TOOLS, "make_prefix.sh"), prefix], capture_output=True,
                                  text=True)
            if made.returncode != 0:
                raise Failure(f"no Wine prefix: {made.stderr.strip()}")
            self.prefix = prefix
        return self.prefix

    def command(self, binary, *args):
        return [os.path.join(WINE_TOOLS, "run.sh"), binary, *args]

    def env(self):
        # SDL picks its Windows driver itself.
        return {"WINEPREFIX": self._ensure_prefix(), "SDL_VIDEODRIVER": None}

    def text(self, output):
        # Written in text mode: lines end in CR LF.
        return output.decode("utf-8", "replace").replace("\r\n", "\n")

    def path(self, posix_path):
        # Wine shows the Linux root as drive Z:.
        return "Z:" + os.path.realpath(posix_path).replace("/", "\\")

    def drive_c(self, *parts):
        """A path inside the prefix's drive C:, given in Windows' parts."""
        return os.path.join(self._ensure_prefix(), "drive_c", *parts)

    def user_folder(self, *parts):
        return self.drive_c("users", pwd.getpwuid(os.getuid()).pw_name, *parts)

    def run(self, *args, timeout=120):
        """A Windows program run to its end, with the display-less environment of an installer."""
        env = dict(os.environ, WINEPREFIX=self._ensure_prefix())
        env.pop("DISPLAY", None)
        try:
            return subprocess.run(self.command(*args), env=env, capture_output=True, timeout=timeout)
        finally:
            # Services started without a display would serve the next game's windows badly.
            self.game_stopped()

    def language(self, locale):
        """Wine's user interface language is the Unix locale's, which must exist: this machine need not have it
        generated, so the locale is compiled into the run's own folder (LOCPATH) once."""
        self._ensure_prefix()
        locales = os.path.join(self.dir, "locales")
        name, _, charset = locale.partition(".")
        if not os.path.isfile(os.path.join(locales, locale, "LC_CTYPE")):
            os.makedirs(locales, exist_ok=True)
            made = subprocess.run(["localedef", "-i", name, "-f", charset, os.path.join(locales, locale)],
                                  capture_output=True, text=True)
            # localedef leaves an empty folder behind where the locale's sources are missing.
            check(os.path.isfile(os.path.join(locales, locale, "LC_CTYPE")),
                  f"localedef made no {locale} (the locales package has its sources): {made.stderr.strip()}")
        return dict(unset_language(), LANG=locale, LOCPATH=locales)

    def game_stopped(self):
        """Ends the prefix's Wine server and services, which would stay on the game's X server."""
        if self.prefix is not None:
            subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=dict(os.environ, WINEPREFIX=self.prefix),
                           capture_output=True, timeout=60)

    def close(self):
        self.game_stopped()
        if self.dir is not None:
            shutil.rmtree(self.dir, ignore_errors=True)


SYSTEMS = {"linux": Linux, "windows": Windows}
