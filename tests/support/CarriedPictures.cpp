/*
 * Builds one shared catalogue on the first call and returns that same object afterwards.
 */
#include "support/CarriedPictures.h"

#include "platform/PictureDecoders.h"

#include <memory>

namespace support {

media::AssetCatalogue& carried_pictures() {
    static media::AssetCatalogue catalogue(std::make_unique<platform::PictureDecoders>());
    return catalogue;
}

}  // namespace support
