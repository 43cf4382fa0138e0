#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into tests/fuzz/corpus.

The pictures are small crops of the carried pictures, in every BMP variant
that the game draws and in the usual JPEG variants, so that the pictures target
starts from real headers and runs thousands of inputs a second. The records
seeds are the written form and the forms that the reader accepts.
Developer-time only; needs ImageMagick. Run from anywhere:
    tools/make_fuzz_corpus.py
"""
import pathlib
import shutil
import struct
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
OUT = ROOT / "tests" / "fuzz" / "corpus"
CONVERT = "/usr/bin/convert"


def crop(asset, width, height, x, y):
    """The pixels of a crop of a carried picture, as rows of (r, g, b), top row first."""
    raw = subprocess.run([CONVERT, str(ASSETS / asset), "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                          "-alpha", "off", "-depth", "8", "RGB:-"], check=True, capture_output=True).stdout
    pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    return [pixels[row * width:(row + 1) * width] for row in range(height)]


def quantise(rows, colours):
    """Rows of palette indices and the palette (at most `colours` entries, first seen first)."""
    palette, indexed = [], []
    for row in rows:
        out = []
        for pixel in row:
            if pixel not in palette:
                if len(palette) < colours:
                    palette.append(pixel)
                else:
                    pixel = min(palette, key=lambda p: sum((a - b) ** 2 for a, b in zip(p, pixel)))
            out.append(palette.index(pixel))
        indexed.append(out)
    return indexed, palette


def pack_row(values, bits):
    out, acc, used = bytearray(), 0, 0
    for value in values:
        acc = acc << bits | value
        used += bits
        if used == 8:
            out.append(acc)
            acc, used = 0, 0
    if used:
        out.append(acc << (8 - used))
    return bytes(out)


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def rle_rows(indexed, bits):
    """Encoded runs of equal indices, each row ended, the bitmap ended."""
    out = bytearray()
    for row in reversed(indexed):
        col = 0
        while col < len(row):
            run = 1
            while col + run < len(row) and row[col + run] == row[col] and run < 255:
                run += 1
            value = row[col] if bits == 8 else row[col] << 4 | row[col]
            out += bytes([run, value])
            col += run
        out += b"\0\0"
    return bytes(out[:-2]) + b"\0\1"


def bitmap(width, height, bits, data, palette=(), compression=0, header=40, masks=()):
    """A BMP file: file header, info header (12, 40 or 124 bytes), masks, palette, data."""
    entry = 3 if header == 12 else 4
    table = b"".join(bytes([b, g, r]) + (b"" if entry == 3 else b"\0") for r, g, b in palette)
    if header == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression, len(data), 2835, 2835,
                           len(palette), 0)
        if header == 124:
            info += b"".join(struct.pack("<I", m) for m in masks).ljust(16, b"\0")
            info += b"BGRs" + b"\0" * (124 - 40 - 16 - 4)
        else:
            info += b"".join(struct.pack("<I", m) for m in masks)
    offset = 14 + len(info) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + table + data


def bitmaps(rows):
    height, width = len(rows), len(rows[0])
    bottom_up = list(reversed(rows))
    bgr24 = [pad(b"".join(bytes([b, g, r]) for r, g, b in row)) for row in bottom_up]
    files = {
        "v3_24.bmp": bitmap(width, height, 24, b"".join(bgr24)),
        "v3_24_top_down.bmp": bitmap(width, -height, 24, b"".join(reversed(bgr24))),
        "core_24.bmp": bitmap(width, height, 24, b"".join(bgr24), header=12),
        "v3_32.bmp": bitmap(width, height, 32, b"".join(bytes([b, g, r, 0]) for row in bottom_up for r, g, b in row)),
        "v5_32_bitfields.bmp": bitmap(width, height, 32,
                                      b"".join(bytes([b, g, r, 255]) for row in bottom_up for r, g, b in row),
                                      compression=3, header=124,
                                      masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000)),
        "v3_16_555.bmp": bitmap(width, height, 16, b"".join(pad(b"".join(
            struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | b >> 3) for r, g, b in row)) for row in bottom_up)),
        "v3_16_565_bitfields.bmp": bitmap(width, height, 16, b"".join(pad(b"".join(
            struct.pack("<H", (r >> 3) << 11 | (g >> 2) << 5 | b >> 3) for r, g, b in row)) for row in bottom_up),
            compression=3, masks=(0xF800, 0x07E0, 0x001F)),
    }
    for bits, colours in ((8, 6), (4, 16), (1, 2)):
        indexed, palette = quantise(rows, colours)
        data = b"".join(pad(pack_row(row, bits)) for row in reversed(indexed))
        files[f"v3_{bits}_palette.bmp"] = bitmap(width, height, bits, data, palette)
        if bits == 8:
            files["core_8_palette.bmp"] = bitmap(width, height, bits, data, palette, header=12)
            files["v3_rle8.bmp"] = bitmap(width, height, 8, rle_rows(indexed, 8), palette, compression=1)
            # A delta over two rows and an early end: the rest is palette entry 0.
            files["v3_rle8_delta_end.bmp"] = bitmap(width, height, 8, bytes([4, 1, 0, 2, 3, 2, 2, 5, 0, 1]),
                                                    palette, compression=1)
        if bits == 4:
            files["v3_rle4.bmp"] = bitmap(width, height, 4, rle_rows(indexed, 4), palette, compression=2)
    return files


def jpegs(source, workdir):
    png = workdir / "source.png"
    subprocess.run([CONVERT, str(ASSETS / source), "-crop", "32x24+120+200", "+repage", str(png)], check=True)
    variants = {
        "baseline_420.jpg": ["-sampling-factor", "2x2,1x1,1x1"],
        "baseline_444.jpg": ["-sampling-factor", "1x1,1x1,1x1"],
        "progressive.jpg": ["-interlace", "Plane"],
        "grey.jpg": ["-colorspace", "Gray"],
        "restarts.jpg": ["-define", "jpeg:restart-interval=1"],
        "optimised.jpg": ["-define", "jpeg:optimize-coding=true", "-quality", "40"],
    }
    files = {}
    for name, options in variants.items():
        target = workdir / name
        subprocess.run([CONVERT, str(png), *options, "-strip", f"JPEG:{target}"], check=True)
        files[name] = target.read_bytes()
    return files


RECORDS = {
    "written": b"812\r\n960\r\n",
    "zeros": b"0\r\n0\r\n",
    "lone_lf": b"812\n960\n",
    "lone_cr_no_end": b"812\r960",
    "signs_and_spaces": b"  -5\r\n+7\r\n",
    "hex": b"$FF\r\n0x1a\r\nx10\r\n",
    "extremes": b"-2147483648\r\n2147483647\r\n",
    "nul": b"12\r\n34\0\r\n56",
}


def main():
    with tempfile.TemporaryDirectory() as tmp:
        workdir = pathlib.Path(tmp)
        pictures = bitmaps(crop("FMR1.bmp", 24, 16, 20, 20))
        pictures.update(jpegs("TITLE.jpg", workdir))
    for folder, files in (("pictures", pictures), ("records", RECORDS)):
        target = OUT / folder
        shutil.rmtree(target, ignore_errors=True)
        target.mkdir(parents=True)
        for name, data in files.items():
            (target / name).write_bytes(data)
    print(f"{len(pictures)} pictures, {len(RECORDS)} records in {OUT}")


if __name__ == "__main__":
    main()
