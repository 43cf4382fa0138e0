/*
 * Measures text and draws it as an alpha mask, with a main face and a Japanese one for the
 * characters that the main face lacks. The faces of a request are opened at its first use and
 * cached. Measuring and drawing walk the same runs of one face each, so a mask is as wide as its
 * text measures. All runs share one baseline, set by the line metrics of the request.
 */
#include "platform/FontRenderer.h"

#include "base/Utf8.h"
#include "platform/System.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

using system::FontFile;
using ui::FontRequest;
using ui::TextMask;
using ui::TextSize;

// The line metrics that the platform's text functions use: the face's
// Windows ascent and descent (OS/2 table), each rounded at the pixel size.
// SDL_ttf uses the typographic ones, which make lines two pixels shorter.
struct LineMetrics {
    int ascent = 0;
    int descent = 0;
};

// Gives nothing when the file cannot be read as a face or has no OS/2 table; the caller then takes
// SDL_ttf's metrics.
std::optional<LineMetrics> windows_line_metrics(const FontFile& file, int pixel_height) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    std::optional<LineMetrics> metrics;
    // Read through SDL, which names files in UTF-8 on every system: FreeType
    // opens a path in the Windows code page, and so misses a font in a folder
    // with Japanese characters.
    std::size_t size = 0;
    void* data = SDL_LoadFile(file.path.c_str(), &size);
    FT_Face face = nullptr;
    if (data && FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data), static_cast<FT_Long>(size), file.index,
                                   &face) == 0) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const int units_per_em = face->units_per_EM;
        // The em is `pixel_height` pixels high: 1,900 units of a 2,048-unit em at 13 pixels are
        // 12.06, so 12.
        auto scaled = [&](int units) {
            return static_cast<int>(std::lround(double(units) * pixel_height / units_per_em));
        };
        // A face without scalable outlines may have no em size; the test keeps `scaled` from
        // dividing by zero.
        if (os2 && units_per_em > 0) metrics = LineMetrics{scaled(os2->usWinAscent), scaled(os2->usWinDescent)};
        FT_Done_Face(face);
    }
    // FreeType reads from `data` without copying it, so the block is freed only after the face and
    // the library are done.
    FT_Done_FreeType(library);
    SDL_free(data);
    return metrics;
}

// One run of text drawn by SDL_ttf, as its alpha.
TextMask draw_run(TTF_Font* face, const std::string& run) {
    // Stays empty when there is no face or SDL fails, so callers simply find no pixels to copy.
    TextMask mask;
    SDL_Surface* drawn = face ? TTF_RenderUTF8_Blended(face, run.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!drawn) return mask;
    // The fixed format puts alpha in the top byte of each pixel, where the shift below takes it
    // from.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!argb) return mask;
    mask.width = argb->w;
    mask.height = argb->h;
    mask.alpha.resize(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than the width times four.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            mask.alpha[static_cast<std::size_t>(y) * argb->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_FreeSurface(argb);
    return mask;
}

// The sum of all alpha values, a measure of how heavily the face draws. It is 0 for a null face.
long sample_ink(TTF_Font* face, const std::string& sample) {
    long ink = 0;
    for (std::uint8_t a : draw_run(face, sample).alpha) ink += a;
    return ink;
}

struct OpenedFace {
    TTF_Font* face = nullptr;
    bool overstrike = false;
};

// A face drawn bold: the bold file when it really draws bolder than the
// regular one (Wine's Tahoma Bold draws like Tahoma at some sizes), otherwise
// overstruck one pixel to the right, as the platform does for faces without a
// bold weight.
OpenedFace open_face(const FontFile& file, const FontFile& regular, const FontRequest& font) {
    if (file.path.empty()) return {};
    OpenedFace opened{TTF_OpenFontIndex(file.path.c_str(), font.height, file.index), false};
    if (!opened.face || !font.bold) return opened;
    bool truly_bold = file.bold;
    // Without a sample, or when both are the same face of the same file, there is nothing to
    // compare and the file's own bold flag decides.
    if (truly_bold && !font.bold_sample.empty() && !regular.path.empty() &&
        (regular.path != file.path || regular.index != file.index)) {
        TTF_Font* plain = TTF_OpenFontIndex(regular.path.c_str(), font.height, regular.index);
        // Bold must lay down more than a tenth more ink: against 1,000 for the regular face, 1,100
        // is not enough and 1,101 is. If the regular face did not open, its ink is 0 and any ink
        // passes.
        truly_bold = sample_ink(opened.face, font.bold_sample) * 10 > sample_ink(plain, font.bold_sample) * 11;
        if (plain) TTF_CloseFont(plain);
    }
    opened.overstrike = !truly_bold;
    return opened;
}

}  // namespace

// Owns both fonts and closes them. Either may be null when its file was not found or did not open.
struct FontRenderer::Faces {
    FontFile main_file;
    FontFile japanese_file;
    TTF_Font* main = nullptr;
    TTF_Font* japanese = nullptr;
    bool main_overstrike = false;
    bool japanese_overstrike = false;
    LineMetrics line;

    bool overstruck(TTF_Font* face) const { return face == main ? main_overstrike : japanese_overstrike; }

    ~Faces() {
        if (main) TTF_CloseFont(main);
        if (japanese) TTF_CloseFont(japanese);
    }

    // The main face wins whenever it has the character. With no Japanese face the main one draws
    // its missing-glyph sign; the result is null only when neither opened.
    TTF_Font* face_for(char32_t point) const {
        if (main && TTF_GlyphIsProvided32(main, point)) return main;
        return japanese ? japanese : main;
    }
};

FontRenderer::FontRenderer() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    system::open_fonts();
}

