/*
 * A function-local static builds the catalogue on the first call, even when threads race.
 */
#include "support/CarriedPictures.h"

#include "platform/SystemPictureDecoder.h"

#include <memory>

namespace support {

media::AssetCatalogue& carried_pictures() {
    static media::AssetCatalogue catalogue(std::make_unique<platform::SystemPictureDecoder>());
    return catalogue;
}

}  // namespace support
