/*
 * Builds the bar that offers to continue a lost level, and runs its rewarded continue. Make lays
 * out two versions of the offer, with and without the ad button, and enabling the bar shows one of
 * them with either its free or its paid button. Stage, price and the free continue come from
 * play_on, while the day and count behind the ad allowance live in Preferences. ShowRewarded waits
 * for the ad's dismissal, and RewardedActions then closes the continue screen on top and adds the
 * moves.
 */
#include "popups/continue/legacy/play_on_component.h"

#include "ads/ads_manager.h"
#include "claim/flights/in_out_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gem_manager.h"
#include "foundation/time/network_time_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "popups/continue/legacy/bar_play_on_popup.h"
#include "popups/continue/play_on.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "shooting/camera/camera_zoom_manager.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using services::EventAnalyticsManager;
using store::AdsManager;
using Game = PopupReferenceHolderGame;

// Does nothing without a camera manager. OnEnable passes false and CloseBar true, so each opening
// is matched by the opposite zoom over the same seconds.
void Zoom(bool zoomIn) {
    if (auto* zoom = shooting::CameraZoomManager::Instance.Get()) zoom->StartZoomCamera(PlayOn::ZoomSeconds, zoomIn);
}

/// Stamps the day on the continue screen on top, and closes it.
void CloseContinueOnTop() {
    // Stamped before the popup checks, so the day is recorded even when no popup is open.
    play_on::AssignDay();
    const Popup* top = PopupManager::Instance ? PopupManager::Instance->ActivePopup() : nullptr;
    if (!top) return;
    // The bar closes through its own routine, the two continue popups through ClosePopup. Another
    // popup on top is left open.
    if (top == Game::PlayOnBar()) {
        if (auto* bar = top->Content<BarPlayOnPopup>()) bar->CloseBar(false);
    } else if (top == Game::PlayOnPopup() || top == Game::RewardPlayOnPopup()) {
        if (auto* screen = top->Content<PlayPopupBase>()) screen->ClosePopup();
    }
}

}  // namespace

Widget PlayOn::Make() {
    return Stack({}).Named("PlayOn").Hidden().Dock(Anchor::Bottom, {0, 210}).Prepare([](SceneObject& object) {
        auto& bar = object.Add<PlayOn>();
        // Puts a free and a paid button side by side and binds both, so that OnEnable can show one
        // of them. The suffix keeps the object names of the two versions apart: "Rewarded" gives
        // "FreeRewarded" and "PayRewarded".
        const auto pair = [](Ref<SceneObject>* free, Ref<SceneObject>* pay, Ref<Label>* price, const char* suffix) {
            return Row({MainButton(Phrase("FREE")).Named(std::string("Free") + suffix).Bind(free),
                        PriceButton(Phrase("PLAY ON"), price).Named(std::string("Pay") + suffix).Bind(pay)},
                       20);
        };
        // clang-format off
        Column({
            CounterPill("icons/coin", &bar.coins).Named("Coins").Bind(&bar.coinBar).Hidden(),
            Card({
                Heading(Phrase("OUT OF MOVES!")),
                Column({pair(&bar.FreeButton, &bar.PayButton, &bar.playOnCostNoRewarded, "")})
                    .Named("Plain").Bind(&bar.noRewardedPlayOn),
                Column({
                    pair(&bar.FreeButtonRewarded, &bar.PayButtonRewarded, &bar.playOnCostRewarded, "Rewarded"),
                    AdButton(fmt::format("+{}", RewardedMoves)).Named("Rewarded")
                        .OnClick(&bar, &PlayOn::ShowRewarded),
                }).Named("WithRewarded").Bind(&bar.rewardedPlayOn),
            }),
        }, 24).AddTo(object);
        // clang-format on
        bar.AllButtons = {bar.FreeButton, bar.PayButton, bar.FreeButtonRewarded, bar.PayButtonRewarded};
    });
}

