/*
 * Offers more moves to a player who has run out: by a free or paid continue, a rewarded video or
 * the battle pass. OnEnable sets the price, shows one of two columns and starts a camera zoom,
 * whose end unlocks the buttons. The video's limits live in preferences, which RewardedVideoCheck
 * reads and refills and UpdatePlayOnCounter lowers. A continue adds its moves and then closes the
 * bar through a routine on the level's manager, while a refusal leads to the continue popup.
 */
#include "popups/continue/legacy/bar_play_on_popup.h"

#include "ads/ads_manager.h"
#include "content/segmentation/segmentation_controller.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_screens.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "popups/continue/play_on.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "shooting/camera/camera_zoom_manager.h"
#include "shooting/launcher/catapult_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using gameplay::GameStatus;
using services::EventAnalyticsManager;
using store::AdsManager;
using Game = PopupReferenceHolderGame;

constexpr double RewardedResumeSeconds = 0.8;
/// Keeps the bar above the level's booster bar.
constexpr float BottomBarClearance = 210;

// Local time, so that the day turns at the player's own midnight.
std::string Weekday() {
    return DefaultDateTimeNowProvider::Instance().UtcNow().ToLocalTime().ToString("dddd");
}

const Popup* ContinuePopup() {
    return gameplay::IsOnRewardMap() ? Game::RewardPlayOnPopup() : Game::PlayOnPopup();
}

Routine CloseBarCor(bool isRewardedShowed) {
    // The closing starts here and is awaited at the end, so the pause before play resumes runs
    // alongside it rather than after it.
    const RoutineHandle closing = PopupManager::Instance->ClosePopup(Game::PlayOnBar());
    if (isRewardedShowed) {
        co_await WaitFor::Seconds(RewardedResumeSeconds);
        // The manager is looked up afresh, since the level may have changed during the wait.
        if (gameplay::InGameManager::Instance)
            gameplay::InGameManager::Instance->SetCurrentGameState(GameStatus::Playing);
    }
    co_await closing;
}

Routine CloseBarThenOffer() {
    const Popup* bar = Game::PlayOnBar();
    BarPlayOnPopup* content = bar ? bar->Content<BarPlayOnPopup>() : nullptr;
    // Does nothing unless the bar is the popup on top, so a tap that comes while another popup is
    // active opens no offer.
    if (!content || PopupManager::Instance->ActivePopup() != bar) co_return;
    // Waits until the bar has closed before the next popup opens. With false, the game's state is
    // left as it is.
    co_await content->CloseBar(false);
    PopupManager::Instance->OpenPopup(ContinuePopup());
}

}  // namespace

Widget BarPlayOnPopup::Layout() {
    // Both columns have a free and a paid button with the same handler. OnEnable shows one of the
    // two, and PlayGame asks again whether the continue is free. The suffix keeps the object names
    // apart, as in Free and FreeRewarded.
    const auto pair = [this](Ref<SceneObject>* free, Ref<SceneObject>* pay, Ref<Label>* price, const char* suffix) {
        return Row({MainButton(Phrase("FREE"))
                        .Named(std::string("Free") + suffix)
                        .Bind(free)
                        .OnClick(this, &BarPlayOnPopup::PlayGame),
                    PriceButton(Phrase("PLAY ON"), price)
                        .Named(std::string("Pay") + suffix)
                        .Bind(pay)
                        .OnClick(this, &BarPlayOnPopup::PlayGame)},
                   20);
    };
    // clang-format off
    return Card({
        Heading(Phrase("OUT OF MOVES!")).Bind(&playOnText),
        Column({pair(&FreeButton, &PayButton, &playOnCostNoRewarded, "")}).Named("Plain").Bind(&noRewardedPlayOn),
        Column({
            pair(&FreeButtonRewarded, &PayButtonRewarded, &playOnCostRewarded, "Rewarded"),
            AdButton(fmt::format("+{}", RewardedMoves)).Named("Rewarded").Bind(&rewardedButton)
                .OnClick(this, &BarPlayOnPopup::ShowRewarded),
            Note(&PlayOnCount).Named("RemainingToday"),
        }).Named("WithRewarded").Bind(&rewardedPlayOn),
        // Buying the pass from here gives five moves; closing the purchase brings the bar back.
        features::BattlePassBar::Offer(features::BattlePassPurchaseState::PlayOnBar).Hidden()
            .Bind(&BattlePassActivatePopover),
        TextButton(Phrase("NO, THANKS"), Hue::Red).Named("NoThanks").Bind(&closeButtons),
    }).Dock(Anchor::Bottom, {0, BottomBarClearance});
    // clang-format on
}

