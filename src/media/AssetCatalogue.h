#pragma once
#include "media/AssetKind.h"
#include "media/Picture.h"
#include "media/PictureDecoder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace media {

struct EmbeddedAsset;

// The pictures carried in the program, found by name without regard to case
// among the assets of one kind, and the player's files that stand in for
// them, decoded by the decoder it is given.
class AssetCatalogue {
public:
    explicit AssetCatalogue(std::unique_ptr<PictureDecoder> decoder);
    ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    // The stored bytes, or an empty span when there is no such asset.
    static std::span<const std::uint8_t> find(AssetKind kind, const std::string& name);

    // The decoded asset. Carried pictures never change, so each is decoded
    // once and lives as long as the catalogue. Throws base::EResNotFound
    // naming the asset.
    const Picture& load(AssetKind kind, const std::string& name);

    // The program's own icon.
    const Picture& icon();

    // Decodes the file at `path` as the kind its extension names.
    // Throws base::EFOpenError or base::EInvalidGraphic.
    Picture load_file(const std::string& path, AssetKind kind) const;

private:
    std::unique_ptr<PictureDecoder> decoder_;
    // A map never moves what it holds, so the references given out stay good.
    std::map<const EmbeddedAsset*, Picture> decoded_;
};

}  // namespace media
