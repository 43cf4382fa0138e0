#pragma once
#include "media/AssetKind.h"
#include "media/Picture.h"

#include <cstdint>
#include <span>
#include <string>

namespace media {

// The pictures carried in the program, found by name without regard to case
// among the assets of one kind.
class AssetCatalogue {
public:
    // The stored bytes, or an empty span when there is no such asset.
    static std::span<const std::uint8_t> find(AssetKind kind, const std::string& name);

    // The decoded asset. Carried pictures never change, so each is decoded
    // once and lives as long as the program. Throws base::EResNotFound naming
    // the asset.
    static const Picture& load(AssetKind kind, const std::string& name);

    // The program's own icon.
    static const Picture& icon();
};

// Decodes the file at `path` as the kind its extension names.
// Throws base::EFOpenError or base::EInvalidGraphic.
Picture load_picture_file(const std::string& path, AssetKind kind);

}  // namespace media
