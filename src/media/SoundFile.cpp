/*
 * Reads a sound file up to the size limit and lets the output judge it before handing the bytes
 * over.
 */
#include "media/SoundFile.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "media/SoundLimits.h"
#include "media/SoundOutput.h"

namespace media {

std::vector<std::uint8_t> load_sound_file(const std::string& path, const SoundOutput& output) {
    std::vector<std::uint8_t> bytes = base::read_file(path, max_sound_file_bytes);
    // Zero means no objection; any other value is a system error code for the message.
    if (const int refusal = output.refusal(bytes))
        throw base::EFOpenError(base::full_path(path), base::system_error_text(refusal));
    return bytes;
}

}  // namespace media
