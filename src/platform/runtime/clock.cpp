#include "platform/runtime/clock.h"

#include <ctime>

namespace glimmer::inline platform {
namespace {

// Unlike the steady clock, this one runs on while the computer sleeps.
double SecondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

SystemClock::SystemClock() : start(SecondsSinceBoot()) {}

double SystemClock::RealSeconds() const {
    return SecondsSinceBoot() - start;
}

UtcTime SystemClock::UtcNow() const {
    return std::chrono::floor<Ticks>(std::chrono::system_clock::now());
}

UtcTime VirtualClock::UtcNow() const {
    return start + std::chrono::round<Ticks>(std::chrono::duration<double>(elapsed + shift));
}

}  // namespace glimmer::inline platform
