#pragma once
#include "media/AssetKind.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace media {

// One picture carried in the executable, as its file bytes; on the web, a
// picture shown only after the title has none here (begin and end null): it
// comes in a file of its own after the title.
struct EmbeddedAsset {
    const char* name;  // stored in upper case
    AssetKind kind;
    const unsigned char* begin;
    const unsigned char* end;
};

extern const EmbeddedAsset embedded_assets[];
extern const std::size_t embedded_asset_count;

// The file bytes of one of the assets above, waiting for the later file if
// the asset is in it.
std::span<const std::uint8_t> asset_bytes(const EmbeddedAsset& asset);

// The web's file of the pictures shown after the title, once it is there:
// the program waits for it; empty when it cannot be had. The web platform has
// it (the generated table asks for it only there).
std::span<const std::uint8_t> later_file();

}  // namespace media
