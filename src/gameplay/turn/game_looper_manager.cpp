/*
 * Builds the step lists of a mode and runs them as routines. `SetGameLoop` has to come first, then
 * `InitAllTicks`, then the first-time actions; after that, each shot fills the shared record and
 * starts a turn. The turn's last step may set the game state to a win or a loss, which is read
 * once the turn has closed.
 */
#include "gameplay/turn/game_looper_manager.h"

#include "gameplay/balls/ball_base.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/turn/game_loop_builder.h"
#include "platform/runtime/log.h"

namespace glimmer::gameplay {

void GameLooperManager::SetGameLoop(ModeGame mode) {
    SetGameLoop(GameLoopTemplate(mode, additions));
}

void GameLooperManager::SetGameLoop(const Template& loopTemplate) {
    if (CurrentGameLoopBuilderObj) CurrentGameLoopBuilderObj->Destroy();
    CurrentGameLoopBuilderObj = Object().AddChild(loopTemplate);
    // The lists are copied, but the steps they refer to live on the builder's children, so that
    // object must stay for as long as the loop is in use.
    loop = CurrentGameLoopBuilderObj->Require<GameLoopBuilder>().Loop();
}

// The win and lose steps are not set up here, so they can't count on `InitTick`. Each call is
// contained, so one failure doesn't keep the others from being set up.
void GameLooperManager::InitAllTicks() {
    for (const auto* steps : {&loop.FirstOneTimeActionsList, &loop.LoopList}) {
        for (const Ref<TickBase>& step : *steps) Faults::Contain("a step's set-up", [&] { step->InitTick(); });
    }
}

void GameLooperManager::DebugAllTickInfo() const {
    for (const Ref<TickBase>& step : loop.LoopList) {
        if (const std::string info = step->DebugInfo(); !info.empty()) Log::Error(info);
    }
}

void GameLooperManager::CheckLevelWinOrLose() {
    const GameStatus status = InGameManager::Instance->GetCurrentGameState();
    if (status == GameStatus::Lose) StartLoseActions();
    if (status == GameStatus::Win) StartWinActions();
}

bool GameLooperManager::IsShotUnderWay() const {
    // The second test covers the flight, before the turn has begun.
    return IsTurnRunning() || (lastShot && lastShot->IsInFlight());
}

void GameLooperManager::NoteThrow(BallBase& shot) {
    lastShot = shot;
}

void GameLooperManager::SetCurrentLoopData(BallBase* thrownBall, BallBase* collidedBall, Vec2 velocity,
                                           bool explodeOnContact) {
    record.ThrownBall = thrownBall;
    record.CollidedBall = collidedBall;
    record.ThrownBallVelocityNormalized = Normalized(velocity);
    record.ShouldExplodeThrownBallImmediatelyUponContact = explodeOnContact;
}

// Each step is a routine of its own, so a fault in one is reported and the turn still comes to its end.
Routine GameLooperManager::RunSteps(GameLoop::Steps steps) {
    // `steps` is a copy kept by the routine, so a new loop set meanwhile doesn't change the list
    // being walked.
    for (const Ref<TickBase>& step : steps) {
        const RoutineHandle running = step->StartRoutine(step->Tick());
        // A step that has already finished is not awaited, and one that doesn't wait runs on
        // beside those after it.
        if (step->willWait() && running.IsRunning()) co_await running;
    }
}

Routine GameLooperManager::MainGameLoop() {
    // A count rather than a flag: if two turns overlap, the end of the first still leaves one
    // running.
    ++runningTurns;
    OnMainGameLoopStart.Raise();
    co_await RunSteps(loop.LoopList);
    // The record is cleared and the count lowered before the event, so its listeners see this turn
    // as over.
    ResetLooperData();
    --runningTurns;
    OnMainGameLoopEnd.Raise();
    CheckLevelWinOrLose();
}

}  // namespace glimmer::gameplay