void PlayOn::OnEnable() {
    coinBar->SetActive(true);
    coins->SetNumber(economy::GemManager::Gems());
    // Outside stages 1 to 3 the labels keep their text, because Cost would answer with the third
    // price for such a stage.
    if (const int stage = play_on::Stage(); stage >= 1 && stage <= play_on::Stages) {
        playOnCostNoRewarded->SetNumber(play_on::Cost(stage));
        playOnCostRewarded->SetNumber(play_on::Cost(stage));
    }
    noRewardedPlayOn->SetActive(false);
    rewardedPlayOn->SetActive(false);
    // The ad version needs both a loaded video and some of today's allowance left.
    const bool rewarded = AdsManager::IsRewardedVideoReady() && RewardedVideoCheck();
    (rewarded ? rewardedPlayOn : noRewardedPlayOn)->SetActive(true);
    // Only the pair in the version being shown is switched. The other pair sits under a hidden
    // parent.
    const Ref<SceneObject>& free = rewarded ? FreeButtonRewarded : FreeButton;
    const Ref<SceneObject>& pay = rewarded ? PayButtonRewarded : PayButton;
    pay->SetActive(!play_on::IsFree());
    free->SetActive(play_on::IsFree());
    for (const Ref<SceneObject>& object : AllButtons) {
        if (!object || !object->IsActiveSelf()) continue;
        if (auto* button = object->Get<Button>()) button->SetInteractable(false);
    }
    Zoom(false);
}

bool PlayOn::RewardedVideoCheck() {
    // With no day stored there is nothing to compare. Returning here also keeps the conversion
    // below from writing a stamp of its own.
    if (!Preferences::HasKey("RewardedVideoDay")) return true;
    play_on::ConvertDateTimeToUNIX();
    // Text that doesn't parse as a number counts as another day, so it leads to the reset below.
    const std::optional<std::int64_t> stored = TryParse<std::int64_t>(Preferences::GetString("RewardedVideoDay"));
    const DateTime today = NetworkTimeManager::Instance()->UtcNow().Date();
    // Both sides are cut to their UTC date, so a stamp from midnight matches a check at 15:30 on
    // the same day.
    if (stored && DateTime::FromUnixSeconds(*stored).Date() == today) {
        return Preferences::GetInt("PlayOnRewardedWatchedCount") !=
               economy::GameEconomyInitializer::Current().PlayOnRewardedCount;
    }
    // A new day starts the count again, so this check also writes. The stored day stays old until
    // AssignDay replaces it.
    Preferences::SetInt("PlayOnRewardedWatchedCount", 0);
    return true;
}

void PlayOn::ShowRewarded() {
    // Checked again at the tap, since the video or the allowance may have gone since OnEnable
    // chose the version.
    if (!AdsManager::IsRewardedVideoReady() || !RewardedVideoCheck()) return;
    rewardedPlayOn->SetActive(false);
    noRewardedPlayOn->SetActive(true);
    // The handler is in place before the ad opens, so the dismissal can't come too early for it.
    AdsManager::Instance->videoDismissEvent.Subscribe(this, [this] { RewardedActions(); });
    AdsManager::Instance->ShowRewardedVideo("play_on");
}

void PlayOn::RewardedActions() {
    CloseContinueOnTop();
    gameplay::GameplayDataManager::Instance->AddMoves(RewardedMoves);
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "PlayOn3Balls");
    EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedVideoPlayonBar", "ExtraThreeBalls", 1);
    // Only the "+3" flight depends on this manager. The moves were added above, with or without
    // it.
    if (claim::InOutManager::instance)
        claim::InOutManager::instance->StartRoutine(claim::InOutManager::instance->boosterBuy("+3"));
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_PlayOn3Ball");
}

void PlayOn::CloseBar() {
    coinBar->SetActive(false);
    Zoom(true);
    // The object is kept and only switched off, so the bound references stay usable and the next
    // activation runs OnEnable again.
    Object().SetActive(false);
}

}  // namespace glimmer::popups
