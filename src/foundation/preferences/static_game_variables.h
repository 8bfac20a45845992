/*
 * Reads game tunables from managed preferences, each with a default in code. The defaults are
 * passed along but not stored, so changing one here reaches every installation that has no value
 * of its own. Nothing is cached, so a newly written preference counts from the next call.
 */
#pragma once

#include "foundation/preferences/player_prefs_manager.h"

namespace glimmer::inline foundation {

/// Tunables with their defaults. Remote configuration changes one by writing its managed preference.
class StaticGameVariables {
public:
    static int ConsecutiveLevelPlay() { return Read(PlayerPrefsEnums::ConsecutiveLevelPlay, 3); }
    static int ReturnToMap() { return Read(PlayerPrefsEnums::returnToMapLevel, 3); }
    static int LifeRefillMinutes() { return Read(PlayerPrefsEnums::LifeRefillMinutes, 15); }
    static int CrownOpeningLevel() { return Read(PlayerPrefsEnums::CrownOpeningLevel, 18); }
    static int PiggyOpeningLevel() { return Read(PlayerPrefsEnums::PiggyOpeningLevel, 20); }
    static int EndlessOpeningLevel() { return Read(PlayerPrefsEnums::EndlessOpeningLevel, 27); }
    static int BattlePassOpeningLevel() { return Read(PlayerPrefsEnums::BattlePassOpeningLevel, 36); }
    static int DailyEventOpeningLevel() { return Read(PlayerPrefsEnums::DailyEventOpeningLevel, 24); }
    static int DailyRewardOpeningLevel() { return Read(PlayerPrefsEnums::DailyRewardOpeningLevel, 5); }
    // A constant without a preference behind it, so writing preferences can't change it.
    static constexpr int TeamOpeningLevel() { return 20; }

private:
    // The int fallback also picks the type: `GetPrefValue` is deduced as its int version.
    static int Read(PlayerPrefsEnums member, int fallback) {
        return PlayerPrefsManager::GetPrefValue(member, fallback);
    }
};

}  // namespace glimmer::inline foundation