void BarPlayOnPopup::OnEnable() {
    PopupEnums::OnEnable();
    // Filled at the first enable, when the layout has already bound these fields.
    if (AllButtons.empty()) AllButtons = {FreeButton, PayButton, FreeButtonRewarded, PayButtonRewarded, rewardedButton};
    // The exchange returns the old value, so the closers are subscribed at the first enable only.
    // Subscribing at each one would run the handler several times for a tap.
    if (!std::exchange(closersWired, true)) {
        for (const Ref<Button>& button : closeButtons) {
            if (button) button->Clicked.Subscribe(this, [this] { ContinueToPlayOnPopup(); });
        }
    }
    SetPlayOnPrice();
    // Both columns are hidden first, so none is left over from an earlier opening.
    noRewardedPlayOn->SetActive(false);
    rewardedPlayOn->SetActive(false);
    BattlePassPopoverControl();
    // The check can write the day's count to preferences, which is read back below. It is skipped
    // while no video is ready.
    const bool rewarded = AdsManager::IsRewardedVideoReady() && RewardedVideoCheck();
    Ref<SceneObject> free = FreeButton, pay = PayButton;
    if (rewarded) {
        rewardedPlayOn->SetActive(true);
        const int left = Preferences::GetInt("PlayOnRemainingCount");
        PlayOnCount->Object().SetActive(left > 0);
        if (left > 0) PlayOnCount->SetText(Tr("Continues with a video today: {0}", left));
        free = FreeButtonRewarded;
        pay = PayButtonRewarded;
    } else {
        noRewardedPlayOn->SetActive(true);
    }
    const bool paid = Preferences::GetInt("PlayOnFirst") != 0;
    // Exactly one of the pair is shown: a stored 0 gives the free button, any other number the
    // paid one.
    pay->SetActive(paid);
    free->SetActive(!paid);
    // Has to follow the SetActive calls, because buttons that are inactive themselves are passed
    // over.
    ButtonLockAndUnlock(_keepButtonEnabled);
    if (auto* zoom = shooting::CameraZoomManager::Instance.Get()) {
        // Subscribed before the zoom starts, so that its end can't be missed. Until then the
        // buttons keep the state that was just applied.
        zoom->OnZoomFinished.Subscribe(this, [this] { ButtonLockAndUnlock(true); });
        zoom->StartZoomCamera(ZoomSeconds, false);
    }
}

void BarPlayOnPopup::SetPlayOnPrice() {
    const int stage = play_on::Stage();
    // A stage outside the range leaves the heading, the labels and the cost as they were.
    if (stage < 1 || stage > play_on::Stages) return Log::Error("Given play on fail count not defined");
    playOnText->SetText(stage == 1 ? Tr("OUT OF MOVES!") : stage == 2 ? Tr("STILL STUCK?") : Tr("LAST CHANCE!"));
    // Kept in a field, so that PlayGame charges the same price that the labels show.
    playOnCost = play_on::Cost(stage);
    playOnCostNoRewarded->SetNumber(playOnCost);
    playOnCostRewarded->SetNumber(playOnCost);
}

void BarPlayOnPopup::BattlePassPopoverControl() {
    const auto& pass = features::BattlePassManager::Instance;
    // Without a battle pass manager the offer stays hidden.
    BattlePassActivatePopover->SetActive(pass && pass->BarCondition());
}

void BarPlayOnPopup::ButtonLockAndUnlock(bool status) {
    for (const Ref<SceneObject>& object : AllButtons) {
        if (!object || !object->IsActiveSelf()) continue;
        if (auto* button = object->Get<Button>()) button->SetInteractable(status);
    }
    // Remembered for the next OnEnable, which applies it before the zoom starts.
    _keepButtonEnabled = status;
}

