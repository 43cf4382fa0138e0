#pragma once
#include <array>
#include <optional>
#include <string>

namespace game {

// Writes the records to the records file at `path`, two lines of decimal
// numbers. Where the file already holds a larger value for a line, that value
// stays: another game of the same player may have set a better record since
// this one last read the file.
void save_best_records(const std::string& path, int best_distance, int best_speed);

// The records in a records file's text as a merge reads them: the distance
// on the first line and the speed on the second, each none where its line is
// missing or holds no integer in a form that base::StrToInt reads.
std::array<std::optional<int>, 2> records_in(const std::string& text);

// The merge of two games' records files, the one rule of the desktops and of
// the page's storage: `own` with each record that `other` holds larger put in
// its line (as a decimal number; a line missing before it becomes 0). None
// when `other` holds no larger record, and `own` stays as it is.
std::optional<std::string> with_larger_records(const std::string& own, const std::string& other);

}  // namespace game
