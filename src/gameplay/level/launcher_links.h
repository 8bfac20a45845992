#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gameplay/balls/ball_color.h"
#include "platform/runtime/event.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

namespace glimmer::gameplay {

class BallBase;

/// What the level's rules ask of the launcher and the camera, which stand above them. Shooting fills it in as it builds
/// them; each answer checks that they are there, so with none the level has no queue to move and a camera at rest.
struct LauncherLinks {
    /// Takes the camera up to a spot out of sight.
    static inline std::function<void(Vec2 position)> followWithCamera = [](Vec2) {};
    static inline std::function<bool()> isCameraAway = [] { return false; };

    /// Raised as the queue begins to advance; null with no launcher.
    static inline std::function<Event<>*()> queueAdvancing = [] { return nullptr; };
    /// Raised with the colour of each ball that takes the main slot; null with no launcher.
    static inline std::function<Event<BallColor>*()> mainBallChanging = [] { return nullptr; };

    /// Flings the balls that are left after a win, adding each to `flung` while it falls; empty with no launcher.
    static inline std::function<RoutineHandle(std::shared_ptr<std::vector<std::uint64_t>> flung)> flingLeftBalls =
        [](std::shared_ptr<std::vector<std::uint64_t>>) { return RoutineHandle{}; };
    static inline std::function<bool(const BallBase& ball)> isLastThrown = [](const BallBase&) { return false; };
    /// A ball waits in the main slot.
    static inline std::function<bool()> isLoaded = [] { return false; };
    static inline std::function<void()> advanceQueue = [] {};
};

}  // namespace glimmer::gameplay
