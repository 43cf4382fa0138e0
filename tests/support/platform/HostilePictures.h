#pragma once
#include <cstdint>
#include <vector>

// Pictures made to cost a decoder as much as possible for their size, built
// on the fly so that no large file is committed.
namespace hostile {

using Bytes = std::vector<std::uint8_t>;

// A grey progressive JPEG, 3 components at full resolution, whose last scan
// (a refinement of every AC coefficient of the luma, which visits all 63 of
// them in every block) is repeated `extra_scans` more times.
Bytes progressive_jpeg(int width, int height, int extra_scans);

// A small baseline JPEG whose frame header claims `width` x `height`.
Bytes jpeg_claiming(int width, int height);

// A bitmap file of the BITMAPINFOHEADER kind with no pixel data after its
// headers, claiming `width` x `height` at `bits` per pixel.
Bytes bmp_header_only(int width, int height, int bits);

// An RLE8 bitmap of `width` x `height` whose data is only the end-of-bitmap
// code: a valid picture, all palette entry 0, of 64 bytes.
Bytes rle8_end_only(int width, int height);

}  // namespace hostile
