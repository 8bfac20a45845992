/*
 * Asks for the interstitial of a won level and leaves the outcome in isAdsShowed, which the win's
 * last step reads and clears.
 */
#include "popups/win/win_interstitial.h"

#include "ads/ads_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/special_levels.h"
#include "gameplay/ending/tick_game_level_cleared_screen.h"
#include "popups/tutorials/game_tutorial.h"

namespace glimmer::popups {

void TryShowWinInterstitial(const gameplay::LevelResult& result) {
    using gameplay::TickGameLevelClearedScreen;
    const Ref<store::AdsManager> ads = store::AdsManager::Instance;
    if (!ads || gameplay::SpecialLevels::IsRateUsLevel(StaticPlayerPref::OpenLevel()) || result.onRewardMap) return;
    if (GameTutorial::IsBottomBososterTutorialLevel()) return;
    // The first callback clears the flag and the second sets it. It is static, so it reaches
    // ContinueAfterWin without either side knowing the other.
    ads->TryShowInterstitial(
        "GameWin", "win", true, store::InterstitialType::GameWin,
        [] { TickGameLevelClearedScreen::isAdsShowed = false; },
        [] { TickGameLevelClearedScreen::isAdsShowed = true; });
}

}  // namespace glimmer::popups
