#pragma once

#include <cstdint>

namespace glimmer::sounds {

/// Noise and small human errors, the same in every build.
class Chance {
public:
    explicit Chance(uint64_t seed = 1) : state(seed) {}

    /// Evenly spread from -1 to 1.
    double Next() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int32_t>(state >> 32) * 0x1p-31;
    }

private:
    uint64_t state;
};

}  // namespace glimmer::sounds
