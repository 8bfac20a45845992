#pragma once

#include "shooting/boosters/boost_type.h"

namespace glimmer::shooting {

/// The boosters chosen for the next level. The choice is not saved, and a running unlimited booster reads as chosen.
class BoostVariables {
public:
    /// The steps of the stored `BoostTutorial`.
    enum TutorialStep { AimRunning = 1, AimDone, ExtraSwitchRunning, ExtraSwitchDone };

    static bool AimBoost() { return IsSelected(BoostType::AimBoost); }
    static bool ExtraSwitchBallsBoost() { return IsSelected(BoostType::ExtraSwitchBallsBoost); }
    static void SetAimBoost(bool selected) { Select(BoostType::AimBoost, selected); }
    static void SetExtraSwitchBallsBoost(bool selected) { Select(BoostType::ExtraSwitchBallsBoost, selected); }
    /// Other types throw `std::out_of_range`.
    static bool IsSelected(BoostType type);
    static void Select(BoostType type, bool selected);

    /// Clears each choice, unless the player has yet to reach that booster's tutorial.
    static void ResetMenuPlayBoosters();
    static void DisableBoostsMap();
    /// Pays coins back for what was chosen, outside the tutorials, and clears both.
    static void ResetBoostsExitFromGame();
    /// Pay back the present price of one booster.
    static void ResetAim();
    static void ResetChange();
};

}  // namespace glimmer::shooting
