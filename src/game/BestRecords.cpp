/*
 * Keeps the two best values as a short text and merges it with the one already on disk. Saving
 * builds the text from the caller's numbers inside the update callback, where the file's present
 * bytes are at hand, and lets the merge replace a line only when the other text holds a strictly
 * larger number there.
 */
#include "game/BestRecords.h"

#include "base/Errors.h"
#include "base/SafeWrite.h"
#include "base/StrToInt.h"
#include "base/StringList.h"

#include <algorithm>
#include <vector>

namespace game {

std::array<std::optional<int>, 2> records_in(const std::string& text) {
    base::StringList lines;
    lines.SetText(text);
    std::array<std::optional<int>, 2> records;
    // A text with fewer than two lines leaves the remaining entries empty, and lines after the
    // second are not read.
    for (int line = 0; line < std::min(lines.Count(), 2); ++line) {
        try {
            records[line] = base::StrToInt(lines[line]);
        } catch (const base::EConvertError&) {
            // A damaged line holds no record to keep.
        }
    }
    return records;
}

std::optional<std::string> with_larger_records(const std::string& own, const std::string& other) {
    const auto mine = records_in(own), theirs = records_in(other);
    base::StringList lines;
    lines.SetText(own);
    std::array<bool, 2> larger{};
    int count = lines.Count();
    for (std::size_t line = 0; line < larger.size(); ++line) {
        // A number beats a missing one: own "500" against other "400" and "90" keeps 500 and gains
        // 90 as a second line.
        larger[line] = theirs[line] && (!mine[line] || *mine[line] < *theirs[line]);
        if (larger[line]) count = std::max(count, static_cast<int>(line) + 1);
    }
    if (!larger[0] && !larger[1]) return std::nullopt;
    base::StringList merged;
    // The "0" filler serves a first line that neither side can give: no own lines against "x" and
    // "90" yields "0" and "90".
    for (int line = 0; line < count; ++line) {
        const auto index = static_cast<std::size_t>(line);
        if (index < larger.size() && larger[index])
            merged.Add(std::to_string(*theirs[index]));
        else
            merged.Add(line < lines.Count() ? lines[line] : "0");
    }
    return merged.Text();
}

void save_best_records(const std::string& path, int best_distance, int best_speed) {
    base::update_file_safely(path, [&](const std::optional<std::vector<std::uint8_t>>& present) {
        base::StringList lines;
        lines.Add(std::to_string(best_distance));
        lines.Add(std::to_string(best_speed));
        std::string text = lines.Text();
        if (present) {
            if (auto merged = with_larger_records(text, std::string(present->begin(), present->end())))
                text = std::move(*merged);
        }
        return std::vector<std::uint8_t>(text.begin(), text.end());
    });
}

}  // namespace game
