#include "app/Application.h"

#include <exception>
#include <iostream>

int main() {
    try {
        Application application;
        application.Initialize();
        application.Title = "Zavolant";
        application.CreateForm();
        application.Run();
    } catch (const std::exception& failure) {
        std::cerr << "Zavolant: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
