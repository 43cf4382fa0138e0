#pragma once
#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

// How long a game waits for another that holds the records: a game's write of
// the records takes milliseconds, its flush to the disk rarely more than a
// second.
constexpr std::chrono::milliseconds longest_wait{3000};

// Tries `attempt` until it returns true or the longest wait has passed,
// pausing 1, 2, 4 ... and at most 20 ms between tries: the system tells no
// one when another program lets go of a file. Returns whether an attempt
// returned true.
template <typename Attempt>
bool try_patiently(Attempt attempt) {
    const auto give_up = std::chrono::steady_clock::now() + longest_wait;
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (attempt()) return true;
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds{20});
    }
}

}  // namespace platform
