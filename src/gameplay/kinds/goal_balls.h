#pragma once

#include "gameplay/balls/default_handlers.h"
#include "gameplay/turn/tick_base.h"

// The balls that a level asks the player to free. Each counts one step of the goal and sends a figure to the top bar.
namespace glimmer::gameplay {

class OnExplodeGoalBall : public BallOnExplodeBase {
public:
    explicit OnExplodeGoalBall(Template flight) : flight(std::move(flight)) {}

protected:
    /// The first steps of every goal ball's explosion.
    void Collect();
    /// Sparks in the ball's colour.
    void Celebrate();
    void SendFigure() { SceneObject::Instantiate(flight, Ball().Position()); }
    /// The last steps.
    void ScoreAndGo();

    Template flight;
};

class OnExplodeAnimalBall : public OnExplodeGoalBall {
public:
    using OnExplodeGoalBall::OnExplodeGoalBall;

    void Explode(const BallExplosionData&) override;
};

/// The ball's picture needs an animator with the trigger "Escape", and the prisoner as its child "Tarsiyer".
class OnExplodeCageBall : public OnExplodeGoalBall {
public:
    using OnExplodeGoalBall::OnExplodeGoalBall;

    void Explode(const BallExplosionData&) override { StartRoutine(Escape()); }

private:
    Routine Escape();
};

class OnExplodeChameleonBall : public OnExplodeGoalBall {
public:
    using OnExplodeGoalBall::OnExplodeGoalBall;

    void Explode(const BallExplosionData&) override;
};

/// Frees one figure in the middle of the field, and another anywhere else.
class OnExplodeCenterBall : public OnExplodeGoalBall {
public:
    OnExplodeCenterBall(Template flight, Template offCenterFlight)
        : OnExplodeGoalBall(std::move(flight)), WindmillFlyingTemplate(std::move(offCenterFlight)) {}

    Template WindmillFlyingTemplate;

    void Explode(const BallExplosionData&) override;
};

/// Away from the middle of the field, the centre ball is a mushroom.
class OnCreateCenterBall : public BallCreateBase {
public:
    void OnBallCreated() override;
};

class OnExplodeFixedBall : public OnExplodeGoalBall {
public:
    using OnExplodeGoalBall::OnExplodeGoalBall;

    void Explode(const BallExplosionData& data) override;
};

class OnExplodeKeyBall : public OnExplodeGoalBall {
public:
    using OnExplodeGoalBall::OnExplodeGoalBall;

    void Explode(const BallExplosionData& data) override;
};

/// Takes its six neighbours along, and scores nothing itself.
class OnExplodeGiantBall : public OnExplodeGoalBall {
public:
    using OnExplodeGoalBall::OnExplodeGoalBall;

    void Explode(const BallExplosionData&) override;
};

class OnDropGiantBall : public OnDropExplode {};

/// Opens each cage that has no neighbour left.
class TickCheckCanCageBallExplode : public InstantTick {
public:
    void InitTick() override;
    std::string DebugInfo() const override;

private:
    void Run() override;

    std::vector<Ref<BallBase>> CageBalls;
};

}  // namespace glimmer::gameplay
