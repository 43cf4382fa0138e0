/*
 * Turns SDL's locales into strings such as "en_US", or "en" without a country, keeping their
 * order.
 */
#include "platform/PreferredLanguages.h"

#include <SDL.h>

namespace platform {

std::vector<std::string> preferred_languages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return languages;
    // An entry with a null language ends the array.
    for (const SDL_Locale* locale = locales; locale->language; ++locale)
        languages.push_back(std::string(locale->language) +
                            (locale->country ? "_" + std::string(locale->country) : ""));
    // Frees the strings too, so they are copied first.
    SDL_free(locales);
    return languages;
}

}  // namespace platform
