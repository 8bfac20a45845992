/*
 * Settles what a thrown ball does to the field once it has hit something: it gets a cell, is moved
 * or exploded if that cell lies outside the borders, wakes its neighbours, pops its colour group
 * and lets unsupported balls fall. The steps hand nothing to each other directly; they share the
 * looper's turn data and the grid. Those that work on a landed shot ask LandedBall(), so they do
 * nothing unless TickSetBallOnGrid or the ball itself has put it in the grid first. Explosions and
 * drops that take several frames hold an InteractionLock, which TickWaitForInteractions waits for.
 */
#include "gameplay/turn/shot_steps.h"

#include <algorithm>

#include "foundation/audio/ball_explosion_sound_controller.h"
#include "gameplay/balls/ball_base.h"
#include "gameplay/combo/combo_manager.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace glimmer::gameplay {
namespace {

constexpr double StuckAfterSeconds = 5;

BallManager& Grid() {
    return *BallManager::Instance;
}

LooperData& Turn() {
    return GameLooperManager::Instance->GetCurrentLoopData();
}

}  // namespace

BallBase* LandedBall() {
    BallBase* shot = Turn().ThrownBall.Get();
    return shot && Grid().Holds(*shot) ? shot : nullptr;
}

void TickSetBallOnGrid::Run() {
    BallBase* shot = Turn().ThrownBall.Get();
    // The launcher bomb has placed itself, or fallen in the attempt.
    if (!shot || !Turn().CollidedBall || shot->isOnGamefield || !shot->IsUsable()) return;
    Grid().SetBallOnGrid(*shot, *Turn().CollidedBall);
}

void TickCheckShouldBallBeDropped::Run() {
    BallBase* shot = LandedBall();
    if (!shot || !Turn().CollidedBall || !shot->IsUsable() || !shot->canExplode) return;
    // Copied before the ball leaves the grid, because both the ring search and the choice of the
    // nearest cell go on measuring from here.
    const Cell outside = shot->Index;
    if (Grid().IsIndexInBorders(outside)) return;

    Grid().RemoveBall(outside);
    // The rings are tried from the inside out: with a distance of 2, a cell found in ring 1 ends
    // the search before ring 2 is looked at.
    for (int radius = 1; radius <= MaxDistanceToSearchForPlacingBallOnGrid; ++radius) {
        if (const auto cell = Grid().NearestFreeCell(GetIndexesInDistantRadiusNormal(outside, radius),
                                                     Grid().GetFieldLocalPositionFromIndex(outside))) {
            Log::Error("ClosestIndex : {}", *cell);
            Grid().SetBallOnGrid(*shot, *cell);
            return;
        }
    }
    // Clearing both makes LandedBall() return null for the steps that follow, so they skip this
    // turn's shot. The local pointer still reaches the ball for its explosion.
    Turn().ThrownBall = Turn().CollidedBall = nullptr;
    shot->ExplodeBall({.shouldIncreaseCombo = false});
    ComboManager::Instance->ResetCombo(false);
}

void TickExplodeBoostersThatShouldExplodeUponContact::Run() {
    BallBase* shot = LandedBall();
    if (!shot || !Turn().ShouldExplodeThrownBallImmediatelyUponContact) return;
    shot->ExplodeBall({.TriggeredFromBall = Turn().CollidedBall});
}

void TickTriggerNearbyBalls::Run() {
    BallBase* shot = LandedBall();
    if (!shot) return;
    for (const Cell cell : GetIndexesInDistantRadiusNormal(shot->Index, 1)) {
        if (BallBase* neighbour = Grid().GetBallAtIndex(cell)) neighbour->GetTouched(Turn().CollidedBall.Get(), *shot);
    }
}

Routine TickFindAndTriggerSameColorBalls::Tick() {
    const BallBase* shot = LandedBall();
    if (!shot || Turn().ShouldExplodeThrownBallImmediatelyUponContact) co_return;
    // The group is fixed before the first explosion, so balls that vanish during the waits do not
    // change which cells are visited. Two cells end the step here; three go on.
    const std::vector<Cell> group = Grid().FindAllSameColorBalls(shot->Color, shot->Index);
    if (std::ssize(group) < SmallestMatch) co_return;

    // The lock lives in the coroutine's frame and is held through the waits until the routine
    // ends. The turn itself does not wait for this step, so the lock is what tells others that
    // balls are still popping.
    const InteractionLock lock;
    StartRoutine(BallExplosionSoundController::PlaySound(static_cast<int>(group.size())));
    for (const Cell cell : group) {
        // Looked up afresh after each wait, since an earlier explosion may have emptied the cell.
        if (BallBase* ball = Grid().GetBallAtIndex(cell)) ball->ExplodeBall();
        co_await WaitFor::Seconds(waitAmountBetweenBallTriggers);
    }
}

Routine TickWaitForInteractions::Tick() {
    const double began = Time::Scaled();
    while (!InteractionLock::IsFree()) {
        co_await WaitFor::EndOfFrame();
        // The exchange runs only once the time is exceeded, and it lets this step object log a
        // single time. Logging does not end the wait.
        if (Time::Scaled() - began > StuckAfterSeconds && !std::exchange(isLoggedInteractionLockCheckStuck, true)) {
            Log::Error("TickWaitForInteractions : InteractionLockCheck stuck!!");
        }
    }
}

void TickDestroyAndRemoveSelectedIndexes::Run() {
    Grid().RemoveGivenIndexes();
    Grid().DestroyAndRemoveUnusedObjects();
}

Routine TickDropNonConnectedBalls::Tick() {
    const InteractionLock lock;
    std::vector<Cell> floating = Grid().CheckNonConnectedBalls();
    std::ranges::reverse(floating);
    bool hasDropped = false;
    for (const Cell cell : floating) {
        BallBase* ball = Grid().GetBallAtIndex(cell);
        if (!ball || !ball->IsUsable()) continue;
        hasDropped = true;
        ball->DropBall();
        co_await WaitFor::EndOfFrame();
    }
    // The pause is skipped when nothing fell; otherwise the lock is held through it too.
    if (hasDropped) co_await WaitFor::Seconds(waitTimeAfterDrop);
}

void TickTriggerGameTickOnBalls::Run() {
    for (BallBase* ball : Grid().GetGameBalls().Balls()) ball->TriggerTick();
}

std::string TickTriggerGameTickOnBalls::DebugInfo() const {
    return fmt::format("TriggerGameTickOnBalls Debug: \nBallManager : {} \nBalls : {} \n", Grid().Object().name,
                       Grid().GetGameBalls().Count());
}

Routine TickTriggerGameTickOnGhostsFirstAndBalls::Tick() {
    const auto tickGhosts = [](bool ghosts) {
        for (BallBase* ball : Grid().GetGameBalls().Balls()) {
            if ((ball->Color == BallColor::ghost) == ghosts) ball->TriggerTick();
        }
    };
    tickGhosts(true);
    // At least one frame passes before the lock is tested, even if it is free. Any lock taken by
    // then delays the second pass, which reads the list of balls anew.
    do {
        co_await WaitFor::EndOfFrame();
    } while (!InteractionLock::IsFree());
    tickGhosts(false);
}

}  // namespace glimmer::gameplay
