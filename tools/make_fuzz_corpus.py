#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into tests/fuzz/corpus.

The pictures are small crops of the carried pictures, in every BMP variant
that the game draws and in the usual JPEG variants, so that the pictures target
starts from real headers and runs thousands of inputs a second. The records
seeds are the written form and the forms that the reader accepts; the sounds,
short sounds in every encoding that SDL's WAVE reader takes.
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


def wave(tag, channels, rate, bits, block_align, data, extra=None, fmt_size=None):
    """A RIFF WAVE image: a fmt chunk (with `extra` bytes after its 16 when given) and a data chunk."""
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block_align, block_align, bits)
    if extra is not None:
        fmt += struct.pack("<H", len(extra)) + extra
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def tone(frames, channels, peak=8000):
    """A square wave, each frame the same on every channel."""
    return [peak if (i // 20) % 2 else -peak for i in range(frames) for _ in range(channels)]


def sounds():
    """Short sounds in each encoding that SDL's WAVE reader takes, and one of the carried sounds."""
    pcm16 = tone(600, 1)
    ima_block = struct.pack("<hBB", 0, 0, 0) + bytes(range(0, 252))  # 505 samples a block
    ms_coefficients = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]
    ms_extra = struct.pack("<HH", 500, len(ms_coefficients)) + b"".join(
        struct.pack("<hh", *pair) for pair in ms_coefficients)
    ms_block = struct.pack("<Bhhh", 0, 16, 0, 0) + bytes(range(7, 256))  # 500 samples a block
    pcm_guid = struct.pack("<IHH", 1, 0, 0x10) + bytes([0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71])
    return {
        "pcm16_mono.wav": wave(1, 1, 22050, 16, 2, struct.pack(f"<{len(pcm16)}h", *pcm16)),
        "pcm8_stereo.wav": wave(1, 2, 11025, 8, 2, bytes((s >> 8) + 128 for s in tone(400, 2))),
        "pcm24_mono.wav": wave(1, 1, 48000, 24, 3, b"".join(struct.pack("<i", s << 8)[:3] for s in tone(300, 1))),
        "float32_mono.wav": wave(3, 1, 44100, 32, 4, struct.pack(f"<{300}f", *(s / 32768 for s in tone(300, 1))),
                                 extra=b""),
        "alaw_mono.wav": wave(6, 1, 8000, 8, 1, bytes(0xD5 ^ (i & 0x7F) for i in range(500)), extra=b""),
        "mulaw_mono.wav": wave(7, 1, 8000, 8, 1, bytes(0xFF ^ (i & 0x7F) for i in range(500)), extra=b""),
        "ima_adpcm_mono.wav": wave(0x11, 1, 22050, 4, 256, ima_block * 2, extra=struct.pack("<H", 505)),
        "ms_adpcm_mono.wav": wave(2, 1, 22050, 4, 256, ms_block * 2, extra=ms_extra),
        "extensible_stereo.wav": wave(0xFFFE, 2, 44100, 16, 4, struct.pack(f"<{400}h", *tone(200, 2)),
                                      extra=struct.pack("<HI", 16, 3) + pcm_guid),
        "one_frame_a_second.wav": wave(1, 1, 1, 16, 2, struct.pack(f"<{100}h", *tone(100, 1))),
        "se_click.wav": (ROOT / "files" / "se_click.wav").read_bytes(),
    }


def main():
    with tempfile.TemporaryDirectory() as tmp:
        workdir = pathlib.Path(tmp)
        pictures = bitmaps(crop("FMR1.bmp", 24, 16, 20, 20))
        pictures.update(jpegs("TITLE.jpg", workdir))
    waves = sounds()
    for folder, files in (("pictures", pictures), ("records", RECORDS), ("sounds", waves)):
        target = OUT / folder
        shutil.rmtree(target, ignore_errors=True)
        target.mkdir(parents=True)
        for name, data in files.items():
            (target / name).write_bytes(data)
    print(f"{len(pictures)} pictures, {len(RECORDS)} records, {len(waves)} sounds in {OUT}")


if __name__ == "__main__":
    main()
