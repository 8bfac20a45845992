#pragma once

#include "gameplay/balls/standard_explosion.h"

// The balls that stand in the player's way.
namespace glimmer::gameplay {

/// The first hit cracks it into `wood2` and the second breaks it. A blast breaks it at once.
class OnExplodeWoodBall : public BallOnExplodeBase {
public:
    void Explode(const BallExplosionData& data) override;

private:
    void Crack();
    void Break();
};

/// Swallows a shot that lands on it, but not one that only comes to rest beside it.
class OnTouchBlackHole : public BallOnTouchEnterBase {
public:
    void OnGotTouched(BallBase& toucherBall, BallBase* touchedBall) override;
};

/// Collapses without a burst, and unseen by the side boosters.
class OnExplodeBlackHole : public OnExplodeNormalBall {
public:
    OnExplodeBlackHole() {
        showsBurst = reportsToSideBoosters = false;
        ExplodeAnimFinalSize = 0;
        ExplodeAnimDuration = 0.25f;
    }
};

/// Wobbles when a shot bounces off it.
class OnCollisionMushroom : public BallCollisionBase {
public:
    void OnCollision(const Contact&) override;
};

class OnCollisionResinBall : public BallCollisionBase {
public:
    void OnCollision(const Contact&) override;
};

/// The ball falls instead of popping.
class OnExplodeDropBall : public BallOnExplodeBase {
public:
    void Explode(const BallExplosionData& data) override;
};

/// Every turn the ghost walks through free cells for as long as it can.
class OnGameTickGhost : public BallGameTickBase {
public:
    /// In order of preference. They must not be able to lead in a circle.
    std::vector<MoveType> AllowedMovements{MoveType::UpLeft, MoveType::UpRight};
    /// World units a second.
    float MoveSpeed = 6;

    /// The first free cell inside the borders that one step from `cell` leads to.
    std::optional<Cell> CanMoveWithinAllowedMovements(Cell cell) const;
    void BallGameTick() override { StartRoutine(Walk()); }

private:
    Routine Walk();
};

}  // namespace glimmer::gameplay
