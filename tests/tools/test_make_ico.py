#!/usr/bin/env python3
"""The Windows icon that tools/make_ico.py packs from the desktop icons: every size once and in
order, the 256 px picture as the PNG file itself, the smaller ones as 32-bit bitmaps holding the
PNG's very pixels (read back by ImageMagick, not by the packer's own decoder)."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAKE_ICO = os.path.join(ROOT, "tools", "make_ico.py")
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
SIZES = (16, 32, 48, 64, 128, 256)


def icon_png(size):
    return os.path.join(ROOT, "dist", "icons", f"{size}x{size}.png")


def rgba(path):
    return subprocess.run([CONVERT, path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout


def pack(out, pictures):
    return subprocess.run([sys.executable, MAKE_ICO, out, *pictures], capture_output=True, text=True)


class PackedIcon(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        out = os.path.join(cls.tmp.name, "zavolant.ico")
        # Given largest first: the packer orders them.
        result = pack(out, [icon_png(n) for n in reversed(SIZES)])
        assert result.returncode == 0, result.stderr
        with open(out, "rb") as f:
            cls.data = f.read()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def entries(self):
        reserved, kind, count = struct.unpack_from("<HHH", self.data)
        self.assertEqual((reserved, kind), (0, 1), "not an icon file")
        return [struct.unpack_from("<BBBBHHII", self.data, 6 + 16 * i) for i in range(count)]

    def test_the_directory_lists_every_size_once_in_order(self):
        entries = self.entries()
        self.assertEqual([(w or 256, h or 256) for w, h, *_ in entries], [(n, n) for n in SIZES])
        end = 6 + 16 * len(entries)
        for _, _, colours, _, planes, bits, size, offset in entries:
            self.assertEqual((colours, planes, bits), (0, 1, 32))
            self.assertEqual(offset, end, "entries must follow each other without gaps")
            end = offset + size
        self.assertEqual(end, len(self.data))

    def test_the_largest_is_the_png_file_itself(self):
        *_, size, offset = self.entries()[-1]
        with open(icon_png(256), "rb") as f:
            self.assertEqual(self.data[offset:offset + size], f.read())

    def test_each_bitmap_holds_the_pictures_pixels_and_an_opaque_mask(self):
        for (_, _, _, _, _, _, size, offset), n in zip(self.entries()[:-1], SIZES[:-1]):
            with self.subTest(size=n):
                header = struct.unpack_from("<IiiHHIIiiII", self.data, offset)
                self.assertEqual(header[:6], (40, n, 2 * n, 1, 32, 0))
                pixels = self.data[offset + 40:offset + 40 + 4 * n * n]
                rows = [pixels[4 * n * y:4 * n * (y + 1)] for y in range(n)][::-1]  # stored bottom-up
                as_rgba = b"".join(bytes((r[x + 2], r[x + 1], r[x], r[x + 3]))  # from BGRA
                                   for r in rows for x in range(0, 4 * n, 4))
                self.assertEqual(as_rgba, rgba(icon_png(n)))
                mask = self.data[offset + 40 + 4 * n * n:offset + size]
                self.assertEqual(mask, bytes(((n + 31) // 32) * 4 * n))


class RefusedPictures(unittest.TestCase):
    def test_pictures_an_icon_cannot_hold_are_refused_by_name(self):
        with tempfile.TemporaryDirectory() as tmp:
            for name, shape in (("wide", "32x16"), ("tiny", "8x8"), ("huge", "512x512")):
                with self.subTest(name):
                    picture = os.path.join(tmp, f"{name}.png")
                    subprocess.run([CONVERT, "-size", shape, "xc:#6cc8f4", f"PNG24:{picture}"], check=True)
                    out = os.path.join(tmp, f"{name}.ico")
                    result = pack(out, [picture])
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(f"{name}.png", result.stderr)
                    self.assertFalse(os.path.exists(out), "a refused picture must leave no icon behind")


if __name__ == "__main__":
    unittest.main()
