#pragma once
#include <cstddef>
#include <string>

// A failure's message as the error box shows it and standard error repeats
// it: its start, cut at a character boundary, with an ellipsis when it was
// longer. A records line can be megabytes long.
namespace app {

// The most of a message that is shown, in bytes (before the ellipsis).
constexpr std::size_t shown_message_bytes = 1024;
// What ends a text that was cut short.
constexpr const char* ellipsis = "\u2026";

std::string shown_message(const std::string& message);

// The shown part, and how long the whole message was when it was cut.
std::string message_for_stderr(const std::string& message);

}  // namespace app
