#include "media/EmbeddedAssets.h"

#include <emscripten/emscripten.h>

namespace {

// The page's file of the pictures shown after the title, copied once into the
// program's memory: the page has it by now as a rule, fetched while the title
// showed, and else asks for it at once and waits (index.html). Null when it
// could not be had.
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
    // Empty while the page cannot have it (it has said so): the picture asked
    // for then fails as a broken one does, in the game's error box, and the
    // next picture asks again.
    static std::span<const std::uint8_t> file;
    if (file.empty()) {
        std::size_t size = 0;
        if (const std::uint8_t* at = take_later_file(&size)) file = {at, size};
    }
    return file;
}

}  // namespace media
