#pragma once

namespace media {

// The kinds of the carried pictures, as the catalogue names them; the
// program's icon is carried beside the pictures but is none of them.
enum class AssetKind { jpg, bmp, icon };

}  // namespace media
