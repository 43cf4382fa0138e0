/*
 * Puts a picture into a named element, preferring a file on disk, which is looked for and decoded
 * anew on each call, to the catalogue's copy.
 */
#include "game/Unit1.h"

#include "base/Files.h"
#include "media/AssetCatalogue.h"

namespace game {

void TForm1::ImagefromRS(const std::string& element, const std::string& asset, const std::string& extension) {
    ui::Image& target = image(element);
    const std::string override_path = "files/" + asset + "." + extension;
    if (base::FileExists(override_path)) {
        target.SetPicture(
            catalogue.load_file(override_path, extension == "jpg" ? media::AssetKind::jpg : media::AssetKind::bmp));
        return;
    }
    // With no replacing file, any other extension leaves the element's picture as it was.
    if (extension == "jpg")
        target.SetPicture(catalogue.load(media::AssetKind::jpg, asset));
    else if (extension == "bmp")
        target.SetPicture(catalogue.load(media::AssetKind::bmp, asset));
}

}  // namespace game