bool BarPlayOnPopup::IsTheSameDay() {
    const std::string stored = Preferences::GetString("LastPlayedDay");
    // With no day stored yet, it counts as a new day, so the first check fills the count.
    return !stored.empty() && stored == Weekday();
}

// Not a mere question: on a new day it also refills the stored count, with 1 for a player without
// a segment and with the segment's own number otherwise. The day itself is stored by
// UpdatePlayOnCounter, so until a video has been used, each check refills the count again.
bool BarPlayOnPopup::RewardedVideoCheck() {
    int remaining = 0;
    if (IsTheSameDay()) {
        Log::Info("Play on: play on for same day");
        remaining = Preferences::GetInt("PlayOnRemainingCount");
        Log::Info("Play on: play on for same day and remaining count is: {}", remaining);
    } else {
        Log::Info("Play on: play on new day");
        const int segment = content::SegmentationController::CurrentSegmentID();
        if (segment <= 0) {
            Log::Info("Play on: play on new day and player has no segment ID: ");
            remaining = 1;
        } else {
            Log::Info("Play on: play on new day and player has segment ID: {}", segment);
            remaining = content::SegmentationController::CurrentSegmentData().GamePlayData.PlayOnRewardedCount;
            Log::Info("Play on: play on new day and player has segment ID and his remaining vedio count is: {}",
                      remaining);
        }
        Preferences::SetInt("PlayOnRemainingCount", remaining);
    }
    // Besides the daily count, a level can't have two videos in a row: with 2 left and level 14
    // used last, level 14 gets none, but level 15 does.
    return remaining > 0 && Preferences::GetInt("LastLevelIdUsedPlayOn") != StaticPlayerPref::OpenLevel();
}

void BarPlayOnPopup::UpdatePlayOnCounter() {
    // Never goes below zero: 2 becomes 1, and 0 stays 0.
    const int remaining = std::max(0, Preferences::GetInt("PlayOnRemainingCount") - 1);
    Preferences::SetInt("PlayOnRemainingCount", remaining);
    Log::Info("Play on: Update Play on count, and the remaining count is: {}", remaining);
    Preferences::SetInt("LastLevelIdUsedPlayOn", StaticPlayerPref::OpenLevel());
    // From now on RewardedVideoCheck takes this for the same day and reads the lowered count
    // instead of refilling it.
    Preferences::SetString("LastPlayedDay", Weekday());
}

void BarPlayOnPopup::ShowRewarded() {
    // Asked again at the tap, because the answer may have changed since OnEnable chose the column.
    const bool check = RewardedVideoCheck(), ready = AdsManager::IsRewardedVideoReady();
    Log::Info("Play On Rewarded Video Check :{}", check ? "True" : "False");
    Log::Info("Play On Rewarded Video IsRewardedVideoReady :{}", ready ? "True" : "False");
    Log::Info("Play On RewardedPlayOn active: {}", rewardedPlayOn->IsActiveSelf() ? "True" : "False");
    if (check && ready) {
        rewardedPlayOn->SetActive(true);
        Log::Info("Play On Rewarded Video Showing");
        // Subscribed before the video is shown, so that its dismissal is heard; the moves are
        // added then.
        AdsManager::Instance->videoDismissEvent.Subscribe(this, [this] { RewardedActions(); });
        AdsManager::Instance->ShowRewardedVideo("RewardedVideoPlayonBar");
        return;
    }
    Log::Info("Play On rewardedPlayOn : false");
    rewardedPlayOn->SetActive(false);
    noRewardedPlayOn->SetActive(true);
}

void BarPlayOnPopup::RewardedActions() {
    play_on::AssignDay();
    Preferences::SetInt("PlayOnRewardedWatchedCount", Preferences::GetInt("PlayOnRewardedWatchedCount") + 1);
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "PlayOn3Balls");
    EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedVideoPlayonBar", "ExtraThreeBalls", 1);
    if (content::SegmentationController::CurrentSegmentID() > 0) {
        // A failure here is logged and goes no further, so the count is still lowered and the
        // moves still arrive.
        try {
            services::AppsFlyerObjectScript::SendEvent("RewardedShow_DailyPlayon1");
        } catch (const std::exception& error) {
            Log::Error("Play on: {}", std::string_view(error.what()));
        }
    }
    UpdatePlayOnCounter();
    gameplay::GameplayDataManager::Instance->AddMoves(RewardedMoves);
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_PlayOn3Ball");
    // With true, the closing routine sets the game playing again after its short wait; PlayGame
    // passes false and does that itself.
    CloseBar(true);
}

