#!/usr/bin/env python3
"""Fails when a platform header appears where it must not, in any spelling:
<SDL.h>, "SDL2/SDL_ttf.h", <jpeglib.h>, <X11/Xlib.h>, <Windows.h>,
<emscripten/html5.h>, <unistd.h> ...

- In src/, only src/platform may include a header of SDL, X11, libjpeg,
  FreeType, fontconfig, Win32, emscripten or the system's files (POSIX).
- Tests and benchmarks may use POSIX to set up files and processes, but the
  libraries and window systems only under their own platform/ folders, which
  test the platform.
- base, media, ui and the game declare what they need of the platform and
  include nothing of src/platform: only the program's wiring in src/app does.
- src/platform implements what those layers declare and sits below the
  wiring: it includes nothing of src/app.
- The toolkit's test program (zavolant_toolkit_tests), which links no
  platform library, opens no header of src/platform nor of those libraries.

Two ways, since each catches what the other cannot: every include line of
every file, and, when a build directory is given, the headers that the
compiler really opens for each source of src/ (an include named by a macro,
or one pulled in through another header).

usage: check_includes.py [BUILD_DIR]"""
import json
import pathlib
import re
import shlex
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

DIRECTIVE = re.compile(
    r'^\s*#\s*(?:include|include_next|import)\s*[<"]([^>"]+)[>"]'
    r'|__has_include(?:_next)?\s*\(\s*[<"]([^>"]+)[>"]',
    re.MULTILINE,
)
# Applied to a header's path in lower case with forward slashes, as written or
# as resolved.
LIBRARIES = re.compile(
    r"(^|/)(sdl2?|x11|xcb|fontconfig|freetype2?|libjpeg[^/]*|emscripten)/"  # a folder of one of them
    r"|(^|/)sdl[^/]*\.h$"  # SDL.h, SDL_ttf.h, SDL_syswm.h ...
    r"|(^|/)(jpeglib|jerror|jconfig|jmorecfg|turbojpeg|ft2build|fontconfig|fcfreetype|emscripten)\.h$"
    r"|(^|/)x(lib|util|atom|resource|proto|os|funcproto)[^/]*\.h$"  # X11 headers by bare name
    r"|(^|/)(windows|windowsx|winbase|windef|winuser|wingdi|winnt|winerror|winreg|winver|shlobj|shellapi|shlwapi"
    r"|knownfolders|objbase|combaseapi|dwmapi|shellscalingapi|versionhelpers|fileapi|handleapi|synchapi"
    r"|processthreadsapi|libloaderapi|winternl|ntstatus|winioctl|commctrl|commdlg|mmsystem|shtypes|sdkddkver)\.h$"
)
# The system's files and processes: POSIX, and the C runtime's on Windows.
SYSTEM_FILES = re.compile(
    r"(^|/)sys/"
    r"|(^|/)(unistd|fcntl|dirent|poll|pwd|grp|strings|dlfcn|termios|spawn|libgen|fnmatch|glob|utime|direct|io)\.h$"
)
# The folders of the project's own headers, which the include path reaches.
PROJECT = ("app/", "base/", "game/", "media/", "platform/", "ui/", "golden/")
# The layers that declare what they need of the platform.
DECLARING = ("base", "media", "ui", "game")


def platform_header(header, posix_too):
    header = header.lower().replace("\\", "/")
    if header.startswith(PROJECT) or header.startswith("src/"):
        return False
    return bool(LIBRARIES.search(header) or (posix_too and SYSTEM_FILES.search(header)))


def in_platform(path):
    parts = path.relative_to(ROOT).parts
    return parts[:2] == ("src", "platform")


def place(path):
    """(may use platform headers, may use POSIX, may include src/platform) for a file of the tree."""
    parts = path.relative_to(ROOT).parts
    if parts[0] == "src":
        inside = parts[1] == "platform"
        return inside, inside, inside or parts[1] == "app"
    inside = "platform" in parts[1:-1]
    return inside, True, True


def sources():
    for folder in ("src", "tests", "bench"):
        for path in sorted((ROOT / folder).rglob("*")):
            if path.is_file() and path.suffix in (".h", ".hpp", ".cpp", ".cc", ".c"):
                yield path


def written_faults():
    for path in sources():
        libraries_allowed, posix_allowed, platform_allowed = place(path)
        text = path.read_text(errors="replace")
        for match in DIRECTIVE.finditer(text):
            header = match.group(1) or match.group(2)
            where = f"{path.relative_to(ROOT)}:{text.count(chr(10), 0, match.start()) + 1}: {header}"
            if not libraries_allowed and platform_header(header, not posix_allowed):
                yield f"{where}: a platform header outside a platform folder"
            elif not platform_allowed and header.replace("\\", "/").startswith("platform/"):
                yield f"{where}: this layer declares what it needs of the platform and includes none of it"
            elif in_platform(path) and header.replace("\\", "/").startswith("app/"):
                yield f"{where}: the platform includes nothing of the program's wiring (src/app)"


def opened_faults(build_dir):
    """For each source of src/ outside src/platform, and each source of the
    toolkit's test program, the first platform header that its compile command
    opens, and for each source of src/platform the first header of src/app
    (-M; -MG lists a header that is not installed by its name)."""
    entries = json.loads((pathlib.Path(build_dir) / "compile_commands.json").read_text())
    for entry in entries:
        source = pathlib.Path(entry["file"]).resolve()
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        output = args[args.index("-o") + 1] if "-o" in args else ""
        toolkit_test = re.search(r"(^|/)zavolant_toolkit_test(s|_support)\.dir/", output) is not None
        if SRC not in source.parents and not toolkit_test:
            continue
        platform = in_platform(source)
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
        declaring = toolkit_test or source.relative_to(SRC).parts[0] in DECLARING
        for header in run.stdout.replace("\\\n", " ").split(":", 1)[1].split():
            resolved = pathlib.Path(entry["directory"], header).resolve()
            # Inside the project only the part below its root counts.
            if resolved.exists() and ROOT in resolved.parents:
                header = str(resolved.relative_to(ROOT))
            if platform:
                if header.startswith("src/app/"):
                    yield f"{source.relative_to(ROOT)}: opens {header}: the platform includes nothing of src/app"
                    break
                continue
            # The standard library opens the system's own headers (sys/cdefs.h ...):
            # what a source writes of those is checked above.
            if platform_header(header, False):
                yield f"{source.relative_to(ROOT)}: opens {header}: a platform header outside src/platform"
                break
            if declaring and header.startswith("src/platform/"):
                yield f"{source.relative_to(ROOT)}: opens {header}: this layer includes nothing of src/platform"
                break
            if toolkit_test and header.startswith("tests/") and "platform" in pathlib.Path(header).parts:
                yield f"{source.relative_to(ROOT)}: opens {header}: the toolkit's tests need no platform"
                break


def main():
    faults = list(written_faults())
    if len(sys.argv) > 1:
        faults += opened_faults(sys.argv[1])
    for fault in faults:
        print(fault)
    if not faults:
        print("includes: platform headers only in the platform's folders")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
