/*
 * Trims the end of a message in two steps, trailing ASCII characters first and then one
 * ideographic stop.
 */
#include "platform/SentenceEnd.h"

namespace platform {

std::string without_sentence_end(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n' || text.back() == '.' ||
                             text.back() == '\t'))
        text.pop_back();
    constexpr const char* ideographic_stop = "\xE3\x80\x82";
    // Under three bytes the subtraction would wrap round, hence the size check first.
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, ideographic_stop) == 0) text.resize(text.size() - 3);
    return text;
}

}  // namespace platform
