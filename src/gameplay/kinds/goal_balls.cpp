/*
 * Explodes the balls that count towards the level's goal. The handlers build on shared steps:
 * `Collect` comes first and counts the goal, effects and figures follow, and marking the ball
 * destroyed and deactivating it comes last. Most do this within one call, while the cage spreads
 * it over its animation in a routine. Cages are set off by a tick, which gathers them in
 * `InitTick` and checks their neighbours in `Run`.
 */
#include "gameplay/kinds/goal_balls.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/kinds/blast.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/turn/interaction_lock.h"
#include "platform/animation/animator.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/log.h"

namespace glimmer::gameplay {
namespace {

constexpr double EffectSeconds = 1.8;

}  // namespace

void OnExplodeGoalBall::Collect() {
    Mark();
    FollowWithCamera();
    MissionManager::Instance->IncreaseCurrentMissionAmount();
    QueueCell();
}

void OnExplodeGoalBall::Celebrate() {
    ShowEffect(Effects::Celebration(SparkColor(Ball().GetReducedColor())), Ball().Position(), EffectSeconds);
}

void OnExplodeGoalBall::ScoreAndGo() {
    AddScore();
    MarkDestroyed();
    Deactivate();
}

void OnExplodeAnimalBall::Explode(const BallExplosionData&) {
    Collect();
    AudioManager::PlaySound(GameAudioNames::FlyChick);
    Celebrate();
    SendFigure();
    ScoreAndGo();
}

Routine OnExplodeCageBall::Escape() {
    const InteractionLock lock;
    Collect();
    AudioManager::PlaySound(GameAudioNames::FlyChick);
    const Ref<Animator> cage = Ball().BallSR->Object().Require<Animator>();
    cage->SetTrigger("Escape");
    // The trigger takes effect when the animator next updates. Read sooner, the length would be
    // that of the clip before it.
    co_await WaitFor::EndOfFrame();

    // The figure leaves halfway through the clip, and the ball stays until its end: a clip of 1.2
    // s gives 0.6 s before and 0.6 s after.
    const float half = cage->CurrentLength() / 2;
    co_await WaitFor::Seconds(half);
    Celebrate();
    // The flight starts from the prisoner in the picture, not from the ball's centre, so
    // `SendFigure` doesn't fit here.
    SceneObject::Instantiate(flight, cage->Object().Find("Tarsiyer")->Position());
    co_await WaitFor::Seconds(half);
    ScoreAndGo();
}

void OnExplodeChameleonBall::Explode(const BallExplosionData&) {
    Collect();
    ShowEffect(Effects::Feathers(), Ball().Position(), EffectSeconds);
    SendFigure();
    ScoreAndGo();
}

void OnExplodeCenterBall::Explode(const BallExplosionData&) {
    Collect();
    if (Ball().Index == CenterCell) {
        AudioManager::PlaySound(GameAudioNames::FlyChick);
        ShowEffect(Effects::Feathers(), Ball().Position(), EffectSeconds);
        SendFigure();
    } else {
        SceneObject::Instantiate(WindmillFlyingTemplate, Ball().Position());
    }
    ScoreAndGo();
}

void OnCreateCenterBall::OnBallCreated() {
    if (Ball().Index != CenterCell) Ball().BallSR->sprite = "balls/centerball_mushroom";
}

void OnExplodeFixedBall::Explode(const BallExplosionData& data) {
    Collect();
    Celebrate();
    // Two flights as one, so the goal cheers twice.
    SendFigure();
    // `Collect` has run once, so the two flights still stand for a single step of the mission.
    SendFigure();
    MarkCombo(data);
    ReportToSideBoosters();
    ScoreAndGo();
}

void OnExplodeKeyBall::Explode(const BallExplosionData& data) {
    Collect();
    Celebrate();
    SendFigure();
    MarkCombo(data);
    ReportToSideBoosters();
    ScoreAndGo();
}

void OnExplodeGiantBall::Explode(const BallExplosionData&) {
    Collect();
    for (const Cell cell : GetIndexesInDistantRadiusNormal(Ball().Index, 1)) ExplodeBallAt(cell, {});
    Celebrate();
    SendFigure();
    ReportToSideBoosters();
    // These are the steps of `ScoreAndGo` without `AddScore`, since this ball brings no points of
    // its own.
    MarkDestroyed();
    Deactivate();
}

void TickCheckCanCageBallExplode::InitTick() {
    CageBalls.clear();
    for (BallBase* ball : BallManager::Instance->GetGameBalls().Balls()) {
        if (ball->Color == BallColor::Cage) CageBalls.emplace_back(ball);
    }
}

void TickCheckCanCageBallExplode::Run() {
    try {
        for (const Ref<BallBase>& cage : CageBalls) {
            // A cage may have gone since `InitTick`, so the reference is tested before its index
            // is read.
            if (cage && BallManager::Instance->GetNearBalls(cage->Index).empty()) cage->ExplodeBall();
        }
    } catch (const std::exception& error) {
        // The handler is outside the loop, so an error ends this run and the cages after the
        // failing one are not checked in it.
        Log::Error("Error while propogating TickCheckCanCageBallExplode tick! Error : {}", error.what());
    }
}

std::string TickCheckCanCageBallExplode::DebugInfo() const {
    return fmt::format("TickCheckCanCageBallExplode Debug: \nBallManager : {} \nCageBall : {} \n",
                       BallManager::Instance->Object().name, CageBalls.size());
}

}  // namespace glimmer::gameplay