void BarPlayOnPopup::PlayGame() {
    // This changes the remembered state, not the buttons on show: if the bar is enabled again, it
    // starts locked until its zoom ends.
    _keepButtonEnabled = false;
    if (play_on::IsFree()) {
        play_on::ShowExtraMoves();
        gameplay::GameplayDataManager::Instance->AddMoves(play_on::ExtraMoves);
        gameplay::GameUIManager::Instance->ClosePopupBasedOnActivePopup();
        Preferences::SetInt("FiveBallTutorial", 1);
        play_on::UseUpFreeContinue();
        Log::Info("QA | PlayOn used (PlayOnFirst).");
    } else {
        // Tested before the booster and the payment, so a player who is short of coins loses
        // nothing and gets nothing. The remembered state is put back as well.
        if (!play_on::CanAfford(playOnCost)) {
            _keepButtonEnabled = true;
            Log::Info("QA | PlayOn attempt failed, not enough coins.");
            return BuyGems();
        }
        play_on::GivePlayOnBooster();
        play_on::Pay("PlayonBar", playOnCost);
        gameplay::GameplayDataManager::Instance->AddMoves(play_on::ExtraMoves);
        Log::Info("QA | PlayOn used.");
    }
    CloseBar(false);
    // CloseBar only starts the closing, so play may resume while the bar is still on its way out.
    gameplay::InGameManager::Instance->SetCurrentGameState(GameStatus::Playing);
}

RoutineHandle BarPlayOnPopup::CloseBar(bool isRewardedShowed) {
    // On the level's manager, which outlives the bar.
    return gameplay::InGameManager::Instance->StartRoutine(CloseBarCor(isRewardedShowed));
}

void BarPlayOnPopup::ContinueToPlayOnPopup() {
    // Drops the listeners first, so a second tap can't start another change of popup.
    for (const Ref<Button>& button : closeButtons) {
        if (button) button->Clicked.Clear();
    }
    // With moves in hand there is nothing left to offer.
    if (gameplay::GameplayDataManager::Instance->RemainingMoves() > 0) return;
    PopupManager::Instance->CloseThenOpenPopup(PopupManager::Instance->ActivePopup(), ContinuePopup());
}

void BarPlayOnPopup::OnDestroy() {
    PopupEnums::OnDestroy();
    // While the scene ends, the camera and the launcher are left alone.
    if (IsSceneEnding()) return;
    if (auto* zoom = shooting::CameraZoomManager::Instance.Get()) {
        // Unsubscribed before zooming back, as the end of that zoom would otherwise call a bar
        // that is gone.
        zoom->OnZoomFinished.Unsubscribe(this);
        zoom->StartZoomCamera(ZoomSeconds, true);
    }
    // The level plays again by the popup base, once no popup is left: the continue popup may be taking the bar's place.
    if (auto* launcher = shooting::CatapultManager::Instance.Get()) launcher->PopulateCatapultSlots();
}

void RegisterContinueBar() {
    // Calling this again is harmless: a popup or a button listener that is already registered is
    // not added twice.
    if (FindPopup(PopupRole::PlayOnBar, In::Game)) return;
    PopupCatalogue::Add<BarPlayOnPopup>(
        PopupRole::PlayOnBar, In::Game,
        {.canCloseWithDeviceBack = false, .motion = PopupMotion::Slide(), .dimming = 0.3f});
    if (ButtonListenerManager::IsRegistered(Buttons::Button_DEPRECATED_Close_PlayOnBar)) return;
    // The listener holds no bar; the routine looks up the current one at each tap.
    ButtonListenerManager::Register(Buttons::Button_DEPRECATED_Close_PlayOnBar,
                                    [] { PopupManager::Instance->StartRoutine(CloseBarThenOffer()); });
}

}  // namespace glimmer::popups
