#!/usr/bin/env python3
"""Packs the desktop icons (square 8-bit RGB or RGBA PNG pictures, rendered
from assets/src/ICON.svg by tools/render_assets.sh) into one Windows .ico:
the 256 px picture as PNG, the smaller ones as 32-bit bitmaps, as Windows
Explorer and every resource compiler expect.
    tools/make_ico.py OUT.ico dist/icons/16x16.png ... dist/icons/256x256.png
"""

import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_chunks(data, path):
    if data[:8] != PNG_SIGNATURE:
        sys.exit(f"{path}: not a PNG picture")
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def decode_png(path):
    """Returns (width, height, rows of RGBA bytes top-down, the file's bytes)."""
    data = open(path, "rb").read()
    header, idat = None, b""
    for kind, body in png_chunks(data, path):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA pictures without interlacing are packed")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            row[i] = (row[i] + (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]) & 0xFF
        rows.append(row if channels == 4 else
                    bytearray(b"".join(bytes(row[x:x + 3]) + b"\xff" for x in range(0, stride, 3))))
        previous = row
    return width, height, rows, data


def bitmap_entry(width, height, rows):
    """A 32-bit DIB with an all-opaque AND mask: what an icon entry holds."""
    pixels = b"".join(bytes((row[x + 2], row[x + 1], row[x], row[x + 3]))  # BGRA, bottom-up
                      for row in reversed(rows) for x in range(0, width * 4, 4))
    mask = bytes(((width + 31) // 32) * 4 * height)
    info = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return info + pixels + mask


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    entries = []
    for path in sys.argv[2:]:
        width, height, rows, data = decode_png(path)
        if width != height or not 16 <= width <= 256:
            sys.exit(f"{path}: {width}x{height}, but icons are square, 16 to 256 px")
        entries.append((width, data if width == 256 else bitmap_entry(width, height, rows)))
    entries.sort(key=lambda e: e[0])
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, body in entries:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    with open(sys.argv[1], "wb") as out:
        out.write(directory + b"".join(body for _, body in entries))


if __name__ == "__main__":
    main()
