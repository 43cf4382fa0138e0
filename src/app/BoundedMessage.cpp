#include "app/BoundedMessage.h"

#include <algorithm>

namespace bounded_message {

namespace {

constexpr const char* ellipsis = "\u2026";

bool continues_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t cut_point(const std::string& message) {
    if (message.size() <= shown_bytes) return message.size();
    std::size_t cut = shown_bytes;
    while (cut > 0 && continues_character(message[cut])) --cut;
    return cut;
}

}  // namespace

std::string shown(const std::string& message) {
    const std::size_t cut = cut_point(message);
    if (cut == message.size()) return message;
    return message.substr(0, cut) + ellipsis;
}

std::string for_stderr(const std::string& message) {
    if (cut_point(message) == message.size()) return message;
    const auto characters =
        std::count_if(message.begin(), message.end(), [](char c) { return !continues_character(c); });
    return shown(message) + " (" + std::to_string(characters) + " characters in all)";
}

}  // namespace bounded_message
