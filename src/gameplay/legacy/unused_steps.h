#pragma once

#include "gameplay/turn/tick_base.h"

// Steps that no mode's lists hold at present.
namespace glimmer::gameplay {

/// Only logs a finished mission; `TickDefaultCLE` is what ends a level.
class TickCageCLE : public InstantTick {
    void Run() override;
};

using TickRoundedCLE = TickCageCLE;

class TickCheckLevelEndTutorial : public InstantTick {
    void Run() override {}
};

/// Shows a full-screen effect for as long as its first tween sequence lasts.
class TickCelebrationAnimation : public TickBase {
public:
    Template CelebrationTemplate;

    Routine Tick() override;
};

}  // namespace glimmer::gameplay
