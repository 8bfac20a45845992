/*
 * Clears lines of cells, each ball at its own pace. The rocket waits between cells so that they go
 * as its arrow passes, and the light ball hits its whole row within one call. The ivy leaves the
 * timing to its animation: `Grow` sets the trigger and waits, and meanwhile an event in the clip
 * reaches `DestroyOthers` through `IvyAnimatorListener`.
 */
#include "gameplay/kinds/line_balls.h"

#include "foundation/audio/audio_manager.h"
#include "foundation/util/animator_extensions.h"
#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/kinds/blast.h"
#include "gameplay/turn/interaction_lock.h"
#include "platform/runtime/log.h"

namespace glimmer::gameplay {
namespace {

constexpr double LightningSeconds = 1, LeavesSeconds = 3;
constexpr int ArrowSplinters = 9;

}  // namespace

void OnTouchedRocketBall::OnGotTouched(BallBase& toucherBall, BallBase*) {
    Ball().ExplodeBall();
    toucherBall.ExplodeBall();
    Retire();
}

// The arrow's speed is one ball's width per cooldown, which keeps it level with the cells that
// `Fire` explodes. `RocketTriggerOtherBallCooldown` must stay declared before `RocketTemplate`,
// because members are initialised in that order. A cooldown changed later doesn't alter the
// template's speed.
OnExplodeRocketBall::OnExplodeRocketBall(MoveType direction)
    : RocketDirection(direction),
      RocketTemplate(Effects::Arrow(FieldLayout::BallDiameter / RocketTriggerOtherBallCooldown)) {}

// Degrees counterclockwise from the right, in steps of 60 for the six directions of the grid.
// Right itself falls under the default.
float OnExplodeRocketBall::GetRotationForRocketDirection(MoveType direction) {
    switch (direction) {
        case MoveType::UpRight: return 60;
        case MoveType::UpLeft: return 120;
        case MoveType::Left: return 180;
        case MoveType::DownLeft: return 240;
        case MoveType::DownRight: return 300;
        default: return 0;
    }
}

Routine OnExplodeRocketBall::Fire(BallExplosionData data) {
    const InteractionLock lock;
    Mark();
    FollowWithCamera();
    const Ref<SceneObject> rocket = Object().AddChild(RocketTemplate);
    rocket->SetLocalRotation(GetRotationForRocketDirection(RocketDirection));
    AudioManager::PlaySound(GameAudioNames::WoodArrow);

    // Distance 0 is the rocket's own cell, which `Finish` sees to. Ten cells at 0.05 s each make a
    // flight of half a second.
    for (int distance = 1; distance <= RocketDistance; ++distance) {
        ExplodeBallAt(GetIndexInDirection(Ball().Index, RocketDirection, distance), BlastFrom(Ball()));
        co_await WaitFor::Seconds(RocketTriggerOtherBallCooldown);
    }

    rocket->Destroy();
    QueueCell();
    AudioManager::PlaySound(GameAudioNames::WoodBreak);
    ShowEffect(Effects::Splinters(ArrowSplinters), Ball().Position());
    Finish(data);
}

void OnExplodeLightBall::Explode(const BallExplosionData& data) {
    Mark();
    FollowWithCamera();
    AudioManager::PlaySound(GameAudioNames::LightBallExpSound);
    QueueCell();
    ShowEffect(Effects::Lightning(), Ball().Position(), LightningSeconds).SetRotation(Object().Rotation());
    Hide();

    // Works outwards from the ball, right before left at each distance, up to 22 cells in all.
    for (int distance = 1; distance <= DestroyDistance; ++distance) {
        for (const MoveType side : {MoveType::Right, MoveType::Left}) {
            ExplodeBallAt(GetIndexInDirection(Ball().Index, side, distance), BlastFrom(Ball()));
        }
    }
    Finish(data);
}

std::vector<Cell> OnExplodeIvyBall::GetToBeExplodedBallIndices() const {
    const Cell ivy = Ball().Index;
    std::vector<Cell> cells;
    // Row 0 is the top and the rows below it are negative, so the vine stops there: from row -3 it
    // reaches -2, -1 and 0, three cells instead of five.
    for (int i = 1; i <= honeyEffectDistance && ivy.y + i <= 0; ++i) cells.push_back({ivy.x, ivy.y + i});
    return cells;
}

// `Grow` doesn't call this. It runs when the clip raises its event, so a clip without that event
// clears nothing.
void OnExplodeIvyBall::DestroyOthers() {
    for (const Cell cell : GetToBeExplodedBallIndices()) ExplodeBallAt(cell, BlastFrom(Ball()));
    ShowEffect(Effects::Leaves(), Ball().Position(), LeavesSeconds);
}

void OnExplodeIvyBall::Explode(const BallExplosionData& data) {
    Log::Info("Explode : {}", Ball().Index);
    StartRoutine(Grow(data));
}

Routine OnExplodeIvyBall::Grow(BallExplosionData data) {
    const InteractionLock lock;
    Mark();
    FollowWithCamera();
    QueueCell();
    // The column zigzags, and the vine leans to the side of its first cell.
    animator->SetTrigger(Ball().Index.IsOnOddRow() ? "OnHitLeft" : "OnHitRight");
    AudioManager::PlaySound(GameAudioNames::IvyBallExp);
    // The triggered clip isn't the current one at once, so its length is read two frames later.
    // The wait must cover the clip's event, as the ball is deactivated afterwards.
    co_await WaitFor::NextFrame();
    co_await WaitFor::NextFrame();
    co_await WaitFor::Seconds(AnimatorExtensions::GetCurrentClipLength(*animator, 1));

    MarkDestroyed();
    MarkCombo(data);
    AddScore();
    Log::Info("Set Active False : {}", Ball().Index);
    Deactivate();
}

void IvyAnimatorListener::OnCreate() {
    // The animator may raise other events too, so the name is compared.
    Object().Require<Animator>().EventRaised.Subscribe(this, [this](const std::string& name) {
        if (name == EventName) IvyExplodeAnim();
    });
}

}  // namespace glimmer::gameplay
