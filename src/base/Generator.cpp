/*
 * Advances a 32-bit seed once per draw and scales it to the range asked for.
 */
#include "base/Generator.h"

#include "base/Clock.h"

namespace base {

void Generator::Randomize() {
    seed_ = static_cast<std::uint32_t>(clock_.now_ns());
}

int Generator::Random(int n) {
    seed_ = seed_ * 0x08088405u + 1u;
    if (n <= 0) return 0;
    // With a seed of 0x80000000 and n = 3 the product's high half is 1.
    return static_cast<int>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n)) >> 32);
}

}  // namespace base
