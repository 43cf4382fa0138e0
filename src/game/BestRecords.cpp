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
    base::StringList own_lines;
    own_lines.SetText(own);
    std::vector<std::string> lines;
    for (int line = 0; line < own_lines.Count(); ++line) lines.push_back(own_lines[line]);
    bool raised = false;
    for (std::size_t line = 0; line < theirs.size(); ++line) {
        if (!theirs[line] || (mine[line] && *mine[line] >= *theirs[line])) continue;
        if (lines.size() <= line) lines.resize(line + 1, "0");
        lines[line] = std::to_string(*theirs[line]);
        raised = true;
    }
    if (!raised) return std::nullopt;
    base::StringList merged;
    for (auto& line : lines) merged.Add(std::move(line));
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
