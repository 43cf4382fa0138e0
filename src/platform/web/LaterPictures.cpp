#include "media/EmbeddedAssets.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// The page's file of the pictures shown after the title, copied once into the
// program's memory: the page has it by now as a rule, fetched while the title
// showed, and else asks for it at once and waits (index.html). Null when it
// could not be had, which the page has said.
// The body is JavaScript.
// clang-format off
EM_JS(const std::uint8_t*, take_later_file, (std::size_t* size), {
    const bytes = Module["laterPictures"]();
    if (!bytes) return 0;
    const at = _malloc(bytes.length);
    HEAPU8.set(bytes, at);
    HEAPU32[size >> 2] = bytes.length;
    return at;
});
// clang-format on

}  // namespace

namespace media {

std::span<const std::uint8_t> later_file() {
    static const std::span<const std::uint8_t> file = [] {
        std::size_t size = 0;
        const std::uint8_t* at = take_later_file(&size);
        // Without its pictures the game cannot go on; the page names the file.
        if (!at) std::abort();
        return std::span<const std::uint8_t>(at, size);
    }();
    return file;
}

}  // namespace media
