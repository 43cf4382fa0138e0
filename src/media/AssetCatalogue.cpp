/*
 * Finds carried pictures by kind and name in the embedded table and decodes them through the given
 * decoder. Results of load are kept, keyed by table entry, while load_file reads and decodes its
 * file anew on each call.
 */
#include "media/AssetCatalogue.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "base/SameText.h"
#include "media/EmbeddedAssets.h"

#include <cerrno>
#include <new>
#include <utility>

namespace media {

namespace {

// Searches in table order, so the first match wins. The entry's address is the key in decoded_:
// "icon" and "ICON" reach the same entry and share one decoded picture.
const EmbeddedAsset* lookup(AssetKind kind, const std::string& name) {
    for (std::size_t i = 0; i < embedded_asset_count; ++i) {
        const EmbeddedAsset& asset = embedded_assets[i];
        if (asset.kind == kind && base::SameText(asset.name, name)) return &asset;
    }
    return nullptr;
}

}  // namespace

AssetCatalogue::AssetCatalogue(std::unique_ptr<PictureDecoder> decoder) : decoder_(std::move(decoder)) {}

AssetCatalogue::~AssetCatalogue() = default;

std::span<const std::uint8_t> AssetCatalogue::find(AssetKind kind, const std::string& name) {
    const EmbeddedAsset* asset = lookup(kind, name);
    if (!asset) return {};
    return asset_bytes(*asset);
}

const Picture& AssetCatalogue::load(AssetKind kind, const std::string& name) {
    const EmbeddedAsset* asset = lookup(kind, name);
    if (!asset) throw base::EResNotFound(name);
    if (auto found = decoded_.find(asset); found != decoded_.end()) return found->second;
    // If decoding throws, nothing is stored and the next load tries again.
    return decoded_.emplace(asset, decoder_->decode(kind, find(kind, name))).first->second;
}

const Picture& AssetCatalogue::icon() {
    return load(AssetKind::icon, "ICON");
}

Picture AssetCatalogue::load_file(const std::string& path, AssetKind kind) const {
    auto bytes = base::read_file(path);
    try {
        return decoder_->decode(kind, bytes);
    } catch (const std::bad_alloc&) {
        // The report names the file that took the memory.
        std::vector<std::uint8_t>().swap(bytes);
        // The file's bytes are already released here, which leaves room for building the message.
        throw base::EFOpenError(base::full_path(path), base::system_error_text(ENOMEM));
    }
}

}  // namespace media
