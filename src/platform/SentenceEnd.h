#pragma once
#include <string>

namespace platform {

// A system's error text as the game's messages quote it: without the spaces,
// line breaks and full stop (a Japanese system's ideographic one too) that
// end it.
std::string without_sentence_end(std::string text);

}  // namespace platform
