#pragma once

#include "platform/runtime/component.h"

namespace glimmer::popups {

/// What the level's win pays. It stands in the scene, so that each part is paid once however often the popup comes.
class WinPayout final : public Component {
public:
    static inline Ref<WinPayout> Instance;

    /// Those above the level's best before.
    static int NewStars();
    static int Coins();
    static bool PiggyWillShow();
    /// What one new star puts into the piggy bank.
    static int PiggyGainPerStar();

    /// The two that pay coins freeze the counters, for the flights to move.
    void PayCoins();
    void PayExtra(int coins);
    void FillPiggy();
    /// Stores the score if it is the level's best, and says whether it is.
    bool RecordScore();

    void OnCreate() override { ClaimSlot(Instance); }

private:
    bool areCoinsPaid = false, isPiggyFilled = false, isHighScore = false;
};

}  // namespace glimmer::popups
