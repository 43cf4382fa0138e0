#pragma once
#include <unistd.h>

// Ends the test process should the test still run after `seconds`: a test of
// something that must never block fails instead of hanging.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};
