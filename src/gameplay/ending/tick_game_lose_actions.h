#pragma once

#include "gameplay/turn/tick_base.h"

namespace glimmer::gameplay {

/// The one step of a loss: the banner and, if it was the moves that ran out, the offer to play on.
class TickGameLoseActions : public TickBase {
public:
    Routine Tick() override;
};

}  // namespace glimmer::gameplay
