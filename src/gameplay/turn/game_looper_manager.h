#pragma once

#include <functional>
#include <vector>

#include "gameplay/level/level_info.h"
#include "gameplay/turn/interaction_lock.h"
#include "gameplay/turn/loop_slot.h"
#include "gameplay/turn/tick_base.h"
#include "platform/runtime/event.h"

namespace glimmer::gameplay {

class BallBase;

/// What the steps of one turn share. It is cleared when the turn ends.
struct LooperData {
    static constexpr Vec2 NoPosition{-1000, -1000};

    /// Empty after a miss or a fire ball.
    Ref<BallBase> ThrownBall;
    /// Empty at the top border.
    Ref<BallBase> CollidedBall;
    /// Where the aim said the shot would hit.
    Vec2 CollidedPosition = NoPosition;
    Vec2 ThrownBallVelocityNormalized;
    int PreLoopStartScore = 0;
    bool ShouldExplodeThrownBallImmediatelyUponContact = false;
};

/// A mode's steps, each list in the order in which it runs.
struct GameLoop {
    using Steps = std::vector<Ref<TickBase>>;

    Steps FirstOneTimeActionsList, LoopList, WinActionsList, LoseActionsList;
};

/// Runs the steps of the level's mode: the first-time actions once, the loop for every shot, then the win or lose list.
class GameLooperManager : public Component {
public:
    static inline Ref<GameLooperManager> Instance;

    Event<> OnMainGameLoopStart, OnMainGameLoopEnd;

    void OnCreate() override { ClaimSlot(Instance); }

    /// Steps of another folder's, for every loop that `SetGameLoop` builds from now on.
    void AddSteps(LoopSlot slot, std::function<void(GameLoopBuilder&)> addSteps) {
        additions.emplace_back(slot, std::move(addSteps));
    }
    void SetGameLoop(ModeGame mode);
    /// Replaces the steps by those of a template made with `LoopTemplate`.
    void SetGameLoop(const Template& loopTemplate);
    void InitAllTicks();
    void DebugAllTickInfo() const;

    void StartFirstTimeActions() { StartRoutine(RunSteps(loop.FirstOneTimeActionsList)); }
    /// A ball's handlers call `BallBase::StartItsTurn` instead, which can't start a second turn for one shot.
    void StartMainGameLoop() { StartRoutine(MainGameLoop()); }
    void StartWinActions() { StartRoutine(RunSteps(loop.WinActionsList)); }
    void StartLoseActions() { StartRoutine(RunSteps(loop.LoseActionsList)); }
    void CheckLevelWinOrLose();
    bool IsTurnRunning() const { return runningTurns > 0; }
    /// From a throw to the end of its turn.
    bool IsShotUnderWay() const;
    void NoteThrow(BallBase& shot);

    LooperData& GetCurrentLoopData() { return record; }
    /// `collidedBall` may be null.
    void SetCurrentLoopData(BallBase* thrownBall, BallBase* collidedBall, Vec2 velocity, bool explodeOnContact);
    void SetCurrentLoopDataCollidedPosition(Vec2 position) { record.CollidedPosition = position; }
    void ResetLooperData() { record = {}; }

private:
    Routine RunSteps(GameLoop::Steps steps);
    Routine MainGameLoop();

    LooperData record;
    Ref<BallBase> lastShot;
    Ref<SceneObject> CurrentGameLoopBuilderObj;
    GameLoop loop;
    LoopAdditions additions;
    int runningTurns = 0;
};

}  // namespace glimmer::gameplay
