/*
 * Cuts a long message for display and marks the cut; both texts rest on the same cut point.
 */
#include "app/BoundedMessage.h"

#include "base/Utf8.h"

namespace app {

namespace {

// A character that straddles the limit is dropped whole: one at bytes 1023 and 1024 moves the cut
// to 1023.
std::size_t cut_point(const std::string& message) {
    if (message.size() <= shown_message_bytes) return message.size();
    return base::utf8::start_of(message, shown_message_bytes);
}

}  // namespace

std::string shown_message(const std::string& message) {
    const std::size_t cut = cut_point(message);
    if (cut == message.size()) return message;
    return message.substr(0, cut) + ellipsis;
}

std::string message_for_stderr(const std::string& message) {
    if (cut_point(message) == message.size()) return message;
    return shown_message(message) + " (" + std::to_string(base::utf8::count(message)) + " characters in all)";
}

}  // namespace app
