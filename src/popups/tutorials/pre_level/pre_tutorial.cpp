/*
 * Runs the step before play: it chooses a popup, opens it, closes it again and then completes the
 * sequence element on the same object. Without a gift, the timer or a tap closes the popup and the
 * end of that close finishes the step. Once an offer is accepted, the step waits for both the
 * popup to be gone and the gift to be settled, whichever comes last.
 */
#include "popups/tutorials/pre_level/pre_tutorial.h"

#include "ads/ads_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "popups/tutorials/pre_level/pre_tutorial_popup.h"
#include "shooting/gifts/rewarded_boost.h"
#include "shooting/gifts/swapp_ball_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::popups {
namespace {

using shooting::RewardedBoost;
using Popups = ui::PopupReferenceHolderGame;

constexpr int FirstOfferLevel = 3;

const ui::Popup* ChoosePopup() {
    // An offer needs a swappable ball, a level of at least 3 and a loaded video; level 2, say,
    // gets the plain goal bar.
    if (!shooting::SwappBallManager::Instance->IsThereAnySwappableBall() ||
        StaticPlayerPref::OpenLevel() < FirstOfferLevel || !store::AdsManager::IsRewardedVideoReady()) {
        return Popups::PrePlayBar();
    }
    // The three give the same, so the choice is one of looks, and leaves the level's own chance alone.
    const std::array offers{Popups::PrePlayDynamite1(), Popups::PrePlayDynamite2(), Popups::PrePlayDynamite3()};
    return offers[Random::Looks().Range(0, static_cast<int>(offers.size()))];
}

}  // namespace

void PreTutorial::OnCreate() {
    ClaimSlot(Instance, Duplicate::TakesOver);
    gameplay::InGameManager::PreTutorialPopup.Subscribe(this, [this] { return ActivePopup(); });
}

void PreTutorial::OnStart() {
    RewardedBoost* boost = RewardedBoost::Instance.Get();
    boost->OnOfferAccepted.Subscribe(this, &PreTutorial::OnOfferAccepted);
    boost->OnFinished.Subscribe(this, &PreTutorial::OnGiftSettled);
    PreTutorialPopup::OnPreTutorialWatch.Subscribe(this, &PreTutorial::SetTutorialPopup);
    PreTutorialPopup::OnPreTutorialWatch.Subscribe(boost, &RewardedBoost::SetTutorialPopup);
    PreTutorialPopup::OnPreTutorialAnimationEnd.Subscribe(boost, &RewardedBoost::GiftFlyAnimation);
}

void PreTutorial::StartPreTutorialActions() {
    gameplay::InGameManager::Instance->SetCurrentGameState(gameplay::GameStatus::PreTutorial);
    RewardButton = false;
    ModeNumber = 0;
    activePopup = ChoosePopup();
    ui::PopupManager::Instance->OpenPopup(activePopup);
    // The flag is read when the time is up, not when the timer starts, so a watch click within the
    // four seconds still keeps the popup open.
    After(OfferSeconds, [this] {
        if (!canTutorialPopup) ClosePopup();
    });
}

void PreTutorial::SetTutorialPopup(bool state) {
    canTutorialPopup = state;
}

void PreTutorial::OnWatchButtonClick() {
    RewardedBoost::Instance->OnClickRewardedBoost();
    // The video has gone, and the timer no longer closes this offer.
    if (canTutorialPopup && !isAnimating) ClosePopup();
}

void PreTutorial::OnOfferAccepted(bool closesPopup) {
    // Set before closing, because Close looks at isAnimating to decide whether it may finish the
    // step.
    isAnimating = RewardButton = true;
    if (closesPopup) ClosePopup();
}

void PreTutorial::OnGiftSettled() {
    isGiftSettled = true;
    // If the popup is already on its way out, ClosePopup does nothing here, and the running Close
    // finds isGiftSettled set and finishes the step itself.
    if (activePopup) {
        ClosePopup();
    } else {
        OnEventFinished();
    }
}

void PreTutorial::ClosePopup() {
    if (activePopup && !closing.IsRunning()) closing = StartRoutine(Close());
}

Routine PreTutorial::Close() {
    const Ref<ui::PopupManager> stack = ui::PopupManager::Instance;
    // Under another popup the close would be refused, and the offer would come back in mid-level.
    while (activePopup->ObjectInScene && stack->ActivePopup() != activePopup) co_await WaitFor::NextFrame();
    // Looked up again, since the popup may have left the scene during the wait.
    if (activePopup->ObjectInScene) co_await stack->ClosePopup(activePopup);
    activePopup = nullptr;
    if (!isAnimating || isGiftSettled) OnEventFinished();
}

void PreTutorial::OnEventFinished() {
    // Close and OnGiftSettled can both lead here, and the method is public too; the exchange tests
    // and sets the flag in one go, so the element is completed once.
    if (std::exchange(isFinished, true)) return;
    Object().Require<ui::SequenceElementBase>().ComplateEvent();
}

}  // namespace glimmer::popups
