#pragma once
#include "media/AssetCatalogue.h"

namespace support {

// The carried pictures as the program decodes them, with the platform's
// decoders, made once for the test process so that each picture is decoded
// once.
media::AssetCatalogue& carried_pictures();

}  // namespace support
