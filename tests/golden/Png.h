#pragma once
#include "ui/Canvas.h"

#include <filesystem>
#include <optional>

namespace golden {

// Writes the canvas as an 8-bit RGB PNG; false when the file cannot be written.
bool write_png(const std::filesystem::path& path, const ui::Canvas& canvas);

// Reads an RGB(A) PNG into a canvas (alpha dropped); nothing when the file is
// missing or not a PNG.
std::optional<ui::Canvas> read_png(const std::filesystem::path& path);

}  // namespace golden
