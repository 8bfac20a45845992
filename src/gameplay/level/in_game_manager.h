#pragma once

#include "gameplay/level/game_status.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::ui {
class SequenceManagerBase;
}

namespace glimmer::gameplay {

/// The state of the level. It starts the opening sequence on its own object, and play begins when that has finished.
class InGameManager : public Component {
public:
    static inline Ref<InGameManager> Instance;
    static inline Event<GameStatus> OnCurrentGameStateChange;

    void OnCreate() override;
    void OnStart() override;

    GameStatus GetCurrentGameState() const { return CurrentGameState; }
    bool IsCurrentGameStateThis(GameStatus status) const { return CurrentGameState == status; }
    void SetCurrentGameState(GameStatus status);
    /// Overlapping calls are not merged: each sets its state when its own wait ends.
    void SetCurrentGameStateWithDelay(GameStatus status, float delay);
    /// Lets play begin.
    void ChangeGameStatus();

private:
    void Enter(GameStatus status);

    Ref<ui::SequenceManagerBase> SequenceManager;
    GameStatus CurrentGameState = GameStatus::Paused;
};

}  // namespace glimmer::gameplay
