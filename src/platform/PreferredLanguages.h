#pragma once
#include <string>
#include <vector>

namespace platform {

// The languages that the player's system prefers, most wanted first, as
// locale names ("ja_JP", "en-US", "fr"); empty when the system says nothing.
// Asked once, at start.
std::vector<std::string> preferred_languages();

}  // namespace platform
