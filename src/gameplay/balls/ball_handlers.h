#pragma once

#include "gameplay/balls/ball_base.h"

// One base for each thing that can happen to a ball. A handler reacts only while it is enabled.
namespace glimmer::gameplay {

class BallHandler : public Component {
public:
    /// The ball on the same object.
    BallBase& Ball() const;
    /// Stops reacting now, and goes at the end of the frame.
    void Retire();

protected:
    /// Brings the ball into view if it is above the screen.
    void FollowWithCamera();
    void AddScore();

private:
    mutable Ref<BallBase> ball;
};

/// Keeps one operation of `Base` subscribed to one event of the ball.
template <class Base, auto BallEvent>
class BallListener : public BallHandler {
public:
    void OnDisable() override { (Ball().*BallEvent).Unsubscribe(this); }

protected:
    template <class Operation>
    void Listen(Operation operation) {
        (Ball().*BallEvent).Subscribe(static_cast<Base*>(this), operation);
    }
};

class BallCollisionBase : public BallListener<BallCollisionBase, &BallBase::OnCollision> {
public:
    void OnEnable() override;
    virtual void OnCollision(const Contact& contact) = 0;
};

class BallTriggerBase : public BallListener<BallTriggerBase, &BallBase::On2DTrigger> {
public:
    void OnEnable() override;
    virtual void On2DTrigger(Collider& other) = 0;
};

class BallOnExplodePermissionBase : public BallListener<BallOnExplodePermissionBase, &BallBase::OnExplodePermission> {
public:
    void OnEnable() override;
    virtual bool CheckPermission(const BallExplosionData& data) = 0;
};

class BallOnExplodeBase : public BallListener<BallOnExplodeBase, &BallBase::OnExplode> {
public:
    void OnEnable() override;
    /// `data` lasts only for the call; a routine takes a copy.
    virtual void Explode(const BallExplosionData& data) = 0;

protected:
    // The steps from which explosions are put together. Hold an `InteractionLock` across any wait.

    /// Sets `isExploding` and clears `canExplode`.
    void Mark();
    /// Its cell leaves the grid at the next removal step.
    void QueueCell();
    void Hide();
    /// The pooled burst of sparks, in the ball's colour.
    void ShowBurst();
    void MarkDestroyed() { Ball().isDestroyed = true; }
    /// Counts the shot for the combo if `data` says so.
    void MarkCombo(const BallExplosionData& data);
    void ReportToSideBoosters();
    /// Also ends the ball's routines at their next wait.
    void Deactivate() { Object().SetActive(false); }
    /// The usual end: destroyed, counted for the combo, scored and gone.
    void Finish(const BallExplosionData& data);
};

class BallAnimateBase : public BallListener<BallAnimateBase, &BallBase::OnAnimate> {
public:
    void OnEnable() override;
    virtual void Animate() = 0;
};

class BallCreateBase : public BallListener<BallCreateBase, &BallBase::OnCreated> {
public:
    void OnEnable() override;
    /// On the ball's first frame, when it has its cell.
    virtual void OnBallCreated() = 0;
};

class BallGameTickBase : public BallListener<BallGameTickBase, &BallBase::OnGameTick> {
public:
    void OnEnable() override;
    virtual void BallGameTick() = 0;
};

class BallOnTouchEnterBase : public BallListener<BallOnTouchEnterBase, &BallBase::OnTouchEnter> {
public:
    void OnEnable() override;
    /// `touchedBall` is the one that the toucher landed on: not always this one, and null at the top border.
    virtual void OnGotTouched(BallBase& toucherBall, BallBase* touchedBall) = 0;
};

class BallDropBase : public BallListener<BallDropBase, &BallBase::OnDrop> {
public:
    void OnEnable() override;
    virtual void Drop() = 0;
    virtual bool ExplodesInsteadOfFalling() const { return false; }
};

class BallOnThrownBase : public BallListener<BallOnThrownBase, &BallBase::OnThrown> {
public:
    void OnEnable() override;
    virtual void OnThrown() = 0;
};

/// The ball on a collider's object, or null.
BallBase* BallOf(const Collider& collider);

}  // namespace glimmer::gameplay
