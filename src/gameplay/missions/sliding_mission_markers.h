#pragma once

#include "gameplay/balls/ball_handlers.h"

// In a `Vertical` level every top-row ball carries one of these, and counts towards the goal when it goes.
namespace glimmer::gameplay {

class IIncrementSlidingMission {
public:
    explicit IIncrementSlidingMission(Template flight) : SlidingLevelChickTemplate(std::move(flight)) {}

    /// What flies to the top bar; may be empty.
    Template SlidingLevelChickTemplate;
    bool shouldIncrement = true;

protected:
    ~IIncrementSlidingMission() = default;
    /// Only once, and only while the goal is open.
    void Increment(Vec2 position);
};

class OnExplodeIncrementSlidingMission : public BallOnExplodeBase, public IIncrementSlidingMission {
public:
    using IIncrementSlidingMission::IIncrementSlidingMission;

    void Explode(const BallExplosionData&) override { Increment(Ball().Position()); }
};

/// For kinds that can be asked to explode and still stay.
class OnDisableIncrementSlidingMission : public BallHandler, public IIncrementSlidingMission {
public:
    using IIncrementSlidingMission::IIncrementSlidingMission;

    void OnDestroy() override;
};

/// Gives the ball one of the two markers, and the badge that shows it.
void MarkAsSlidingGoal(BallBase& ball, const Template& flight, bool countsWhenDestroyed);
/// If `from` carries a marker, it is disarmed and `to` gets one in its place.
void HandOverSlidingMission(BallBase& from, BallBase& to);

}  // namespace glimmer::gameplay
