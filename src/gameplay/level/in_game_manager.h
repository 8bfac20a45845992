#pragma once

#include "gameplay/level/game_status.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::ui {
struct Popup;
class SequenceManagerBase;
}  // namespace glimmer::ui

namespace glimmer::gameplay {

/// The state of the level. It starts the opening sequence on its own object, and play begins when that has finished.
class InGameManager : public Component {
public:
    static inline Ref<InGameManager> Instance;
    static inline Event<GameStatus> OnCurrentGameStateChange;
    /// Answered by the tutorials: the popup of the one that comes before play, while it is open.
    static inline Question<const ui::Popup*> PreTutorialPopup;

    /// Whether the tutorial before play is open. False too outside a level.
    static bool IsPreTutorialOpen() { return PreTutorialPopup.Ask().value_or(nullptr) != nullptr; }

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
    /// Pauses while a popup stands over the level, and answers the back key.
    void HearPopups();
    void Enter(GameStatus status);

    Ref<ui::SequenceManagerBase> SequenceManager;
    GameStatus CurrentGameState = GameStatus::Paused;
};

}  // namespace glimmer::gameplay
