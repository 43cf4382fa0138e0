#pragma once
#include <cstdint>

namespace base {

class Clock;

// The platform's pseudo-random generator: a 32-bit linear congruential
// generator whose draws take the high bits of seed x n.
class Generator {
public:
    explicit Generator(const Clock& clock) : clock_(clock) {}

    // Seeds afresh from the low 32 bits of the clock's nanoseconds.
    void Randomize();
    // An integer drawn from 0 to n - 1 (0 when n <= 0).
    int Random(int n);

    void set_seed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t seed() const { return seed_; }

private:
    const Clock& clock_;
    std::uint32_t seed_ = 0;
};

}  // namespace base
