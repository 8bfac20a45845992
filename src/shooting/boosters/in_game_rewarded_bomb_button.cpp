/*
 * Offers dynamite for a watched video and makes the player wait between offers. `SlowUpdate` fills
 * the ring while the timer runs and calls `StopTimer` at zero, which enables the button; a press
 * shows the video, and its success loads the ball through `BoosterManager` and starts the timer
 * again. Being hidden is tracked apart from the timer, so the cooldown runs on while another
 * booster is loaded. The button starts disabled and stays so until a first cooldown has been
 * started and has run out.
 */
#include "shooting/boosters/in_game_rewarded_bomb_button.h"

#include "ads/ads_manager.h"
#include "content/segmentation/segmentation_controller.h"
#include "foundation/time/network_time_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/runtime/log.h"
#include "platform/widgets/canvas.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "shooting/boosters/booster_look.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/launcher/catapult_manager.h"

namespace glimmer::shooting {
namespace {

constexpr const char* Placement = "RewardedVideoInGame";

}  // namespace

Widget InGameRewardedBombButton::Layout() {
    const Widget sign = Stack({BarButtonPicture(BoosterIcon(BoostType::RewardedDynamite)),
                               Icon("icons/video", 66).At(Anchor::TopRight, {-4, -26})});
    return Icon("kit/round_grey", BarButtonSize)
        .With({Icon("kit/round_orange")
                   .Stretch()
                   .Set<Image>([](Image& image) { image.fill = {FillMethod::Clockwise, 0}; })
                   .Bind(&buttonBackground),
               // Only this part turns grey while the button can't be used, so that the cooldown shows in colour.
               ui::Tappable(sign).Named("Watch").Stretch().Bind(&button)})
        .Opacity(1)
        .Bind(&face);
}

void InGameRewardedBombButton::OnStart() {
    const auto& rules = content::SegmentationController::CurrentSegmentData().GamePlayData;
    Log::Info("Is in-game rewarded dynamite active on remote?: {}", rules.IsInGameRewardedBombActive);
    if (!rules.IsInGameRewardedBombActive) return Object().SetActive(false);
    watchCooldown = static_cast<float>(rules.InGameRewardedBombCooldown);
    Log::Info("In-game rewarded dynamite cooldown on remote: {}", watchCooldown);
    button->SetInteractable(false);
    button->Clicked.Subscribe(this, &InGameRewardedBombButton::OnRewardedButtonClicked);
}

void InGameRewardedBombButton::StartTimerFirstTime() {
    StartTimer();
    // Reported at once, so the opening sequence goes on without waiting for the cooldown.
    OnSequenceElementCompleted();
}

void InGameRewardedBombButton::StartTimer() {
    isTimerActive = true;
    // Keeps `BoosterShow` from enabling the button while the new cooldown runs.
    isTimerExpired = false;
    cooldownEndTime = NetworkTimeManager::Instance()->UtcNow().AddSeconds(watchCooldown);
    buttonBackground->fill.amount = 0;
}

TimeSpan InGameRewardedBombButton::RemainingCooldown() const {
    // The floor of zero lets `SlowUpdate` test for exactly 0, however late it runs.
    return std::max(cooldownEndTime - NetworkTimeManager::Instance()->UtcNow(), TimeSpan());
}

void InGameRewardedBombButton::SlowUpdate() {
    if (!isTimerActive) return;
    const auto remaining = static_cast<float>(RemainingCooldown().TotalSeconds());
    // With a cooldown of 60 seconds and 15 left, the ring is 0.75 full. A cooldown of 0 would
    // divide by zero, so it counts as full; the floor covers a clock that has moved back.
    buttonBackground->fill.amount = watchCooldown > 0 ? std::max(1 - remaining / watchCooldown, 0.0f) : 1;
    if (remaining == 0) StopTimer();
}

void InGameRewardedBombButton::StopTimer() {
    // Leaves `isTimerActive` set, so `SlowUpdate` keeps calling this at zero and the button is
    // enabled on the first call after `BoosterShow`.
    if (isBoosterHidden) return;
    isTimerActive = false;
    isTimerExpired = true;
    button->SetInteractable(true);
}

void InGameRewardedBombButton::BoosterHide() {
    isBoosterHidden = true;
    button->SetInteractable(false);
    face->Require<WidgetGroup>().alpha = DimmedOpacity;
}

void InGameRewardedBombButton::BoosterShow() {
    isBoosterHidden = false;
    face->Require<WidgetGroup>().alpha = 1;
    // Covers a cooldown that ended before the button was hidden: its timer is no longer active, so
    // `SlowUpdate` wouldn't enable the button again.
    if (isTimerExpired) StopTimer();
}

void InGameRewardedBombButton::OnRewardedButtonClicked() {
    if (!gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Playing)) return;
    // Dynamite would push a gift out of the launcher, or enter it in the middle of a turn.
    const gameplay::BallBase* ball = CatapultManager::Instance->MainCatapultBall();
    if (!ball || BoosterManager::Instance->isPlayOnBoosterActive) return;

    Log::Info("In-game dynamite rewarded video showing");
    store::AdsManager::Instance->ShowRewardedVideo(
        this, [this] { OnRewardedWatchSuccess(); },
        [] { Log::Error("In-game dynamite rewarded video show failed (or cancelled)!"); }, Placement);
}

// Runs on success alone, so a failed or cancelled video starts no cooldown and the button stays
// ready for another try. The dynamite never passes through the wallet, and `OnBallLeftLauncher`
// charges nothing for it.
void InGameRewardedBombButton::OnRewardedWatchSuccess() {
    Log::Info("In-game dynamite rewarded video shown successfully. Adding dynamite to catapult...");
    services::EventAnalyticsManager::EarnVirtualCurrencyEvent(Placement, "Dynamite1", 1);
    services::EventAnalyticsManager::AnalyticsMonetization("rewarded", Placement);
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_InGameDynamite");
    BoosterManager::Instance->LoadIntoLauncher(BoostType::RewardedDynamite);
    StartTimer();
}

}  // namespace glimmer::shooting
