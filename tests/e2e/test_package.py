#!/usr/bin/env python3
"""The Debian package: its fields, its files, and the verdicts of
desktop-file-validate, appstreamcli and lintian on it."""

import os
import re
import shutil
import struct
import subprocess
import tempfile

from harness import runner
from harness.checks import check
from harness.pictures import ROOT

ICON_SIZES = (16, 32, 48, 64, 128, 256)


def run(*command):
    """Runs a validator; returns its exit code and its output, which is printed for the log."""
    result = subprocess.run(list(command), capture_output=True, text=True, timeout=300)
    output = (result.stdout + result.stderr).strip()
    print(f"$ {' '.join(os.path.basename(c) if c.startswith('/') else c for c in command)}\n{output or '(no output)'}")
    return result.returncode, output


def field(package, name):
    return subprocess.run(["dpkg-deb", "-f", package, name], capture_output=True, text=True, check=True).stdout.strip()


def contents(package):
    """Regular files of the package, without the leading "./"."""
    listing = subprocess.run(["dpkg-deb", "-c", package], capture_output=True, text=True, check=True).stdout
    return sorted(line.split()[-1][2:] for line in listing.splitlines() if line.startswith("-"))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG picture")
    return struct.unpack(">II", head[16:24])


def entry_value(text, key):
    m = re.search(rf"^{key}=(.*)$", text, re.M)
    return m.group(1) if m else None


def test_package_fields_and_files(ctx):
    package = ctx.package
    name, version, arch = os.path.basename(package)[:-len(".deb")].split("_")
    check((field(package, "Package"), field(package, "Version"), field(package, "Architecture")) == (name, version, arch),
          "the package's name, version and architecture differ from its file name")
    check(field(package, "Section") == "games", f"section {field(package, 'Section')!r}, not games")
    depends = field(package, "Depends")
    for needed in ("libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libjpeg62-turbo", "libfontconfig1", "fonts-wine",
                   "fonts-ipafont-gothic"):
        check(re.search(rf"(^|, ){re.escape(needed)}( |,|$)", depends), f"Depends lacks {needed}: {depends}")
    check(len(field(package, "Description").splitlines()) > 2, "the package has no long description")

    files = contents(package)
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        app_id = re.search(r"set\(ZAVOLANT_APP_ID (\S+)\)", f.read()).group(1)
    expected = sorted(["usr/games/zavolant", f"usr/share/applications/{app_id}.desktop",
                       f"usr/share/metainfo/{app_id}.metainfo.xml", f"usr/share/icons/hicolor/scalable/apps/{app_id}.svg",
                       "usr/share/man/man6/zavolant.6.gz", "usr/share/doc/zavolant/copyright",
                       "usr/share/doc/zavolant/changelog.gz"]
                      + [f"usr/share/games/zavolant/files/{s}"
                         for s in ("se_click.wav", "se_jet.wav", "se_pan.wav", "se_seven.wav")]
                      + [f"usr/share/icons/hicolor/{n}x{n}/apps/{app_id}.png" for n in ICON_SIZES])
    check(files == expected, f"the package holds {sorted(set(files) ^ set(expected))} unlike expected")

    root = tempfile.mkdtemp(prefix="zavolant-package-")
    try:
        subprocess.run(["dpkg-deb", "-x", package, root], check=True)
        for n in ICON_SIZES:
            size = png_size(os.path.join(root, f"usr/share/icons/hicolor/{n}x{n}/apps/{app_id}.png"))
            check(size == (n, n), f"the {n}x{n} icon is {size[0]}x{size[1]}")
        with open(os.path.join(root, f"usr/share/applications/{app_id}.desktop"), encoding="utf-8") as f:
            entry = f.read()
        for key, value in (("Icon", app_id), ("Exec", "zavolant"), ("StartupWMClass", "zavolant"),
                           ("Categories", "Game;ArcadeGame;")):
            check(entry_value(entry, key) == value, f"the desktop entry's {key} is {entry_value(entry, key)!r}")
        with open(os.path.join(root, f"usr/share/metainfo/{app_id}.metainfo.xml"), encoding="utf-8") as f:
            metainfo = f.read()
        for needed in (f"<id>{app_id}</id>", f'<launchable type="desktop-id">{app_id}.desktop</launchable>',
                       f'<release version="{version}"', '<summary xml:lang="ja">', "<content_rating"):
            check(needed in metainfo, f"the metainfo lacks {needed}")
    finally:
        shutil.rmtree(root, ignore_errors=True)


def test_validators_accept_the_package(ctx):
    root = tempfile.mkdtemp(prefix="zavolant-package-")
    try:
        subprocess.run(["dpkg-deb", "-x", ctx.package, root], check=True)
        entries = [os.path.join(root, "usr/share/applications", n) for n in os.listdir(f"{root}/usr/share/applications")]
        code, output = run("desktop-file-validate", *entries)
        check(code == 0 and not output, "desktop-file-validate found faults in the desktop entry")
        metainfo = [os.path.join(root, "usr/share/metainfo", n) for n in os.listdir(f"{root}/usr/share/metainfo")]
        code, output = run("appstreamcli", "validate", "--no-net", "--pedantic", *metainfo)
        check(code == 0 and "pedantic" not in output, "appstreamcli found faults in the metainfo")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    code, output = run("lintian", "--fail-on", "error,warning,info", "--display-info", ctx.package)
    tags = [line for line in output.splitlines() if re.match(r"[EWIP]: ", line)]
    check(code == 0 and not tags, "lintian found faults in the package")


if __name__ == "__main__":
    runner.main([test_package_fields_and_files, test_validators_accept_the_package])
