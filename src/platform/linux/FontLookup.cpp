/*
 * Finds font files through fontconfig by family and weight. open_fonts() comes before the lookups,
 * so that the extra folder, where it exists, is searched too. Each lookup builds a pattern, takes
 * the closest installed face and reports its path and whether it is bold; close_fonts() then ends
 * the library.
 */
#include "platform/System.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace platform::system {

namespace {

// fonts-wine puts Tahoma where fontconfig does not look.
constexpr const char* wine_font_folder = "/usr/share/wine/fonts";
// The Japanese Gothic face that stands in for the characters Tahoma lacks.
constexpr const char* japanese_family = "IPAGothic";

FontFile match(const std::string& family, bool bold, bool japanese) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    if (japanese) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FontFile file;
    if (found) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) file.path = reinterpret_cast<char*>(path);
        // The closest face may be of another weight than the one asked for, so bold describes the
        // face found, not the request. A face that states no weight counts as regular.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        file.bold = weight >= FC_WEIGHT_DEMIBOLD;
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

void open_fonts() {
    FcInit();
    if (std::filesystem::is_directory(wine_font_folder))
        FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(wine_font_folder));
}

void close_fonts() {
    FcFini();
}

FontFile find_font(const std::string& family, bool bold) {
    return match(family, bold, false);
}

FontFile find_japanese_font(bool bold) {
    return match(japanese_family, bold, true);
}

}  // namespace platform::system
