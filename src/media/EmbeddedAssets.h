#pragma once
#include <cstddef>

namespace media {

// The program's icon is carried beside the pictures but is none of them.
enum class AssetKind { jpg, bmp, icon };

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
