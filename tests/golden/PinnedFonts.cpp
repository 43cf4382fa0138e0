/*
 * Checks that the text renderer resolves the test fonts to the expected font files, so that
 * reference images are compared with the right glyphs. For each font the renderer names a main and
 * a Japanese file; fontconfig reads family and foundry from the file itself, and the first that
 * doesn't fit becomes a failure naming the package to install.
 */
#include "golden/PinnedFonts.h"

#include "ui/TextRenderer.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace golden {

namespace {

struct FaceName {
    std::string family;
    std::string foundry;
};

// An unreadable file leaves both names empty, which then fails the comparison with the wanted
// family.
FaceName face_name(const std::string& file) {
    FaceName name;
    int faces = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &faces);
    if (!pattern) return name;
    // The string belongs to the pattern, so it is copied into name before the pattern is
    // destroyed.
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) == FcResultMatch)
        name.family = reinterpret_cast<char*>(value);
    if (FcPatternGetString(pattern, FC_FOUNDRY, 0, &value) == FcResultMatch)
        name.foundry = reinterpret_cast<char*>(value);
    FcPatternDestroy(pattern);
    return name;
}

struct Wanted {
    const char* face;
    const char* family;
    const char* foundry;
    const char* package;
};

// An empty result means that the file fits; otherwise the text says what was found and what to
// install.
std::string mismatch(const std::string& what, const std::string& file, const Wanted& wanted) {
    const FaceName name = face_name(file);
    const bool family_ok = name.family == wanted.family;
    // fontconfig pads four-letter vendor ids ("IPA ").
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
    const ui::FontSpec specs[] = {{"Tahoma", 11, true}, {"Tahoma", 12, false}};
    for (const ui::FontSpec& spec : specs) {
        const auto [main, japanese] = ui::TextRenderer::shared().font_files(spec);
        const std::string what = "\"" + spec.family + "\"" + (spec.bold ? " bold" : "");
        for (const auto& problem :
             {mismatch(what, main, tahoma), mismatch("the Japanese face of " + what, japanese, gothic)})
            if (!problem.empty()) return ::testing::AssertionFailure() << problem;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace golden
