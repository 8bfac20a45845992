#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace glimmer::inline platform {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::sys_time<Ticks>;

/// The device's two clocks. Safe on any thread.
class Clock {
public:
    virtual ~Clock() = default;
    /// Since the game started; runs on while it is minimised, and never goes back.
    virtual double RealSeconds() const = 0;
    /// The calendar, which the player can set.
    virtual UtcTime UtcNow() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double RealSeconds() const override;
    UtcTime UtcNow() const override;

private:
    double start;
};

/// A clock that moves only when told to.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(UtcTime start) : start(start) {}
    double RealSeconds() const override { return elapsed; }
    UtcTime UtcNow() const override;

    /// Time passes.
    void Advance(double seconds) { elapsed += seconds; }
    /// Somebody sets the calendar, forward or back.
    void Shift(double seconds) { shift += seconds; }

private:
    UtcTime start;
    std::atomic<double> elapsed = 0;
    std::atomic<double> shift = 0;
};

}  // namespace glimmer::inline platform
