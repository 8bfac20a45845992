/*
 * Runs the last offer to continue: it shows what is at stake, sells or gives extra moves, and
 * settles the loss if the player declines. OnEnable sets the price, the buttons and the stakes.
 * PlayGame adds moves and closes the popup, while a watched ad adds coins and leaves it open. The
 * outcome is decided in OnDestroy, which takes zero remaining moves as a lost level. Moves
 * therefore have to be added before the popup closes. The `holdsCounters` flag links the coin
 * animation to OnDisable, so that counters frozen for the flight are released even if it is cut
 * short.
 */
#include "popups/continue/play_on_popup.h"

#include "ads/ads_manager.h"
#include "claim/flights/claim_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_screens.h"
#include "features/crown/crown_manager.h"
#include "features/daily_event/daily_event_in_level.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "popups/continue/play_on.h"
#include "popups/continue/play_on_banner_controller.h"
#include "popups/win/win_payout.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/analytics/level_design_event.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "shooting/boosters/boost_variables.h"
#include "store/remove_ads/remove_ads_controller.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using economy::GiftManager;
using features::CrownManager;
using gameplay::GameplayDataManager;
using services::EventAnalyticsManager;
using store::AdsManager;

constexpr float CoinFlightDelay = 0.5f;

int AdCoins() {
    return economy::GameEconomyInitializer::Current().rewardedVideoPlayOn.amount;
}

// The event manager and its controller may both be missing, which counts as no progress. A
// finished event has nothing left to lose.
bool HasEventProgress() {
    const auto event = features::NewDailyEventManager::Instance;
    const auto* rules = event ? event->DailyEventController.get() : nullptr;
    return rules && rules->TempProgress > 0 && !rules->IsCurrentEventCompleted();
}

// A full bank can't lose stars, so its current progress has to be below the reward, and this level
// must have earned new ones.
bool HasPiggyStars() {
    const auto bank = features::PiggyBankManager::Instance;
    return bank && bank->IsPiggyActive() && bank->CurrentProgress() < bank->currentBank.HardReward() &&
           WinPayout::NewStars() > 0;
}

// The comparison is strict: with LastOpenedLevel at 12, open level 13 has keys at stake and open
// level 12 has none.
bool HasBattlePassKeys() {
    return features::BattlePassManager::IsOpen() && !gameplay::IsOnRewardMap() &&
           StaticPlayerPref::OpenLevel() > StaticPlayerPref::LastOpenedLevel();
}

void ShowGameOver() {
    const std::string firstTryKey = fmt::format("Level_{}_FirstTry", StaticPlayerPref::OpenLevel());
    // Written once for a level, for example as Level_12_FirstTry. A value that is already there is
    // kept, whatever it is.
    if (!Preferences::HasKey(firstTryKey)) Preferences::SetInt(firstTryKey, 1);
    AudioManager::PlaySound(GameAudioNames::GameLoseSong, {.stopOthers = true});
    PopupManager::Instance->OpenPopup(PopupReferenceHolderGame::GameOverSelectBooster());
    EventAnalyticsManager::AnalyticsLevelDesign(services::LevelDesignAnalyticEventParameters::FromGameFail());
    CrownManager::ResetCrownNumber();
    PlayOnBannerController::Instance->OnPlayOnFail();
}

void RemoveAdsActions() {
    // The controller may be absent, and then there is nothing to do.
    if (const auto offer = store::RemoveAdsController::Instance) offer->RemoveAdsActions();
}

void GameOverInterstitial() {
    if (gameplay::IsOnRewardMap()) return;
    AdsManager::Instance->TryShowInterstitial("GameOver", "failed", true, store::InterstitialType::GameFail, {},
                                              RemoveAdsActions);
}

}  // namespace

Widget PlayOnPopup::Layout() {
    const Widget dialog = Dialog(
        Phrase("CONTINUE?"),
        {
            Paragraph(Phrase("If you give up, you will lose:")),
            Stakes(),
            play_on::StageRewards(&playOnRewards, 190),
            MainButton(Phrase("FREE")).Named("Free").Bind(&FreeButton).OnClick(this, &PlayOnPopup::PlayGame),
            PriceButton(Phrase("PLAY ON"), &playOnCostRewarded).Bind(&PayButton).OnClick(this, &PlayOnPopup::PlayGame),
            AdButton(fmt::format("+{}", AdCoins()))
                .With({Icon("icons/coin", 84)})
                .Bind(&RewardedButton)
                .OnClick(this, &PlayOnPopup::ShowRewarded),
            // Opens the purchase over this popup, which stays: closing it would end the level.
            features::BattlePassPlayOnPopoverController::Offer().Hidden().Bind(&BattlePassActivatePopover),
        },
        {.theme = theme});
    return play_on::WithBanner(dialog, true);
}

// All the icons are built here, and ShowStakes then picks which are visible. The crown starts
// without a sprite because its picture depends on the crown at stake.
Widget PlayOnPopup::Stakes() {
    constexpr float side = 130;
    return Well(
        {Row({Icon("icons/heart_broken", side).Named("Life").Bind(&LifeSprite),
              Icon("icons/star", side).Named("Star").Bind(&StarSprite), Icon({}, side).Named("Crown").Bind(&Crown),
              features::DailyEventPlayOn::Make(side).Named("Event").Bind(&eventSprite),
              Icon("rewards/piggy", side).Named("Piggy").Bind(&piggyBankSprite),
              Icon("icons/key", side).Named("Keys").Bind(&battlePassSprite)},
             10)},
        theme);
}

