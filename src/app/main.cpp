/*
 * Sets up the application, enters the player's folder, then creates the form and runs it. Failures
 * become exit status 1.
 */
#include "app/Application.h"
#include "base/Errors.h"
#include "game/Form1Layout.h"
#include "platform/PlayerFolder.h"

#include <exception>
#include <iostream>

int main() {
    try {
        app::Application application;
        application.Initialize();
        application.Title = game::title;
        // A folder failure goes to application.report, which already has the title; exceptions
        // caught outside are written to the error stream.
        try {
            platform::enter_player_folder();
        } catch (const base::PlatformError& failure) {
            application.report(failure.what());
            return 1;
        }
        application.CreateForm();
        application.Run();
    } catch (const std::exception& failure) {
        std::cerr << game::title << ": " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
