#pragma once

#include "gameplay/balls/ball_color.h"
#include "gameplay/grid/cell.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::inline platform {
class Collider;
class RigidBody;
class SpriteRenderer;
struct Contact;
}  // namespace glimmer::inline platform

namespace glimmer::gameplay {

class BallBase;

/// How a ball is asked to explode.
struct BallExplosionData {
    /// Even while it is exploding or may not explode; never once it is destroyed.
    bool forceAnyway = false;
    /// Set by area effects, which go through what a match would only scratch.
    bool shouldBypassBallLayers = false;
    bool shouldAddScore = true;
    bool shouldIncreaseCombo = true;
    Ref<BallBase> TriggeredFromBall;
};

/// One ball, wherever it is. It only holds state and raises events: what it does is up to the handlers on its object
/// (ball_handlers.h), and a kind of ball is a choice of handlers (ball_templates.h).
class BallBase : public Component {
public:
    int Score = 0;
    BallColor Color = BallColor::undefined;
    /// Whether a gift may take its place before play.
    bool isSwappable = false;
    Cell Index = NoCell;

    Ref<RigidBody> Rigidbody;
    Ref<platform::Collider> Collider;
    /// On the first child, so that it can swell, shake and ripple while the ball itself keeps its place.
    Ref<SpriteRenderer> BallSR;

    bool isOnGamefield = false;
    bool isExploding = false;
    bool isDestroyed = false;
    /// Also whether it can be matched.
    bool canExplode = true;
    bool isFalling = false;

    Event<const Contact&> OnCollision;
    Event<platform::Collider&> On2DTrigger;
    Question<bool, const BallExplosionData&> OnExplodePermission;
    Event<const BallExplosionData&> OnExplode;
    /// On the ball's first frame.
    Event<> OnCreated;
    Event<> OnAnimate, OnGameTick, OnDrop, OnThrown, OnObjectDestroy;
    /// The toucher, then the ball that it landed on, which is null at the top border.
    Event<BallBase&, BallBase*> OnTouchEnter;
    Question<bool, BallColor> OnCompareWithBall;
    Question<BallColor> OnGetReducedColor;

    Vec2 Position() const { return Object().Position(); }
    bool IsUsable() const { return !isFalling && !isExploding && !isDestroyed; }
    /// Thrown, and its turn has not begun.
    bool IsInFlight() const { return owesTurn; }

    /// Does nothing without the consent of a permission handler. Most explosions go on after the call.
    void ExplodeBall(const BallExplosionData& data = {});
    /// The plain colour it counts as: the last that a handler answered, or `undefined`.
    BallColor GetReducedColor();
    bool AreBallColorsMatch(BallColor color) const { return OnCompareWithBall.Ask(color).value_or(false); }
    void DropBall() { OnDrop.Raise(); }
    void AnimateBall() { OnAnimate.Raise(); }
    void TriggerTick() { OnGameTick.Raise(); }
    void GetTouched(BallBase* touchedBall, BallBase& toucherBall) { OnTouchEnter.Raise(toucherBall, touchedBall); }

    /// From now on the ball owes the game one turn. If it never lands, it falls and that turn is a miss.
    void NotifyOnThrown();
    /// Starts the turn of this shot. Only the first call after a throw does anything.
    void StartItsTurn();
    /// Makes the body kinematic and still.
    void Halt();
    /// Removes every collision and trigger handler.
    void RetireContactHandlers();

    void OnCreate() override;
    void OnStart() override { OnCreated.Raise(); }
    void OnDestroy() override;

private:
    Routine WatchForMiss();

    BallColor lastCachedBallColor = BallColor::undefined;
    bool owesTurn = false;
};

}  // namespace glimmer::gameplay
