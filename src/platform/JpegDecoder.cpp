/*
 * Decodes a JPEG held in memory into 0x00RRGGBB pixels through libjpeg. The library's fatal errors
 * and this code's own limits on pixels and scans both leave a message in the ErrorManager and jump
 * back into decode_jpeg, which frees the decoder and throws EInvalidGraphic.
 */
#include "platform/PictureDecoders.h"

#include "base/Errors.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace platform {

using media::Picture;
using media::PictureKind;

namespace {

// `base` must stay first: libjpeg knows only a pointer to it, which the handlers cast back to the
// whole ErrorManager.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void fail(j_common_ptr info, const char* message) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "%s", message);
    std::longjmp(errors->escape, 1);
}

[[noreturn]] void on_error(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// Drops libjpeg's warnings and traces, so a picture with damage that the library can patch over is
// still decoded.
void on_message(j_common_ptr, int) {}

// Every scan of a progressive picture passes over all its blocks again, and
// nothing in the format limits how many scans a file repeats: libjpeg-turbo
// advises counting them while decoding and giving up past a limit.
void on_progress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > max_jpeg_scans)
        fail(info, "Progressive JPEG image has too many scans");
}

}  // namespace

Picture decode_jpeg(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = on_error;
    errors.base.emit_message = on_message;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = on_progress;
    // Everything that needs destruction exists before the jump point.
    auto result = std::make_unique<Picture>();
    std::vector<JSAMPLE> row;
    if (setjmp(errors.escape)) {
        // Works after an early failure too: `info` began zeroed, and libjpeg skips a memory
        // manager that was never set.
        jpeg_destroy_decompress(&info);
        throw base::EInvalidGraphic(base::texts::say(base::texts::Text::jpeg_error, {errors.message}));
    }
    jpeg_create_decompress(&info);
    // Set only now, since jpeg_create_decompress clears the struct except for `err` and the client
    // data.
    info.progress = &progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Checked before jpeg_start_decompress and the resize take memory for the picture; exactly
    // max_pixels still passes.
    if (std::uint64_t(info.image_width) * info.image_height > max_pixels)
        fail(reinterpret_cast<j_common_ptr>(&info), "Image too big");
    // Grey pictures come out as three samples a pixel too, which the row's size and the step of 3
    // below rely on.
    info.out_color_space = JCS_RGB;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&info);
    result->kind = PictureKind::jpeg;
    result->width = static_cast<int>(info.output_width);
    result->height = static_cast<int>(info.output_height);
    result->pixels.resize(static_cast<std::size_t>(result->width) * result->height);
    row.resize(static_cast<std::size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        // Worked out before the read, which moves output_scanline on.
        std::uint32_t* out = result->pixels.data() + static_cast<std::size_t>(info.output_scanline) * result->width;
        jpeg_read_scanlines(&info, rows, 1);
        const JSAMPLE* rgb = row.data();
        // Samples 0x12, 0x34, 0x56 become 0x00123456.
        for (int x = 0; x < result->width; ++x, rgb += 3)
            out[x] = (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::move(*result);
}

}  // namespace platform
