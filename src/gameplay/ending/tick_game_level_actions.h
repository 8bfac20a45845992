#pragma once

#include "gameplay/turn/tick_base.h"

namespace glimmer::gameplay {

/// The last step of a win: hands the player on to a popup or, early in the game, straight to the next level.
class TickGameLevelActions : public TickBase {
public:
    Routine Tick() override;

private:
    /// Outlives the step.
    Routine ContinueAfterWin();
};

}  // namespace glimmer::gameplay
