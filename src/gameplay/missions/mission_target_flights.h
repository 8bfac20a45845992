#pragma once

#include <optional>

#include "platform/graphics/art.h"
#include "platform/runtime/component.h"

// What the player has freed flies to the goal in the top bar, which then cheers.
//
//     SceneObject::Instantiate(GoalFlight<FlyToMissionTargetCage>("balls/freed_tarsier"), ball.Position());
namespace glimmer::gameplay {

/// Times are seconds.
struct FlightPlan {
    /// Whether it moves to the canvas, in front of the top bar.
    bool onCanvas = true;
    /// Before it takes off.
    float wait = 0;
    bool chirps = false;
    /// Without one, the scale stays as it is.
    std::optional<float> startScale = 1;
    float duration = 1;
    std::optional<float> endScale;
    float waitBeforeCheer = 0;
};

/// Flies its object to the goal as soon as it starts, and destroys it there.
class FlyToMissionTarget : public Component {
public:
    explicit FlyToMissionTarget(const FlightPlan& plan) : plan(plan) {}

    const FlightPlan plan;

    void OnStart() override { StartRoutine(Fly()); }

protected:
    virtual Routine GetReady();

private:
    /// Its local length of one world unit.
    float Unit() const;
    Routine Fly();
};

template <const FlightPlan& Plan>
class PlannedFlight final : public FlyToMissionTarget {
public:
    PlannedFlight() : FlyToMissionTarget(Plan) {}
};

namespace flight_plans {
inline constexpr FlightPlan Cage{.chirps = true, .startScale = 4, .endScale = 2, .waitBeforeCheer = 0.01f};
inline constexpr FlightPlan Chameleon{.wait = 1, .endScale = 0.5f, .waitBeforeCheer = 0.01f};
inline constexpr FlightPlan Chicken{.wait = 1, .endScale = 0.7f, .waitBeforeCheer = 0.01f};
inline constexpr FlightPlan EggChick{.onCanvas = false, .startScale = {}, .duration = 1.5f, .endScale = 0.45f};
inline constexpr FlightPlan GiantBall{.duration = 1.5f, .endScale = 0.45f};
inline constexpr FlightPlan NormalChick{.wait = 1, .chirps = true, .endScale = 1};
inline constexpr FlightPlan Windmill{.wait = 1, .endScale = 0.45f};
}  // namespace flight_plans

using FlyToMissionTargetCage = PlannedFlight<flight_plans::Cage>;
using FlyToMissionTargetChameleon = PlannedFlight<flight_plans::Chameleon>;
using FlyToMissionTargetChicken = PlannedFlight<flight_plans::Chicken>;
using FlyToMissionTargetGiantBall = PlannedFlight<flight_plans::GiantBall>;
using FlyToMissionTargetNormalChick = PlannedFlight<flight_plans::NormalChick>;
using FlyToMissionTargetWindmill = PlannedFlight<flight_plans::Windmill>;

/// Keeps one size all the way.
class FlyToMissionTargetNew final : public FlyToMissionTarget {
public:
    explicit FlyToMissionTargetNew(int localSize = 1)
        : FlyToMissionTarget({.wait = 1, .startScale = static_cast<float>(localSize)}) {}
};

/// Hatches first. Its first child is the chick's figure.
class FlyToMissionTargetEggChick final : public FlyToMissionTarget {
public:
    FlyToMissionTargetEggChick() : FlyToMissionTarget(flight_plans::EggChick) {}

private:
    Routine GetReady() override;
};

/// Gives a flight its picture, in a glow and with a trail of sparks. It has its natural size at take-off.
void DressFlight(FlyToMissionTarget& flight, const Art& picture);

template <std::derived_from<FlyToMissionTarget> Flight>
Template GoalFlight(Art picture) {
    return {"GoalFlight", [picture](SceneObject& root) { DressFlight(root.Add<Flight>(), picture); }};
}

/// A chick that comes out of its egg, and then flies.
Template HatchingChickFlight();

}  // namespace glimmer::gameplay
