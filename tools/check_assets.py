#!/usr/bin/env python3
"""Checks the rendered pictures in assets/ against assets/catalogue.tsv:
kind, size, depth, uncompressed bottom-up bitmaps, baseline three-component
JPEG, the 6-colour palette of PAN and the key colour in the lower-left pixel."""
import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"


def bmp_info(data):
    if data[:2] != b"BM":
        raise ValueError("not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    (size, w, h, planes, bits, compression, _, _, _, used, _) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    if compression != 0:
        raise ValueError("compressed")
    if h <= 0:
        raise ValueError("rows are not bottom-up")
    palette_at = 14 + size
    colours = used or (1 << bits if bits <= 8 else 0)
    stride = ((w * bits + 31) // 32) * 4
    row = data[offset:offset + stride]  # first stored row is the bottom row
    if bits == 24:
        b, g, r = row[0], row[1], row[2]
    elif bits == 8:
        b, g, r = data[palette_at + 4 * row[0]: palette_at + 4 * row[0] + 3]
    else:
        raise ValueError(f"unexpected depth {bits}")
    return w, h, bits, colours, f"{r:02X}{g:02X}{b:02X}"


def jpeg_info(data):
    if data[:2] != b"\xff\xd8":
        raise ValueError("not a JPEG file")
    i = 2
    while i < len(data):
        if data[i] != 0xFF:
            raise ValueError("broken marker chain")
        marker = data[i + 1]
        length = struct.unpack_from(">H", data, i + 2)[0]
        if marker in (0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF):
            raise ValueError("not baseline")
        if marker == 0xC0:
            h, w, components = struct.unpack_from(">HHB", data, i + 5)
            return w, h, components
        i += 2 + length
    raise ValueError("no frame header")


def main():
    failures = []
    rows = [line.split("\t") for line in (ASSETS / "catalogue.tsv").read_text().splitlines()
            if line and not line.startswith("#")]
    rows.append(["ICON", "bmp", "32", "32", "8", "-"])
    for name, kind, w, h, depth, key in rows:
        path = ASSETS / f"{name}.{kind}"
        try:
            data = path.read_bytes()
            if kind == "jpg":
                got = jpeg_info(data)
                if got != (int(w), int(h), 3):
                    raise ValueError(f"size/components {got}")
            else:
                gw, gh, bits, colours, lower_left = bmp_info(data)
                if (gw, gh, bits) != (int(w), int(h), int(depth)):
                    raise ValueError(f"size/depth {(gw, gh, bits)}")
                if name == "PAN" and colours != 6:
                    raise ValueError(f"palette of {colours} colours")
                if key != "-" and lower_left != key:
                    raise ValueError(f"lower-left pixel {lower_left}, want {key}")
        except (OSError, ValueError, struct.error) as err:
            failures.append(f"{path.relative_to(ROOT)}: {err}")
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{len(rows)} pictures checked")


if __name__ == "__main__":
    main()
