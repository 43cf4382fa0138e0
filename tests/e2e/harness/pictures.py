"""Screenshots and pixels: an RGB picture with the questions the checks ask of it, the carried pictures as
references, and reading the digits of a game text."""

import os
import struct
import subprocess
import zlib

from .checks import check

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


class Shot:
    """An RGB picture of the client area (or of any rectangle of the screen)."""

    def __init__(self, width, height, data):
        self.w, self.h, self.data = width, height, data

    def px(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.data[i:i + 3])

    def pixels(self, rect):
        x0, y0, w, h = rect
        for y in range(max(y0, 0), min(y0 + h, self.h)):
            row = self.data[(y * self.w) * 3:(y * self.w + self.w) * 3]
            for x in range(max(x0, 0), min(x0 + w, self.w)):
                yield x, y, (row[3 * x], row[3 * x + 1], row[3 * x + 2])

    def count(self, rect, predicate):
        return sum(1 for _, _, p in self.pixels(rect) if predicate(p))

    def share(self, rect, predicate):
        return self.count(rect, predicate) / max(1, rect[2] * rect[3])

    def crop(self, rect):
        x0, y0, w, h = rect
        return b"".join(self.data[((y * self.w) + x0) * 3:((y * self.w) + x0 + w) * 3] for y in range(y0, y0 + h))

    def save(self, path):
        """Writes the picture as a PNG file."""
        rows = b"".join(b"\0" + self.data[y * self.w * 3:(y + 1) * self.w * 3] for y in range(self.h))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def from_png(data):
    """A Shot of an 8-bit, non-interlaced RGB or RGBA PNG file's bytes (a browser's screenshot)."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            check(depth == 8 and colour in (2, 6) and not interlace, f"PNG form {depth}/{colour}/{interlace} not read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    previous, out = bytearray(stride), bytearray()
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                da, db, dc = abs(guess - left), abs(guess - up), abs(guess - corner)
                row[i] = (row[i] + (left if da <= db and da <= dc else up if db <= dc else corner)) & 255
        previous = row
        out += row if channels == 3 else b"".join(row[i:i + 3] for i in range(0, stride, 4))
    return Shot(width, height, bytes(out))


def near(colour, tolerance=12):
    return lambda p: all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def is_white(p):
    return min(p) >= 200


def is_dark(p):
    return max(p) <= 90


# The colour of the stand-in pictures that tests put into files/.
GREEN = (0, 160, 80)


def solid_bmp(width, height, colour):
    """A 24-bit BMP file of one colour, but for its white bottom-left pixel: the colour that a transparent
    picture leaves out."""
    stride = (width * 3 + 3) & ~3
    row = bytes(reversed(colour)) * width + b"\0" * (stride - width * 3)
    bottom = b"\xff\xff\xff" + row[3:]
    size = 54 + stride * height
    return (b"BM" + struct.pack("<IHHI", size, 0, 0, 54)
            + struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height, 2835, 2835, 0, 0)
            + bottom + row * (height - 1))


_pictures = {}


def picture(name):
    """A picture of assets/ as decoded by ImageMagick."""
    if name not in _pictures:
        path = os.path.join(ROOT, "assets", name)
        size = subprocess.run([CONVERT, path, "-format", "%w %h", "info:"], capture_output=True, check=True)
        w, h = map(int, size.stdout.split())
        data = subprocess.run([CONVERT, path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        _pictures[name] = Shot(w, h, data)
    return _pictures[name]


def resembles(s, name, rect):
    """Whether the rectangle shows the same part of a full-window picture."""
    a, b = s.crop(rect), picture(name).crop(rect)
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a) < 4


def colour_box(s, colour, rect, least=100):
    """Bounding box (x0, y0, x1, y1) of the pixels of one colour, or None when there are few."""
    x0, y0, w, h = rect
    x0, x1, needle = max(x0, 0), min(x0 + w, s.w), bytes(colour)
    count, left, right, top, bottom = 0, s.w, -1, s.h, -1
    for y in range(max(y0, 0), min(y0 + h, s.h)):
        start, end = (y * s.w + x0) * 3, (y * s.w + x1) * 3
        i = s.data.find(needle, start, end)
        while i != -1:
            if (i - start) % 3 == 0:  # at a pixel, not across two
                x = x0 + (i - start) // 3
                count += 1
                left, right, top, bottom = min(left, x), max(right, x), min(top, y), max(bottom, y)
                i = s.data.find(needle, i + 3, end)
            else:
                i = s.data.find(needle, i + 1, end)
    return (left, top, right, bottom) if count >= least else None


# ---------------------------------------------------------------- reading digits

def ink_segments(shot, rect, ink):
    """Splits a line of text into glyphs at empty columns: [(x, columns)], each column a row bitmask."""
    x0, y0, w, h = rect
    columns = []
    for x in range(x0, x0 + w):
        mask = 0
        for y in range(y0, y0 + h):
            if ink(shot.px(x, y)):
                mask |= 1 << (y - y0)
        columns.append(mask)
    segments, start = [], None
    for i, mask in enumerate(columns + [0]):
        if mask and start is None:
            start = i
        elif not mask and start is not None:
            segments.append((x0 + start, tuple(columns[start:i])))
            start = None
    return segments


def normalised(columns):
    """A glyph without its position: shifted to its top row."""
    low = min((m & -m).bit_length() - 1 for m in columns if m)
    return tuple(m >> low for m in columns)


def is_colon(columns):
    """A narrow glyph made of two blobs one above the other: the full-width colon."""
    if len(columns) > 4:
        return False
    rows = 0
    for m in columns:
        rows |= m
    bits = [(rows >> i) & 1 for i in range(rows.bit_length())]
    groups = sum(1 for i, b in enumerate(bits) if b and (i == 0 or not bits[i - 1]))
    return groups == 2


class DigitReader:
    """Reads the number in a game text, with glyphs learnt from the game's own rendering."""

    def __init__(self):
        self.glyphs = {}

    def learn(self, shot, rect, ink, digits):
        """Learns from a text "<words>：<digits><words>"."""
        segments = [c for _, c in ink_segments(shot, rect, ink)]
        colon = next((i for i, c in enumerate(segments) if is_colon(c)), None)
        check(colon is not None, "cannot learn digits: no colon in the text")
        tail = segments[colon + 1:colon + 1 + len(digits)]
        shapes = {normalised(c) for c in tail}
        check(len(shapes) == len(digits) and all(3 <= len(c) <= 8 for c in tail),
              f"cannot learn digits: the glyphs after the colon are not {len(digits)} distinct digits")
        for digit, columns in zip(digits, tail):
            self.glyphs[normalised(columns)] = digit

    def read(self, shot, rect, ink):
        """The first number in the text, or None when it shows no digits."""
        text = ""
        for _, columns in ink_segments(shot, rect, ink):
            digit = self.glyphs.get(normalised(columns))
            if digit is not None:
                text += digit
            elif text:
                break
        return int(text) if text else None
