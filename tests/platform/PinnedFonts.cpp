/*
 * Checks that the text renderer picks the expected fonts, and otherwise says what to install. For
 * each of two Tahoma requests it asks for the main and the Japanese font file, reads family and
 * vendor from each with FreeType, and compares them with what is wanted. The first mismatch ends
 * the check with a message naming the package.
 */
#include "platform/PinnedFonts.h"

#include "support/SystemText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <string>

namespace golden {

namespace {

// Both stay empty when the file can't be opened, and the comparison of the family then fails.
struct FaceName {
    std::string family;
    std::string foundry;
};

// The face's family and its vendor's four letters (the OS/2 table's), which
// font lookups call its foundry.
FaceName face_name(const std::string& file) {
    FaceName name;
    FT_Library library = nullptr;
    if (file.empty() || FT_Init_FreeType(&library) != 0) return name;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        if (face->family_name) name.family = face->family_name;
        // A font without this table gives null and leaves the foundry empty. The vendor id has no
        // closing zero, so its size bounds the copy.
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)))
            name.foundry.assign(reinterpret_cast<const char*>(os2->achVendID), sizeof os2->achVendID);
        // The face belongs to the library, so it is freed first.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return name;
}

struct Wanted {
    const char* face;
    const char* family;
    const char* foundry;
    const char* package;
};

// An empty result means a match, which the caller passes over.
std::string mismatch(const std::string& what, const std::string& file, const Wanted& wanted) {
    const FaceName name = face_name(file);
    const bool family_ok = name.family == wanted.family;
    // Vendor ids are padded to four letters ("IPA ").
    const bool foundry_ok = name.foundry.rfind(wanted.foundry, 0) == 0;
    if (family_ok && foundry_ok) return {};
    std::string found =
        file.empty() ? "no font file" : file + " (family \"" + name.family + "\", foundry \"" + name.foundry + "\")";
    return what + " resolves to " + found + ", not " + wanted.face + ": install the Debian package " + wanted.package +
           " (apt-get install " + wanted.package + ")";
}

}  // namespace

::testing::AssertionResult fonts_are_pinned() {
    const Wanted tahoma{"Wine's Tahoma", "Tahoma", "Wine", "fonts-wine"};
    const Wanted gothic{"IPAGothic", "IPAGothic", "IPA", "fonts-ipafont-gothic"};
    // The labels' bold face and the error box's regular one.
    const ui::FontRequest specs[] = {{.family = "Tahoma", .height = 11, .bold = true},
                                     {.family = "Tahoma", .height = 12}};
    for (const ui::FontRequest& spec : specs) {
        const auto [main, japanese] = support::system_text().font_files(spec);
        const std::string what = "\"" + spec.family + "\"" + (spec.bold ? " bold" : "");
        // Both messages are made before the first is looked at, and a problem with the main face
        // is reported ahead of one with the Japanese face.
        for (const auto& problem :
             {mismatch(what, main, tahoma), mismatch("the Japanese face of " + what, japanese, gothic)})
            if (!problem.empty()) return ::testing::AssertionFailure() << problem;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace golden
