#pragma once
#include <cstdint>

namespace base {

// The time source of the message loop, the timers and the double-click test.
// Tests drive a ManualClock so that runs are reproducible.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic nanoseconds.
    virtual std::int64_t now_ns() const = 0;
};

class MonotonicClock final : public Clock {
public:
    std::int64_t now_ns() const override;
};

class ManualClock final : public Clock {
public:
    std::int64_t now_ns() const override { return now_; }
    void set(std::int64_t ns) { now_ = ns; }
    void advance(std::int64_t ns) { now_ += ns; }

private:
    std::int64_t now_ = 1'000'000'000;
};

}  // namespace base
