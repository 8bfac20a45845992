#pragma once

#include <functional>

namespace glimmer::features {

/// What the features need of a level's launcher, which lies outside their reach. The app fills it in as it builds the
/// game scene.
struct LevelLinks {
    /// Fills the launcher's empty slots, for a level that goes on after a purchase.
    static inline std::function<void()> refillLauncher;
};

}  // namespace glimmer::features
