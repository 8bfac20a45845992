#include "gameplay/ending/tick_game_level_cleared_screen.h"

#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/ending/special_levels.h"
#include "gameplay/hud/banners.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/animation/animator.h"
#include "popups/tutorials/game_tutorial.h"
#include "store/ads/ads_manager.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::gameplay {
namespace {

void TryShowWinInterstitial() {
    const Ref<store::AdsManager> ads = store::AdsManager::Instance;
    if (!ads || SpecialLevels::IsRateUsLevel(StaticPlayerPref::OpenLevel()) || IsOnRewardMap()) return;
    if (popups::GameTutorial::IsBottomBososterTutorialLevel()) return;
    ads->TryShowInterstitial(
        "GameWin", "win", true, store::InterstitialType::GameWin,
        [] { TickGameLevelClearedScreen::isAdsShowed = false; },
        [] { TickGameLevelClearedScreen::isAdsShowed = true; });
}

}  // namespace

TickGameLevelClearedScreen::TickGameLevelClearedScreen() : LevelClearedTemplate(LevelClearedBanner()) {}

Routine TickGameLevelClearedScreen::Tick() {
    TryShowWinInterstitial();
    const Ref<SceneObject> banner = ui::PopupManager::Instance->Object().AddChild(LevelClearedTemplate);
    GameUIManager::Instance->LevelCleared = banner;
    AudioManager::PlaySound(GameAudioNames::LevelWinFireworks);
    co_await WaitFor::Seconds(banner->GetInChildren<Animator>()->CurrentLength());
    banner->Destroy();
    OnLevelClearedDestroy.Raise();
}

}  // namespace glimmer::gameplay
