/*
 * Writes fixed content through update_file_safely, with an update that ignores the present
 * content.
 */
#include "base/SafeWrite.h"

namespace base {

void write_file_safely(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    update_file_safely(path, [&bytes](const std::optional<std::vector<std::uint8_t>>&) { return bytes; });
}

}  // namespace base
