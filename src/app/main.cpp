#include "app/Application.h"
#include "base/Errors.h"
#include "base/Texts.h"
#include "game/LanguageChoice.h"
#include "platform/PlayerFolder.h"
#include "platform/PreferredLanguages.h"
#include "platform/System.h"

#include <cstdlib>
#include <exception>
#include <iostream>

namespace {

// Once, before anything is said: every text after it is in this language.
void choose_language() {
    const game::LanguageChoice choice =
        game::choose_language(platform::preferred_languages(), std::getenv("ZAVOLANT_LANGUAGE"), "ZAVOLANT_LANGUAGE");
    base::texts::spoken() = choice.language;
    if (!choice.complaint.empty())
        std::cerr << base::texts::say(base::texts::Text::title) << ": " << choice.complaint << std::endl;
}

}  // namespace

int main() {
    choose_language();
    const std::string title = base::texts::say(base::texts::Text::title);
    try {
        app::Application application;
        application.Initialize();
        application.Title = title;
        // Each long step of starting ends by letting the system run (a page paints and takes input).
        platform::system::let_system_run();
        try {
            platform::enter_player_folder();
        } catch (const base::PlatformError& failure) {
            application.report(failure.what());
            return 1;
        }
        platform::system::let_system_run();
        application.CreateForm();
        platform::system::let_system_run();
        application.Run();
    } catch (const std::exception& failure) {
        std::cerr << title << ": " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
