/*
 * Merges the new records with those in the file, line by line, and writes back the larger values.
 */
#include "game/BestRecords.h"

#include "base/Errors.h"
#include "base/SafeWrite.h"
#include "base/StrToInt.h"
#include "base/StringList.h"

#include <algorithm>
#include <array>

namespace game {

void save_best_records(const std::string& path, int best_distance, int best_speed) {
    // The comparison is made inside the update, on content read under the lock, so a record
    // written by another game just before is not lost.
    base::update_file_safely(path, [&](const std::optional<std::vector<std::uint8_t>>& present) {
        std::array<int, 2> values{best_distance, best_speed};
        base::StringList held;
        if (present) held.SetText(std::string(present->begin(), present->end()));
        for (int line = 0; line < std::min(held.Count(), 2); ++line) {
            // Caught for one line at a time, so a damaged first line does not discard the second.
            try {
                // A file holding 500 and 90, saved with 400 and 120, ends with 500 and 120.
                values[line] = std::max(values[line], base::StrToInt(held[line]));
            } catch (const base::EConvertError&) {
                // A damaged line holds no record to keep.
            }
        }
        base::StringList lines;
        lines.Add(std::to_string(values[0]));
        lines.Add(std::to_string(values[1]));
        const std::string text = lines.Text();
        return std::vector<std::uint8_t>(text.begin(), text.end());
    });
}

}  // namespace game
