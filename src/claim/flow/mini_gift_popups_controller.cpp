/*
 * Chooses and opens the claim popup, then passes calls on to its content. Each opening method goes
 * through Open, which keeps a reference to the content and hooks up the claim button; the gifts
 * are filled in only if that worked. Later calls go through the same reference, and do nothing or
 * return null once it is empty. Only the latest popup is remembered.
 */
#include "claim/flow/mini_gift_popups_controller.h"

#include "claim/flow/gift_system_popup_claim_controller.h"
#include "claim/flow/mini_gift_boosters_popup.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/log.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::claim {
namespace {

const ui::Popup* PopupFor(bool singleGift) {
    return ui::PopupOfActiveScene(singleGift ? ui::PopupRole::MiniGiftStar : ui::PopupRole::MiniGiftBoosters);
}

}  // namespace

void MiniGiftPopupsController::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

bool MiniGiftPopupsController::Open(const ui::Popup* popup, const Action& claimButtonCallback) {
    if (ui::PopupManager::Instance) ui::PopupManager::Instance->OpenPopupAdditively(popup);
    // The reference is replaced even when nothing opened, so later calls can't reach the popup of
    // an earlier claim.
    popupUIUpdater = popup ? popup->Content<MiniGiftBoostersPopup>() : nullptr;
    if (popupUIUpdater) popupUIUpdater->AddClaimButtonListener(claimButtonCallback);
    return static_cast<bool>(popupUIUpdater);
}

void MiniGiftPopupsController::OpenMiniGiftPopup(const economy::InApp& inApp, const Action& claimButtonCallback) {
    if (Open(PopupFor(inApp.HasSingleGift()), claimButtonCallback)) popupUIUpdater->UpdateUI(inApp);
}

void MiniGiftPopupsController::OpenMiniGiftPopup(const economy::GiftClassList& gifts, const Action& claimButtonCallback,
                                                 bool rewarded2X) {
    // An empty list counts as a single gift too, since the test is for fewer than two entries.
    if (!Open(PopupFor(IsSingleGift(gifts)), claimButtonCallback)) return;
    popupUIUpdater->OpenRewardedButtons(rewarded2X);
    if (rewarded2X) {
        popupUIUpdater->ClaimButtonListener(claimButtonCallback);
        // The doubling button doesn't get the claim callback, which would start the flights at
        // once. It asks for the ad, and the claim goes on after that.
        popupUIUpdater->Claim2XButtonListener([] { GiftSystemPopupClaimController::Instance->RewardedAction(); });
    }
    popupUIUpdater->UpdateUI(gifts);
}

void MiniGiftPopupsController::OpenMiniGiftPopupForRewardedCampaign(const economy::GiftClassList& gifts,
                                                                    const Action& claimButtonCallback) {
    // This popup is the same for one gift or many, and doubling isn't offered, so the lone claim
    // button of the layout stays.
    if (Open(ui::PopupReferenceHolderMap::RewardedCampaignClaim(), claimButtonCallback))
        popupUIUpdater->UpdateUI(gifts);
}

SceneObject* MiniGiftPopupsController::GetGiftTransform(economy::GiftType type) const {
    if (popupUIUpdater) return popupUIUpdater->GetGiftTransform(type);
    Log::Info("I think you didn't open mini gift popup");
    return nullptr;
}

void MiniGiftPopupsController::CloseGift(economy::GiftType type) {
    if (popupUIUpdater) popupUIUpdater->CloseGift(type);
}

void MiniGiftPopupsController::ClaimButtonRemoveListener() {
    if (popupUIUpdater) popupUIUpdater->ClaimButtonRemoveListener();
}

Routine MiniGiftPopupsController::Close() {
    // A copy, because the member may point to the next popup by the time the wait is over.
    const Ref<MiniGiftBoostersPopup> content = popupUIUpdater;
    if (!content) {
        Log::Info("Popup came empty!");
        co_return;
    }
    // The stack closes only its top, and this popup has no button left by which the player could try again.
    co_await WaitFor::Until(
        [content] { return !content || content->OwnPopup() == ui::PopupManager::Instance->ActivePopup(); });
    // The wait also ends if the popup is destroyed meanwhile, and then there is nothing left to
    // close.
    if (content) co_await content->Close();
}

}  // namespace glimmer::claim