void PlayOnPopup::OnEnable() {
    PopupEnums::OnEnable();
    SetPlayOnPrice();
    // Both buttons lead to PlayGame, which asks IsFree again. Showing them by opposite conditions
    // keeps exactly one of them on screen.
    FreeButton->SetActive(play_on::IsFree());
    PayButton->SetActive(!play_on::IsFree());
    RewardedButton->SetActive(AdsManager::IsRewardedVideoReady());
    ShowStakes();
    BattlePassPopoverControl();
}

void PlayOnPopup::BattlePassPopoverControl() {
    const auto& pass = features::BattlePassManager::Instance;
    // The offer is built hidden, so it appears only when this turns it on.
    BattlePassActivatePopover->SetActive(pass && pass->BarCondition() && !gameplay::IsOnRewardMap());
}

void PlayOnPopup::SetPlayOnPrice() {
    // Stages count from 1, so a stage of 0 is priced as the first.
    const int stage = std::max(play_on::Stage(), 1);
    if (stage > play_on::Stages) return Log::Error("Given fail count not defined. Value {0}", stage);
    // Kept in a field so that PlayGame charges the same price that the button shows.
    playOnCost = play_on::Cost(stage);
    playOnCostRewarded->SetNumber(playOnCost);
    play_on::ShowStage(playOnRewards, stage);
}

void PlayOnPopup::ShowStakes() {
    // Counted from NoCrown, so 0 or less means no crown, and 2 picks the sprite rewards/crown_2.
    const int crown = CrownManager::CrownAtStake() - CrownManager::NoCrown;
    const bool isUnlimited = economy::LifeManager::UnlimitedLifeActive();
    Crown->Object().SetActive(crown > 0);
    if (crown > 0) Crown->SetSprite(fmt::format("rewards/crown_{}", crown));
    LifeSprite->SetActive(!isUnlimited);
    // The star fills in when neither a life nor a crown is at stake, so the row is never empty:
    // limited lives show the heart, and unlimited lives show the crown or else the star.
    StarSprite->SetActive(isUnlimited && crown <= 0);
    eventSprite->SetActive(HasEventProgress());
    piggyBankSprite->SetActive(HasPiggyStars());
    battlePassSprite->SetActive(HasBattlePassKeys());
}

void PlayOnPopup::PlayGame() {
    isPlayonClicked = true;
    if (play_on::IsFree()) {
        play_on::ShowExtraMoves();
        gameplay::GameUIManager::Instance->ClosePopupBasedOnActivePopup();
        play_on::UseUpFreeContinue();
    } else {
        // Checked before anything is given, so a player who is short of coins goes to the purchase
        // with no booster handed out and nothing charged.
        if (!play_on::CanAfford(playOnCost)) return BuyGems();
        play_on::GivePlayOnBooster();
        play_on::Pay("PlayonPopup", playOnCost);
    }
    // Has to come before Close, because OnDestroy would otherwise find no moves and show game
    // over.
    GameplayDataManager::Instance->AddMoves(play_on::ExtraMoves);
    play_on::Resume();
    Close();
}

void PlayOnPopup::ShowRewarded() {
    // Asked again, since the ad that was ready in OnEnable may be gone by the time of the tap.
    if (!AdsManager::IsRewardedVideoReady()) return;
    // Hidden before the ad starts, so that a second tap can't ask for another. The next OnEnable
    // decides about it afresh.
    RewardedButton->SetActive(false);
    AdsManager::Instance->ShowRewardedVideo(this, [this] { RewardedActions(); }, {}, "play_on");
}

void PlayOnPopup::RewardedActions() {
    StartRoutine(PlayRewardedClaimAnimations());
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_PlayOn");
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "PlayOnStars");
    EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedVideoPlayonPopup2", "Coin", AdCoins());
}

Routine PlayOnPopup::PlayRewardedClaimAnimations() {
    // Set before the counters are frozen, so that OnDisable knows there is something to release if
    // the popup closes during the flight.
    holdsCounters = true;
    GiftManager::Instance->SetAutoUpdateEnabled(false);
    // The coins are added before they fly. Closing the popup early cuts off the animation but not
    // the payment.
    GiftManager::Instance->AddGiftData(economy::GiftType::Coin, AdCoins());
    const std::vector<claim::InOutStruct> flights{{claim::InOutName::StarFly, RewardedButton->Position(), 1}};
    co_await claim::ClaimManager::Instance->PlayAnimation(flights, CoinFlightDelay);
    ReleaseCounters();
}

void PlayOnPopup::ReleaseCounters() {
    // The exchange clears the flag as it reads it. The end of the routine and OnDisable may both
    // call this, but one freeze is released once, and without a freeze nothing happens.
    if (std::exchange(holdsCounters, false)) play_on::UnfreezeCounters();
}

void PlayOnPopup::OnDisable() {
    PopupEnums::OnDisable();
    // The coins' routine ends here.
    ReleaseCounters();
}

void PlayOnPopup::OnDestroy() {
    PopupEnums::OnDestroy();
    // Unloading the scene also destroys the popup, and that doesn't mean the player gave up.
    if (IsSceneEnding()) return;
    if (GameplayDataManager::Instance->RemainingMoves() > 0) return;
    ShowGameOver();
    if (isPlayonClicked) return;
    // Reached only if PlayGame was never called on this popup.
    shooting::BoostVariables::DisableBoostsMap();
    GameOverInterstitial();
}

}  // namespace glimmer::popups
