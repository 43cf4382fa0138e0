#include "app/Application.h"
#include "game/Form1Layout.h"

#include <exception>
#include <iostream>

int main() {
    try {
        Application application;
        application.Initialize();
        application.Title = game::title;
        application.CreateForm();
        application.Run();
    } catch (const std::exception& failure) {
        std::cerr << game::title << ": " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
