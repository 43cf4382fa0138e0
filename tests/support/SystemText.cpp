/*
 * Builds the renderer on first call and hands out that one.
 */
#include "support/SystemText.h"

#include "platform/FontRenderer.h"

namespace support {

ui::TextRenderer& system_text() {
    static platform::FontRenderer renderer;
    return renderer;
}

}  // namespace support
