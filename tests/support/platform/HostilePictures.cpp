/*
 * Builds small files whose headers or scans ask for far more work than their bytes suggest. The
 * JPEG makers compress a plain grey picture with libjpeg and then edit the finished bytes, finding
 * the place to change by its marker. The bitmap makers share one header writer and add at most a
 * few bytes of data.
 */
#include "support/platform/HostilePictures.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace hostile {

namespace {

Bytes compress_grey(int width, int height, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // The defaults store chroma at half resolution; factors of 1 keep all three components full
    // size. This has to follow jpeg_set_defaults, which sets the factors itself.
    for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg allocated the buffer with malloc and sets the final pointer and size when it
    // finishes, so the copy comes after that and free() belongs to the caller.
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Where the header segment `code` starts, walking the segments before the
// first scan.
std::size_t header_segment(const Bytes& bytes, std::uint8_t code) {
    // The walk starts behind the two-byte start marker. A segment's length is stored high byte
    // first and counts itself but not its marker: a segment at 2 of length 16 puts the next one at
    // 2 + 2 + 16 = 20.
    for (std::size_t at = 2; at + 3 < bytes.size() && bytes[at] == 0xFF;
         at += 2 + (std::size_t(bytes[at + 2]) << 8 | bytes[at + 3]))
        if (bytes[at + 1] == code) return at;
    throw std::logic_error("no such header segment");
}

// Where the last marker `code` starts; entropy data never holds one, as the
// encoder stuffs every 0xFF byte in it with a zero.
std::size_t last_marker(const Bytes& bytes, std::uint8_t code) {
    // The search runs backwards from the last place where a two-byte marker fits.
    for (std::size_t at = bytes.size() - 2; at > 0; --at)
        if (bytes[at] == 0xFF && bytes[at + 1] == code) return at;
    throw std::logic_error("marker not found");
}

void put16le(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = value & 0xFF;
    bytes[at + 1] = (value >> 8) & 0xFF;
}

void put32le(Bytes& bytes, std::size_t at, std::uint32_t value) {
    put16le(bytes, at, value & 0xFFFF);
    put16le(bytes, at + 2, value >> 16);
}

// File header and BITMAPINFOHEADER; the pixel data starts after `palette`
// entries.
Bytes bmp_headers(int width, int height, int bits, std::uint32_t compression, int palette, std::size_t total) {
    Bytes bytes(total, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32le(bytes, 2, static_cast<std::uint32_t>(total));
    // Palette entries take 4 bytes each, so two of them put the pixel data at 54 + 8 = 62.
    put32le(bytes, 10, 54 + 4 * static_cast<std::uint32_t>(palette));
    put32le(bytes, 14, 40);
    put32le(bytes, 18, static_cast<std::uint32_t>(width));
    put32le(bytes, 22, static_cast<std::uint32_t>(height));
    put16le(bytes, 26, 1);
    put16le(bytes, 28, static_cast<std::uint32_t>(bits));
    put32le(bytes, 30, compression);
    put32le(bytes, 46, static_cast<std::uint32_t>(palette));
    return bytes;
}

}  // namespace

Bytes progressive_jpeg(int width, int height, int extra_scans) {
    Bytes bytes = compress_grey(width, height, true);
    const std::size_t scan = last_marker(bytes, 0xDA);
    const std::size_t end = last_marker(bytes, 0xD9);
    // The copied range runs from the scan's own header up to the end marker. Tables defined before
    // the scan stay in force, so each copy decodes as the first did.
    const Bytes repeated(bytes.begin() + static_cast<long>(scan), bytes.begin() + static_cast<long>(end));
    Bytes bomb(bytes.begin(), bytes.begin() + static_cast<long>(end));
    bomb.reserve(bomb.size() + repeated.size() * static_cast<std::size_t>(extra_scans) + 2);
    for (int i = 0; i < extra_scans; ++i) bomb.insert(bomb.end(), repeated.begin(), repeated.end());
    // The end marker was cut off with the tail and has to close the file again.
    bomb.push_back(0xFF);
    bomb.push_back(0xD9);
    return bomb;
}

Bytes jpeg_claiming(int width, int height) {
    Bytes bytes = compress_grey(16, 16, false);
    const std::size_t frame = header_segment(bytes, 0xC0);
    // Behind the marker, the length and the precision byte come height and then width, high byte
    // first: a height of 300 becomes 1 and 44. Both fields hold 16 bits, so 65535 is the largest
    // claim.
    bytes[frame + 5] = static_cast<std::uint8_t>(height >> 8);
    bytes[frame + 6] = static_cast<std::uint8_t>(height);
    bytes[frame + 7] = static_cast<std::uint8_t>(width >> 8);
    bytes[frame + 8] = static_cast<std::uint8_t>(width);
    return bytes;
}

Bytes bmp_header_only(int width, int height, int bits) {
    return bmp_headers(width, height, bits, 0, 0, 62);
}

Bytes rle8_end_only(int width, int height) {
    // Compression 1 is RLE8. The 62 bytes of headers and palette leave exactly two for the code.
    Bytes bytes = bmp_headers(width, height, 8, 1, 2, 64);
    put32le(bytes, 34, 2);
    bytes[62] = 0x00;
    bytes[63] = 0x01;
    return bytes;
}

}  // namespace hostile
