#!/usr/bin/env python3
"""Fails when src/platform/README.md, the index of what a system provides, leaves out a header of the contract, or
names a source or header that is not there.

A header of the contract, found from the sources rather than from a list:
- an interface of base, media or the toolkit that a class of src/platform derives from;
- a header outside the system folders (linux/, windows/, web/) that declares a function that a system folder, or
  posix/ or sdl/ which they share, defines.
The index names each as its path under src/, in backquotes (`ui/Desktop.h`).

usage: check_contract_index.py"""
import pathlib
import re
import sys

SRC = pathlib.Path(__file__).resolve().parent.parent / "src"
PLATFORM = SRC / "platform"
INDEX = PLATFORM / "README.md"
SYSTEM_FOLDERS = ("linux", "windows", "web")
SHARED_FOLDERS = ("posix", "sdl")
LAYERS = ("base", "media", "ui")

DERIVED = re.compile(r"class\s+\w+\s+(?:final\s+)?:\s*public\s+(\w+)::(\w+)")
# A function defined at namespace scope: its line starts at the first column, and its body opens on that line or
# on one that the declaration runs on to.
DEFINED = re.compile(r"^(?!namespace|struct|class|using|static|template|#)[A-Za-z][^;()=]*?\b(\w+)\([^;{}]*\)\s*"
                     r"(?:const\s*)?(?:noexcept\s*)?\{", re.MULTILINE)


def under_src(path):
    return path.relative_to(SRC).as_posix()


def interface_headers():
    found = set()
    for header in PLATFORM.rglob("*.h"):
        for namespace, name in DERIVED.findall(header.read_text()):
            if namespace not in LAYERS:
                continue
            for candidate in (SRC / namespace).glob("*.h"):
                if re.search(rf"\bclass\s+{name}\b\s*\{{", candidate.read_text()):
                    found.add(under_src(candidate))
    return found


# A file's own helpers, which no header declares (closed as clang-format closes a namespace).
ANONYMOUS = re.compile(r"^namespace \{$.*?^\}  // namespace$", re.MULTILINE | re.DOTALL)


def system_defined_functions():
    names = set()
    for folder in SYSTEM_FOLDERS + SHARED_FOLDERS:
        for source in (PLATFORM / folder).glob("*.cpp"):
            names.update(DEFINED.findall(ANONYMOUS.sub("", source.read_text())))
    return names


def function_headers(names):
    found = set()
    for header in SRC.rglob("*.h"):
        parts = header.relative_to(SRC).parts
        if parts[0] == "platform" and len(parts) > 2 and parts[1] in SYSTEM_FOLDERS:
            continue  # a system's own header, for its folder alone
        text = header.read_text()
        declared = set(re.findall(r"\b(\w+)\([^;{}]*\)\s*(?:const\s*)?(?:noexcept\s*)?;", text))
        if declared & names:
            found.add(under_src(header))
    return found


def main():
    index = INDEX.read_text()
    named = set(re.findall(r"`([\w/.]+\.(?:h|cpp))`", index))
    contract = interface_headers() | function_headers(system_defined_functions())
    failures = [f"{INDEX.relative_to(SRC.parent)} leaves out `{h}`, which a system fulfils" for h in
                sorted(contract - named)]
    for name in sorted(named):
        # A source of this folder is named by its path in it, a header of another layer by its path under src/, a
        # test by its path in the project.
        if not any((folder / name).exists() for folder in (PLATFORM, SRC, SRC.parent)):
            failures.append(f"{INDEX.relative_to(SRC.parent)} names `{name}`, which is not there")
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"contract index: {len(contract)} headers, all in {INDEX.relative_to(SRC.parent)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
