#!/usr/bin/env python3
"""Checks a Windows program for what a player who unpacks it needs, from what mingw's objdump reads
in it: it imports only DLLs that every Windows has (nothing to put beside it), it is a GUI program
(no console window opens), and it carries an icon of every size in SIZES and version information.
    tools/check_windows_exe.py PROGRAM.exe
Prints each fault and exits with 1 if there is any."""

import re
import struct
import subprocess
import sys

OBJDUMP = "x86_64-w64-mingw32-objdump"
SIZES = (16, 32, 48, 64, 128, 256)
# Windows' own DLLs, present on every Windows from 7 on: what SDL, the C runtime and the game call.
SYSTEM_DLLS = {
    "advapi32.dll", "cfgmgr32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll", "hid.dll",
    "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll",
}
GUI_SUBSYSTEM = 2
RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16


def objdump(*args):
    result = subprocess.run([OBJDUMP, *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"{OBJDUMP} {' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def imports(headers):
    return [name for name in re.findall(r"^\s*DLL Name: (\S+)$", headers, re.M)]


def subsystem(headers):
    found = re.search(r"^Subsystem\s+([0-9a-fA-F]+)", headers, re.M)
    return int(found.group(1), 16) if found else None


def resources(headers):
    """{type: {id: (rva, size)}} from the resource tree objdump prints: types, then names, then
    languages (the first language of each name is taken), then the data's address and size."""
    tree, kind, name = {}, None, None
    listing = headers.split("The .rsrc Resource Directory section:", 1)
    for line in (listing[1].strip("\n").splitlines() if len(listing) == 2 else ()):
        entry = re.match(r"^[0-9a-f]+( +)Entry: ID: 0x([0-9a-f]+)", line)
        leaf = re.match(r"^[0-9a-f]+ +Leaf: Addr: 0x([0-9a-f]+), Size: 0x([0-9a-f]+)", line)
        if entry:
            depth, number = len(entry.group(1)), int(entry.group(2), 16)
            if depth == 3:
                kind = number
                tree.setdefault(kind, {})
            elif depth == 5:
                name = number
        elif leaf and kind is not None and name is not None:
            tree[kind].setdefault(name, (int(leaf.group(1), 16), int(leaf.group(2), 16)))
        elif not re.match(r"^[0-9a-f]+ ", line):
            break
    return tree


def read_rva(path, sections, rva, size):
    for vma, length, offset in sections:
        if vma <= rva and rva + size <= vma + length:
            with open(path, "rb") as f:
                f.seek(offset + rva - vma)
                return f.read(size)
    return b""


def sections(path):
    """(address relative to the image base, size, file offset) of each section."""
    listing = objdump("-h", path)
    base = int(re.search(r"^ImageBase\s+([0-9a-fA-F]+)", objdump("-p", path), re.M).group(1), 16)
    found = re.findall(r"^\s*\d+ \S+\s+([0-9a-f]+)\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", listing, re.M)
    return [(int(vma, 16) - base, int(size, 16), int(offset, 16)) for size, vma, offset in found]


def icon_sizes(path, tree):
    """The sizes of the first icon group, each of whose pictures must be in the program too."""
    groups = tree.get(RT_GROUP_ICON, {})
    if not groups:
        return None
    rva, size = groups[min(groups)]
    data = read_rva(path, sections(path), rva, size)
    if len(data) < 6:
        return []
    count = struct.unpack_from("<H", data, 4)[0]
    found = []
    for i in range(count):
        if len(data) < 6 + 14 * (i + 1):
            break
        width, height, _, _, _, _, _, picture = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        if picture in tree.get(RT_ICON, {}) and width == height:
            found.append(width or 256)
    return found


def faults(path):
    headers = objdump("-p", path)
    found = []
    foreign = sorted(name for name in imports(headers) if name.lower() not in SYSTEM_DLLS)
    if foreign:
        found.append(f"imports DLLs that Windows does not have: {', '.join(foreign)}")
    if subsystem(headers) != GUI_SUBSYSTEM:
        found.append(f"its subsystem is {subsystem(headers)}, not {GUI_SUBSYSTEM} (a GUI program)")
    tree = resources(headers)
    sizes = icon_sizes(path, tree)
    if sizes is None:
        found.append("it has no icon")
    elif sorted(set(sizes)) != list(SIZES):
        found.append(f"its icon holds the sizes {sorted(sizes)}, not {list(SIZES)}")
    if not tree.get(RT_VERSION):
        found.append("it has no version information")
    return found


def main():
    if len(sys.argv) != 2:
        raise SystemExit(f"usage: {sys.argv[0]} PROGRAM.exe")
    found = faults(sys.argv[1])
    for fault in found:
        print(f"{sys.argv[1]}: {fault}")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
