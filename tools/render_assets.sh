#!/bin/sh
# Renders the carried pictures from their SVG sources in assets/src into the
# final files in assets/, in the exact kinds, sizes and depths of
# assets/catalogue.tsv, the desktop icons of the installed game into
# dist/icons and the web page's icons into dist/web, then checks them. Developer-time only: the build embeds or
# installs the rendered files and never runs this.
#   tools/render_assets.sh            render every picture and the icon
#   tools/render_assets.sh FMR1 PAN   render only those
# Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -eu
cd "$(dirname "$0")/.."
convert=/usr/bin/convert
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

render() { # name kind width height depth
  name=$1 kind=$2 w=$3 h=$4 depth=$5
  src=assets/src/$name.svg
  [ -f "$src" ] || { echo "missing $src" >&2; return 1; }
  rsvg-convert -w "$w" -h "$h" -b white -o "$tmp/$name.png" "$src"
  case "$kind:$depth" in
    jpg:24)
      $convert "$tmp/$name.png" -alpha off -type TrueColor -colorspace sRGB \
        -sampling-factor 2x2,1x1,1x1 -interlace none -quality 92 -strip \
        "JPEG:assets/$name.jpg" ;;
    bmp:24)
      $convert "$tmp/$name.png" -alpha off -type TrueColor -strip "BMP3:assets/$name.bmp" ;;
    bmp:8)
      # Palette pictures keep the exact colours of the source: no dithering.
      # ImageMagick picks 1 or 4 bits for small palettes, so the 8-bit file is
      # written here, with a palette of exactly the colours used (at most 256).
      $convert "$tmp/$name.png" -alpha off +dither -colors 256 -depth 8 "PPM:$tmp/$name.ppm"
      python3 - "$tmp/$name.ppm" "assets/$name.bmp" <<'PY' ;;
import struct, sys
data = open(sys.argv[1], "rb").read()
fields, pos = [], 0
while len(fields) < 4:  # P6 width height maxval, whitespace separated
    while data[pos:pos + 1].isspace():
        pos += 1
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end])
    pos = end
pos += 1
w, h = int(fields[1]), int(fields[2])
pixels = [data[pos + 3 * i: pos + 3 * i + 3] for i in range(w * h)]
palette = sorted(set(pixels))
if len(palette) > 256:
    sys.exit(f"{sys.argv[2]}: {len(palette)} colours, more than 256")
index = {c: i for i, c in enumerate(palette)}
stride = (w + 3) & ~3
rows = b"".join(bytes(index[p] for p in pixels[y * w:(y + 1) * w]) + bytes(stride - w)
                for y in range(h - 1, -1, -1))  # bottom-up
table = b"".join(bytes((c[2], c[1], c[0], 0)) for c in palette)
offset = 14 + 40 + len(table)
header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(rows), 2835, 2835,
                   len(palette), len(palette))
open(sys.argv[2], "wb").write(header + info + table + rows)
PY
    *) echo "unknown kind $kind:$depth for $name" >&2; return 1 ;;
  esac
  echo "rendered $name"
}

want() { [ $# -eq 0 ] && return 0; for n in "$@"; do [ "$n" = "$name" ] && return 0; done; return 1; }

grep -v '^#' assets/catalogue.tsv | while IFS="$(printf '\t')" read -r name kind w h depth key; do
  if want "$@"; then render "$name" "$kind" "$w" "$h" "$depth"; fi
done
name=ICON
if want "$@"; then
  render ICON bmp 32 32 8
  for size in 16 32 48 64 128 256; do
    rsvg-convert -w $size -h $size -o "dist/icons/${size}x${size}.png" assets/src/ICON.svg
  done
  echo "rendered the desktop icons"
  # The page's: for the manifest, one of them maskable (the icon kept inside
  # the circle that any mask leaves, on the colour of its frame), and for the
  # home screen of iOS.
  for size in 192 512; do
    rsvg-convert -w $size -h $size -o "dist/web/icon-$size.png" assets/src/ICON.svg
  done
  rsvg-convert -w 288 -h 288 -o "$tmp/maskable.png" assets/src/ICON.svg
  $convert -size 512x512 xc:'#1b2340' "$tmp/maskable.png" -gravity center -composite -alpha off -strip \
    "PNG24:dist/web/icon-maskable-512.png"
  rsvg-convert -w 180 -h 180 -b '#1b2340' -o "dist/web/apple-touch-icon.png" assets/src/ICON.svg
  echo "rendered the page's icons"
fi
python3 tools/check_assets.py
