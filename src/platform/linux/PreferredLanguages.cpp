/*
 * Turns the environment's language variables into a list of locales, keeping the reading of the
 * variables apart from the rules applied to their values.
 */
#include "platform/PreferredLanguages.h"
#include "platform/linux/MessageLocales.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace system {

std::vector<std::string> message_locales(const char* language, const char* lc_all, const char* lc_messages,
                                         const char* lang) {
    std::string messages;
    for (const char* value : {lc_all, lc_messages, lang})
        if (value && *value) {
            // An empty variable counts as unset, so the next one is tried.
            messages = value;
            break;
        }
    // Cut for this test only: C.UTF-8 counts as C, while the list below gets the full value.
    const std::string bare = messages.substr(0, messages.find_first_of(".@"));
    if (bare.empty() || bare == "C" || bare == "POSIX") return {};
    std::vector<std::string> locales;
    const std::string list = language ? language : "";
    for (std::size_t start = 0; start < list.size();) {
        // The last entry has no colon and ends at the list's size. Empty entries are skipped:
        // "cs::de" gives cs and de.
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) locales.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    locales.push_back(messages);
    return locales;
}

}  // namespace system

std::vector<std::string> preferred_languages() {
    return system::message_locales(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                   std::getenv("LANG"));
}

}  // namespace platform
