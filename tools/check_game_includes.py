#!/usr/bin/env python3
"""Fails when the game layer (src/game) reaches an SDL, libjpeg, FreeType,
fontconfig or X11 header, in any spelling: <SDL.h>, "SDL2/SDL_ttf.h",
<jpeglib.h>, <X11/Xlib.h> ... Two ways, since each catches what the other
cannot: every include line of every file under src/game, and, when a build
directory is given, the headers that the compiler really opens for each game
source (an include named by a macro, or one pulled in through a toolkit header).

usage: check_game_includes.py [BUILD_DIR]"""
import json
import pathlib
import re
import shlex
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAME = ROOT / "src" / "game"

DIRECTIVE = re.compile(r'^\s*#\s*(?:include|include_next|import)\s*[<"]([^>"]+)[>"]', re.MULTILINE)
# Applied to a header's path in lower case, as written or as resolved.
FORBIDDEN = re.compile(
    r"(^|/)(sdl2?|x11|xcb|fontconfig|freetype2?|libjpeg[^/]*)/"  # a folder of one of them
    r"|(^|/)sdl[^/]*\.h$"  # SDL.h, SDL_ttf.h, SDL_image.h ...
    r"|(^|/)(jpeglib|jerror|jconfig|jmorecfg|turbojpeg|ft2build|fontconfig|fcfreetype)\.h$"
    r"|(^|/)x(lib|util|atom|resource|proto|os|funcproto)[^/]*\.h$"  # X11 headers by bare name
)


def written_includes():
    for path in sorted(p for p in GAME.rglob("*") if p.is_file()):
        text = path.read_text(errors="replace")
        for match in DIRECTIVE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            yield f"{path.relative_to(ROOT)}:{line}", match.group(1)


def opened_headers(build_dir):
    """Yields, for each game source, the first forbidden header that its compile
    command opens (-M; -MG lists a header that is not installed by its name)."""
    entries = json.loads((pathlib.Path(build_dir) / "compile_commands.json").read_text())
    for entry in entries:
        source = pathlib.Path(entry["file"]).resolve()
        if GAME not in source.parents:
            continue
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        flags, skip = [], False
        for arg in args[1:]:
            if skip:
                skip = False
            elif arg in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
            elif arg not in ("-c", "-MD", "-MMD", entry["file"]):
                flags.append(arg)
        run = subprocess.run([args[0], *flags, "-M", "-MG", entry["file"]], cwd=entry["directory"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            yield f"{source.relative_to(ROOT)}: cannot list its headers:\n{run.stderr}"
            continue
        for header in run.stdout.replace("\\\n", " ").split(":", 1)[1].split():
            resolved = pathlib.Path(entry["directory"], header).resolve()
            # Inside the project only the part below its root counts.
            if resolved.exists() and ROOT in resolved.parents:
                header = str(resolved.relative_to(ROOT))
            if FORBIDDEN.search(header.lower()):
                yield f"{source.relative_to(ROOT)}: opens {header}"
                break


def main():
    faults = [f"{where}: {header}" for where, header in written_includes() if FORBIDDEN.search(header.lower())]
    if len(sys.argv) > 1:
        faults += opened_headers(sys.argv[1])
    for fault in faults:
        print(f"{fault}: the game layer must not include a platform header; use the toolkit (src/ui)")
    if not faults:
        print("game layer: no platform header")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
