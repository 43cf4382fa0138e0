#!/usr/bin/env python3
"""Writes every character that the game can show: printable ASCII (numbers, paths and the player's
file names, and the English texts) and each other character that the game's sources hold, also as \\u escapes
(its Japanese texts and messages, src/base/Texts.h among them), for cutting its fonts down to them.

usage: font_characters.py OUTPUT SOURCE_FOLDER..."""

import os
import re
import sys


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for base, _, names in os.walk(folder):
            for name in names:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(base, name), encoding="utf-8") as source:
                        text = source.read()
                    found.update(c for c in text if ord(c) > 0x7F)
                    found.update(chr(int(code, 16)) for code in re.findall(r"\\u([0-9a-fA-F]{4})", text))
    return "".join(sorted(found))


def main():
    text = characters(sys.argv[2:])
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
