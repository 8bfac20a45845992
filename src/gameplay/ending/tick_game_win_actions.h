#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/turn/tick_base.h"
#include "platform/runtime/event.h"

namespace glimmer::gameplay {

class BallBase;

/// The first step of a win: empties the field and the launcher into the pots, then records all that the win earns.
class TickGameWinActions : public TickBase {
public:
    /// With the level and its revision, as "57.3", and the moves that were left. Not for a replay.
    static inline Event<const std::string&, int> OnLastOpenedLevelUpdated;
    static inline Event<> OnLevelWin;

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
