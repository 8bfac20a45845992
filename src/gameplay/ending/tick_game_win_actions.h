#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gameplay/turn/tick_base.h"

namespace glimmer::gameplay {

class BallBase;

/// The first step of a win: empties the field and the launcher into the pots, and hands the level's result to the
/// effects of the win.
class TickGameWinActions : public TickBase {
public:
    /// When the win began.
    int RemainingMoves = 0;
    /// The serials of the balls that are still on their way to the pots.
    std::shared_ptr<std::vector<std::uint64_t>> DroppedBalls = std::make_shared<std::vector<std::uint64_t>>();

    Routine Tick() override;
    static void OpenRemoveAdsShop();

private:
    Routine DropField();
    void Drop(BallBase& ball);
    Routine WaitForFallingBalls();
};

}  // namespace glimmer::gameplay
