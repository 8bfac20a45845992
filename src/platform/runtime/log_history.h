#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace glimmer::inline platform {

/// What the log has said lately, for a console on screen. Safe on any thread.
class LogHistory {
public:
    static constexpr size_t Capacity = 200;

    /// Oldest first.
    static std::vector<std::string> RecentLines();
    /// Every line ever written, so that a reader can tell when there are new ones.
    static std::uint64_t LineCount();
};

}  // namespace glimmer::inline platform
