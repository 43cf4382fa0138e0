#!/usr/bin/env python3
"""tools/check_windows_exe.py on small programs built here with mingw, each with one fault or none:
a console program, one importing a DLL of its own, one without an icon, one whose icon lacks sizes,
one without version information."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, "tools", "check_windows_exe.py")
MAKE_ICO = os.path.join(ROOT, "tools", "make_ico.py")
CC = "x86_64-w64-mingw32-gcc-posix"
WINDRES = "x86_64-w64-mingw32-windres"
ALL_SIZES = (16, 32, 48, 64, 128, 256)

MAIN = "#include <windows.h>\nint WINAPI WinMain(HINSTANCE a, HINSTANCE b, LPSTR c, int d) { return %s; }\n"
VERSION = """1 VERSIONINFO
FILEVERSION 1,0,0,0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "ProductName", "Test"
    END
  END
END
"""


class Checked(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.dir = cls.tmp.name
        for name, sizes in (("full.ico", ALL_SIZES), ("small.ico", (16, 32))):
            pictures = [os.path.join(ROOT, "dist", "icons", f"{n}x{n}.png") for n in sizes]
            subprocess.run([sys.executable, MAKE_ICO, cls.path(name), *pictures], check=True)
        cls.write("helper.c", "__declspec(dllexport) int helper(void) { return 0; }\n")
        subprocess.run([CC, "-shared", "-o", cls.path("helper.dll"), cls.path("helper.c")], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.dir, name)

    @classmethod
    def write(cls, name, text):
        with open(cls.path(name), "w") as f:
            f.write(text)

    def program(self, name, icon="full.ico", version=True, console=False, helper=False):
        """Builds NAME.exe as the game is built (static, with resources) but for the one fault asked."""
        source = MAIN % ("helper()" if helper else "0")
        if helper:
            source = "int helper(void);\n" + source
        self.write(name + ".c", source)
        rc = (f'1 ICON "{self.path(icon)}"\n' if icon else "") + (VERSION if version else "")
        command = [CC, "-static", "-mconsole" if console else "-mwindows", "-o", self.path(name + ".exe"),
                   self.path(name + ".c")]
        if rc:
            self.write(name + ".rc", rc)
            subprocess.run([WINDRES, self.path(name + ".rc"), "-O", "coff", "-o", self.path(name + ".res")],
                           check=True)
            command.append(self.path(name + ".res"))
        if helper:
            command.append(self.path("helper.dll"))
        subprocess.run(command, check=True)
        result = subprocess.run([sys.executable, CHECK, self.path(name + ".exe")], capture_output=True, text=True)
        return result.returncode, result.stdout

    def test_a_static_gui_program_with_icon_and_version_passes(self):
        self.assertEqual(self.program("good"), (0, ""))

    def test_each_fault_is_reported(self):
        cases = [
            ("console", {"console": True}, "its subsystem is 3, not 2 (a GUI program)"),
            ("imports", {"helper": True}, "imports DLLs that Windows does not have: helper.dll"),
            ("no_icon", {"icon": None}, "it has no icon"),
            ("small_icon", {"icon": "small.ico"}, "its icon holds the sizes [16, 32], not [16, 32, 48, 64, 128, 256]"),
            ("no_version", {"version": False}, "it has no version information"),
        ]
        for name, faults, message in cases:
            with self.subTest(name):
                status, output = self.program(name, **faults)
                self.assertEqual(status, 1)
                self.assertEqual(output, f"{self.path(name + '.exe')}: {message}\n")


if __name__ == "__main__":
    unittest.main()
