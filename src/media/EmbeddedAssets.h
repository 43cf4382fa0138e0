#pragma once
#include "media/AssetKind.h"

#include <cstddef>

namespace media {

// One picture carried in the executable, as its file bytes.
struct EmbeddedAsset {
    const char* name;  // stored in upper case
    AssetKind kind;
    const unsigned char* begin;
    const unsigned char* end;
};

extern const EmbeddedAsset embedded_assets[];
extern const std::size_t embedded_asset_count;

}  // namespace media
