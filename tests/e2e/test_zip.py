#!/usr/bin/env python3
"""The Windows zip: one folder Zavolant/ holding the program, the sounds, the bundled font, the
notices and nothing else, each file the very one of the source tree; and its program checked for
what a player who unpacks it needs (tools/check_windows_exe.py)."""

import os
import subprocess
import sys
import tempfile
import zipfile

from harness import runner
from harness.checks import check
from harness.fonts import JAPANESE_FONT
from harness.pictures import ROOT

SOUNDS = ("se_click.wav", "se_jet.wav", "se_pan.wav", "se_seven.wav")


def source(*parts):
    with open(os.path.join(*parts), "rb") as f:
        return f.read()


def shipped(ctx):
    """What the zip must hold besides the program, by name."""
    licenses = os.path.join(ROOT, "dist", "licenses")
    expected = {f"Zavolant/files/{name}": source(ctx.files, name) for name in SOUNDS}
    expected.update({f"Zavolant/licenses/{name}": source(licenses, name) for name in os.listdir(licenses)})
    expected["Zavolant/ipag.ttf"] = source(JAPANESE_FONT)
    expected["Zavolant/README.txt"] = source(ROOT, "dist", "windows", "README.txt")
    expected["Zavolant/LICENSE.txt"] = source(ROOT, "LICENSE").replace(b"\n", b"\r\n")
    return expected


def test_zip_holds_one_folder_with_the_game_its_sounds_font_and_notices(ctx):
    check(ctx.package and os.path.exists(ctx.package), f"no zip at {ctx.package}: run make windows")
    with zipfile.ZipFile(ctx.package) as z:
        files = {info.filename: info for info in z.infolist() if not info.is_dir()}
        expected = shipped(ctx)
        check(sorted(files) == sorted(list(expected) + ["Zavolant/zavolant.exe"]),
              f"the zip holds {sorted(files)}")
        for name, content in expected.items():
            check(z.read(name) == content, f"{name} in the zip differs from its source")
        check(b"IPA" in expected["Zavolant/licenses/IPAGothic.txt"], "the font's licence is not the IPA licence")


def test_zips_program_imports_only_windows_is_a_gui_program_with_icon_and_version(ctx):
    with tempfile.TemporaryDirectory(prefix="zavolant-e2e-zip-") as folder:
        with zipfile.ZipFile(ctx.package) as z:
            program = z.extract("Zavolant/zavolant.exe", folder)
        result = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "check_windows_exe.py"), program],
                                capture_output=True, text=True)
        check(result.returncode == 0, f"the zip's program: {result.stdout}{result.stderr}")


if __name__ == "__main__":
    runner.main([test_zip_holds_one_folder_with_the_game_its_sounds_font_and_notices,
                 test_zips_program_imports_only_windows_is_a_gui_program_with_icon_and_version])
