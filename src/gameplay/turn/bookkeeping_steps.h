#pragma once

#include "gameplay/turn/tick_base.h"

// The steps that keep the books around a shot, and decide whether the level is over.
namespace glimmer::gameplay {

class TickResetInteractionLockCheck : public InstantTick {
    void Run() override;
};

/// Before any step that scores.
class TickSetPreLoopStartScore : public InstantTick {
    void Run() override;
};

/// After the last step that scores: the combo goes on or ends.
class TickComboSystemCheck : public InstantTick {
    void Run() override;
};

class TickTryResetCombo : public InstantTick {
    void Run() override;
};

class TickFullResetComboOnWin : public InstantTick {
    void Run() override;
};

/// Keeps the target of a clear-all level equal to the balls left.
class TickCheckUpdateMission : public InstantTick {
    void Run() override;
};

/// Before the win is recorded.
class TickSetLastBestStarForLevel : public InstantTick {
    void Run() override;
};

/// The level-end check. Reaching the goal with the last move is a win.
class TickDefaultCLE : public InstantTick {
    void Run() override;
};

}  // namespace glimmer::gameplay
