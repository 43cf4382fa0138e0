#pragma once
#include <string>

namespace game {

// Writes the records to the records file at `path`, two lines of decimal
// numbers. Where the file already holds a larger value for a line, that value
// stays: another game of the same player may have set a better record since
// this one last read the file.
void save_best_records(const std::string& path, int best_distance, int best_speed);

}  // namespace game
