#pragma once

#include <vector>

#include "gameplay/balls/ball_handlers.h"
#include "platform/physics/physics_part.h"

namespace glimmer::inline platform {
class Animator;
}

// The small handlers that many kinds of ball share.
namespace glimmer::gameplay {

/// The ball hops off the field and falls towards the pots.
class OnDropDefault : public BallDropBase {
public:
    PhysicsMaterial DropMaterial{.friction = 0, .bounciness = 0.55f};
    /// The least and the greatest push sideways.
    Vec2 RandomXMovement{-1.8f, 1.8f};
    float DropYForce = 2.5f;
    float DragValue = 0.1f;
    float GravityScaleToSet = 2.8f;

    void Drop() override;
};

/// The ball explodes where it is. Goal balls need this, or they would be lost in a pot.
class OnDropExplode : public BallDropBase {
public:
    void Drop() override;
    bool ExplodesInsteadOfFalling() const override { return true; }
};

class OnExplodePermissionDefault : public BallOnExplodePermissionBase {
public:
    bool CheckPermission(const BallExplosionData& data) final;

protected:
    virtual bool IsAllowed(const BallExplosionData&) const { return Ball().canExplode; }
};

/// Balls of the listed kinds can set it off even while it may not explode.
class OnExplodePermissionBySelectedBalls : public OnExplodePermissionDefault {
public:
    explicit OnExplodePermissionBySelectedBalls(std::vector<BallColor> colors)
        : ColorsForCanExplodeExceptions(std::move(colors)) {}

    std::vector<BallColor> ColorsForCanExplodeExceptions;

protected:
    bool IsAllowed(const BallExplosionData& data) const override;
};

/// Balls of the listed kinds can't set it off.
class OnExplodePermissionExcludeSelectedBalls : public OnExplodePermissionDefault {
public:
    explicit OnExplodePermissionExcludeSelectedBalls(std::vector<BallColor> colors)
        : ColorsForCanExplodeExceptions(std::move(colors)) {}

    std::vector<BallColor> ColorsForCanExplodeExceptions;

protected:
    bool IsAllowed(const BallExplosionData& data) const override;
};

/// Whether the explosion was caused by a ball of one of these kinds.
bool IsTriggeredBy(const BallExplosionData& data, const std::vector<BallColor>& colors);

class OnCreateSetCanExplodeFalse : public BallCreateBase {
public:
    void OnBallCreated() override { Ball().canExplode = false; }
};

class OnCreateEatBallSetCanExplodeTrue : public BallCreateBase {
public:
    /// Has the flag "open".
    Ref<Animator> eatBallAnimator;

    void OnBallCreated() override;
};

class OnTouchedTriggerWithDestroyOtherBall : public BallOnTouchEnterBase {
public:
    void OnGotTouched(BallBase& toucherBall, BallBase*) override {
        Ball().ExplodeBall();
        toucherBall.ExplodeBall();
    }
};

class OnTouchedTriggerWithoutDestroyingOtherBall : public BallOnTouchEnterBase {
public:
    void OnGotTouched(BallBase&, BallBase*) override { Ball().ExplodeBall(); }
};

/// The ball explodes at the end of a turn that leaves it without neighbours.
class TickCheckIfAnyNearbyBallPresent : public BallGameTickBase {
public:
    void BallGameTick() override;
};

}  // namespace glimmer::gameplay
