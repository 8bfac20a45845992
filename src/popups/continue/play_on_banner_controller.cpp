/*
 * Decides which bonus pack a player is offered, keeps the offer's finish time and turns a purchase
 * into a resumed level. A tap on buy records the screen it came from. The purchase event then
 * waits for the gift popup to close, and only after that are the moves added, the level resumed
 * and that screen closed. Views and past purchases are kept in StaticPlayerPref, the finish time
 * and the screen only in this object.
 */
#include "popups/continue/play_on_banner_controller.h"

#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/network_time_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/runtime/log.h"
#include "popups/continue/play_on.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using ui::PopupManager;
using Game = ui::PopupReferenceHolderGame;

constexpr int MaxNumberOfViews = 2, DurationSeconds = 60;

// The finish time and the time left both come from this clock, so they can be subtracted.
std::int64_t Now() {
    return NetworkTimeManager::Instance()->UtcNow().ToUnixSeconds();
}

}  // namespace

store::InAppTypes PlayOnBannerController::GetInAppType() {
    const bool isHesitant = !StaticPlayerPref::IsAnyIAPlayOnBannerBought() &&
                            StaticPlayerPref::PlayOnBannerNumberOfViewsCount() >= MaxNumberOfViews;
    return isHesitant ? store::InAppTypes::PlayOnSmallBonusPack : store::InAppTypes::PlayOnBonusPack;
}

std::string PlayOnBannerController::GetFormattedTimerString(std::int64_t seconds) {
    // Minutes wrap at 60 and hours are added only from 3600 on: 7384 gives "03:04" here and
    // "02:03:04" below, while 75 stays "01:15".
    const std::string rest = fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
    return seconds >= 3600 ? fmt::format("{:02}:{}", seconds / 3600, rest) : rest;
}

void PlayOnBannerController::OnPlayOnFail() {
    const int views = StaticPlayerPref::PlayOnBannerNumberOfViewsCount();
    // The count stops at 2, the value from which GetInAppType offers the small pack, and a buyer's
    // count no longer moves.
    if (StaticPlayerPref::IsAnyIAPlayOnBannerBought() || views >= MaxNumberOfViews) return;
    StaticPlayerPref::SetPlayOnBannerNumberOfViewsCount(views + 1);
}

void PlayOnBannerController::BuyButtonOnClickListener(bool fromPlayOn2) {
    // Kept for later, because the purchase event brings only a product id and ContinueScreen has
    // to know which popup to look for.
    isPlayOn2 = fromPlayOn2;
    store::PurchasingManager::Instance->Buy(GetCurrentPlayOnID());
}

void PlayOnBannerController::SetFinishUnixTime() {
    finishTimeUnix = Now() + DurationSeconds;
}

std::int64_t PlayOnBannerController::RemainingTimeSeconds() const {
    // Before any countdown has started the finish time is 0, which gives a large negative number,
    // so the offer counts as over.
    return finishTimeUnix - Now();
}

void PlayOnBannerController::OnCreate() {
    // Only the instance accepted as the singleton subscribes, so one purchase isn't handled twice.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    store::PurchasingManager::OnPurchaseSuccess.Subscribe(this, &PlayOnBannerController::OnPurchaseSuccess);
}

const ui::Popup* PlayOnBannerController::ContinueScreen() const {
    if (!ui::SceneController::IsCurrentSceneGame()) return nullptr;
    // Looks only for the screen of the last buy tap, and gives null unless that popup has its
    // object in the scene.
    const ui::Popup* screen = isPlayOn2 ? Game::PlayOnPopup() : Game::PlayOnWithLottery();
    return screen && screen->ObjectInScene ? screen : nullptr;
}

void PlayOnBannerController::OnPurchaseSuccess(const std::string& id) {
    // Compared before the flag below is set, since the flag changes the answer: after two views it
    // turns the small pack's id into the full pack's.
    if (id != GetCurrentPlayOnID()) return;
    StaticPlayerPref::SetIsAnyIAPlayOnBannerBought(true);
    // Drops a subscription left by an earlier purchase, so that PlayOnActions runs once for each
    // closing.
    PopupManager::PopupClosed.Unsubscribe(this);
    // A purchase that an earlier run left unfinished has no level to resume.
    if (ContinueScreen()) PopupManager::PopupClosed.Subscribe(this, &PlayOnBannerController::PlayOnActions);
}

void PlayOnBannerController::PlayOnActions(const ui::Popup* closed) {
    const ui::Popup* screen = ContinueScreen();
    // Other popups may close first. While the continue screen is there, the subscription stays
    // until the gift popup closes.
    if (screen && closed != Game::MiniGiftBoosters()) return;
    // Removed before ClosePopup below, so that closing the continue screen doesn't call this
    // method again.
    PopupManager::PopupClosed.Unsubscribe(this);
    if (!screen) return;
    gameplay::GameplayDataManager::Instance->AddMoves(play_on::ExtraMoves);
    Log::Info("QA | PlayOn banner completed.");
    play_on::Resume();
    PopupManager::Instance->ClosePopup(screen);
}

}  // namespace glimmer::popups
