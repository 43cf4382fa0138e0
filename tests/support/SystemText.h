#pragma once
#include "ui/TextRenderer.h"

namespace support {

// The program's own text renderer, made once for the test process so that
// its faces are opened once.
ui::TextRenderer& system_text();

}  // namespace support
