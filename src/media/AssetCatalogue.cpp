#include "media/AssetCatalogue.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "base/SameText.h"
#include "media/Decoders.h"
#include "media/EmbeddedAssets.h"

#include <cerrno>
#include <map>
#include <new>

namespace media {

namespace {

const EmbeddedAsset* lookup(AssetKind kind, const std::string& name) {
    for (std::size_t i = 0; i < embedded_asset_count; ++i) {
        const EmbeddedAsset& asset = embedded_assets[i];
        if (asset.kind == kind && base::SameText(asset.name, name)) return &asset;
    }
    return nullptr;
}

Picture decode(AssetKind kind, std::span<const std::uint8_t> bytes) {
    return kind == AssetKind::jpg ? decode_jpeg(bytes) : decode_bmp(bytes);
}

}  // namespace

std::span<const std::uint8_t> AssetCatalogue::find(AssetKind kind, const std::string& name) {
    const EmbeddedAsset* asset = lookup(kind, name);
    if (!asset) return {};
    return {asset->begin, static_cast<std::size_t>(asset->end - asset->begin)};
}

const Picture& AssetCatalogue::load(AssetKind kind, const std::string& name) {
    // A map never moves what it holds, so the references given out stay good.
    static std::map<const EmbeddedAsset*, Picture> decoded;
    const EmbeddedAsset* asset = lookup(kind, name);
    if (!asset) throw base::EResNotFound(name);
    if (auto found = decoded.find(asset); found != decoded.end()) return found->second;
    return decoded.emplace(asset, decode(kind, find(kind, name))).first->second;
}

const Picture& AssetCatalogue::icon() {
    return load(AssetKind::icon, "ICON");
}

Picture load_picture_file(const std::string& path, AssetKind kind) {
    auto bytes = base::read_file(path);
    try {
        return decode(kind, bytes);
    } catch (const std::bad_alloc&) {
        // The report names the file that took the memory.
        std::vector<std::uint8_t>().swap(bytes);
        throw base::EFOpenError(base::full_path(path), base::system_error_text(ENOMEM));
    }
}

}  // namespace media
