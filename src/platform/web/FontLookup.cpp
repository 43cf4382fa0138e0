#include "platform/System.h"

// The page carries its fonts in its data file (ZAVOLANT_WEB_FONTS), cut to
// the characters that the game shows: Tahoma, which stands in for every
// family, and IPAGothic for the Japanese characters.
namespace platform::system {

namespace {

const std::string fonts = ZAVOLANT_WEB_FONTS;

}  // namespace

void open_fonts() {}

void close_fonts() {}

FontFile find_font(const std::string&, bool bold) {
    return bold ? FontFile{fonts + "/tahomabd.ttf", true} : FontFile{fonts + "/tahoma.ttf", false};
}

FontFile find_japanese_font(bool) {
    return {fonts + "/ipag.ttf", false};
}

}  // namespace platform::system
