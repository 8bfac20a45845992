#pragma once

#include "gameplay/turn/tick_base.h"

namespace glimmer::popups {

/// The last step of a win: hands the player on to a popup or, early in the game, straight to the next level.
class TickGameLevelActions : public gameplay::TickBase {
public:
    Routine Tick() override;

private:
    /// Outlives the step.
    Routine ContinueAfterWin();
};

/// Makes it the last step of every win.
void AddLevelActions(SceneObject& root);

}  // namespace glimmer::popups