FontRenderer::~FontRenderer() {
    // The fonts must be closed while SDL_ttf is still running; left to the map's own destructor,
    // they would be closed after TTF_Quit.
    faces_.clear();
    TTF_Quit();
    system::close_fonts();
}

FontRenderer::Faces& FontRenderer::faces(const FontRequest& font) {
    // A null slot marks a request not seen before. Once filled it stays, so a font that failed to
    // open is not tried again, and the returned reference holds while later requests are added.
    auto& slot = faces_[font];
    if (!slot) {
        slot = std::make_unique<Faces>();
        slot->main_file = system::find_font(font.family, font.bold);
        slot->japanese_file = system::find_japanese_font(font.bold);
        FontFile main_regular = font.bold ? system::find_font(font.family, false) : slot->main_file;
        OpenedFace main = open_face(slot->main_file, main_regular, font);
        // The Japanese file is passed as its own regular one, which skips the ink comparison.
        OpenedFace japanese = open_face(slot->japanese_file, slot->japanese_file, font);
        slot->main = main.face;
        slot->main_overstrike = main.overstrike;
        slot->japanese = japanese.face;
        slot->japanese_overstrike = japanese.overstrike;
        // SDL_ttf gives the descent as a negative number, so the fallback turns its sign to match
        // the OS/2 value.
        if (auto metrics = windows_line_metrics(slot->main_file, font.height))
            slot->line = *metrics;
        else if (slot->main)
            slot->line = {TTF_FontAscent(slot->main), -TTF_FontDescent(slot->main)};
    }
    return *slot;
}

std::pair<std::string, std::string> FontRenderer::font_files(const FontRequest& font) {
    Faces& f = faces(font);
    return {f.main_file.path, f.japanese_file.path};
}

namespace {

// Splits the text into runs of one face each and reports them in order, with
// the run's text and its advance (an overstruck run is a pixel wider).
template <typename Visit>
void for_each_run(const FontRenderer::Faces& faces, const std::string& text, Visit visit) {
    // Faces are chosen by code point, not by byte: if the main face lacks only the middle one of
    // three characters, three runs result.
    const auto points = base::utf8::decode(text);
    std::size_t start = 0;
    while (start < points.size()) {
        TTF_Font* face = faces.face_for(points[start]);
        std::size_t stop = start + 1;
        while (stop < points.size() && faces.face_for(points[stop]) == face) ++stop;
        std::string run = base::utf8::encode(std::span(points).subspan(start, stop - start));
        int width = 0, height = 0;
        // A run without a face, or one that cannot be measured, is not visited: it takes no width
        // and is not drawn.
        if (face && TTF_SizeUTF8(face, run.c_str(), &width, &height) == 0)
            visit(face, run, width + (faces.overstruck(face) ? 1 : 0));
        start = stop;
    }
}

}  // namespace

TextSize FontRenderer::measure(const FontRequest& font, const std::string& text) {
    Faces& f = faces(font);
    if (!f.main) return {};
    // The height does not depend on the text, so an empty text is 0 wide but a full line high.
    TextSize size{0, f.line.ascent + f.line.descent};
    for_each_run(f, text, [&](TTF_Font*, const std::string&, int advance) { size.width += advance; });
    return size;
}

TextMask FontRenderer::render(const FontRequest& font, const std::string& text) {
    TextSize size = measure(font, text);
    TextMask mask{size.width, size.height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height)};
    Faces& f = faces(font);
    if (!f.main || size.width == 0) return mask;
    int pen = 0;
    for_each_run(f, text, [&](TTF_Font* face, const std::string& run, int advance) {
        const TextMask drawn = draw_run(face, run);
        // SDL_ttf draws a run with its baseline at the face's own ascent. With a line ascent of 13
        // and a face ascent of 11 the run moves down 2 rows; a negative offset cuts off its top
        // rows.
        const int offset = f.line.ascent - TTF_FontAscent(face);
        const int strikes = f.overstruck(face) ? 2 : 1;
        for (int y = 0; y < drawn.height; ++y) {
            const int ty = y + offset;
            if (ty < 0 || ty >= mask.height) continue;
            for (int strike = 0; strike < strikes; ++strike)
                for (int x = 0; x < drawn.width; ++x) {
                    const int tx = pen + x + strike;
                    if (tx < 0 || tx >= mask.width) continue;
                    auto& cell = mask.alpha[static_cast<std::size_t>(ty) * mask.width + tx];
                    // The larger alpha is kept, not the sum, so the second strike cannot overflow
                    // a byte: 200 over 100 stays 200.
                    cell = std::max(cell, drawn.alpha[static_cast<std::size_t>(y) * drawn.width + x]);
                }
        }
        pen += advance;
    });
    return mask;
}

}  // namespace platform
