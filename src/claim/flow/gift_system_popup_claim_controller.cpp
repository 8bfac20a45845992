/*
 * Credits rewards at once and then shows them one after another. The public claim routines all
 * lead to Play, which credits, queues the claim and waits. A single ShowClaims routine takes the
 * queue from its front: it opens the popup, waits for a tap, flies the gifts and closes up.
 * Buttons and the ad don't drive that sequence themselves; they set flags on the front claim,
 * which Show waits for. The counters' automatic update is off from the credit until the flights
 * have landed.
 */
#include "claim/flow/gift_system_popup_claim_controller.h"

#include "ads/ads_manager.h"
#include "claim/flights/claim_manager.h"
#include "claim/flights/in_out_helper.h"
#include "claim/flow/mini_gift_boosters_popup.h"
#include "claim/flow/mini_gift_popups_controller.h"
#include "economy/bars/bottom_gift_bar_controller.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/log.h"

namespace glimmer::claim {

using namespace economy;

// One reward on its way through the queue. Play sets credited, RewardedStartInOut sets doubled,
// StartInOut sets tapped and Show sets landed. A product is kept whole because the popup has its
// own way of showing one.
struct GiftSystemPopupClaimController::Claim {
    GiftCollection gifts;
    bool removeAds = false, offersDouble = false, isCampaign = false;
    std::optional<InApp> product;

    bool credited = false, doubled = false, tapped = false, landed = false;
};

namespace {

constexpr float DelayBetweenInOuts = 0.3f, PauseAfterLanding = 0.1f;
/// Long enough to see the doubled amounts.
constexpr float DoubledShowSeconds = 0.7f;

MiniGiftPopupsController& Popups() {
    return *MiniGiftPopupsController::Instance;
}

// Switches the automatic update off before the commit, so that the display doesn't run ahead of
// the flights. It stays off even if the commit fails; Show turns it on again for failed claims
// too.
bool CreditUnseen(const GiftCollection& gifts, bool removeAds) {
    GiftManager::Instance->SetAutoUpdateEnabled(false);
    GiftManager::Transaction reward;
    reward.Gifts().Add(gifts);
    if (removeAds) reward.Gifts().SetRemoveAds(true);
    return reward.Commit();
}

}  // namespace

void GiftSystemPopupClaimController::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

Routine GiftSystemPopupClaimController::PlayClaimInOut(GiftClassList gifts, bool removeAds) {
    return PlayClaimInOut(GiftCollection(gifts), removeAds, false);
}

Routine GiftSystemPopupClaimController::PlayRewardedClaimInOut(GiftClassList gifts, bool rewarded2X, bool removeAds) {
    return PlayClaimInOut(GiftCollection(gifts), removeAds, rewarded2X);
}

Routine GiftSystemPopupClaimController::PlayClaimInOut(InApp inApp) {
    Log::Info("play claim in out inapp");
    return Play({.gifts = GiftCollection(inApp), .removeAds = inApp.removeAds, .product = inApp});
}

Routine GiftSystemPopupClaimController::PlayClaimInOut(GiftCollection gifts, bool removeAds, bool rewarded2X) {
    return Play({.gifts = gifts, .removeAds = removeAds, .offersDouble = rewarded2X});
}

Routine GiftSystemPopupClaimController::PlayClaimInOutForRewardedCampaign(GiftClassList gifts, bool removeAds) {
    return PlayClaimInOutForRewardedCampaign(GiftCollection(gifts), removeAds);
}

Routine GiftSystemPopupClaimController::PlayClaimInOutForRewardedCampaign(GiftCollection gifts, bool removeAds) {
    return Play({.gifts = gifts, .removeAds = removeAds, .isCampaign = true});
}

Routine GiftSystemPopupClaimController::Play(Claim request) {
    // Shared by the queue, by Show and by the wait below, so the claim outlives the caller's
    // routine if that is stopped.
    const auto claim = std::make_shared<Claim>(std::move(request));
    // A campaign claim leaves the previous claim's doubling result readable.
    if (!claim->isCampaign) rewardedSuccess = false;
    // This stands before the first wait so that a caller can read WasCredited as soon as it has
    // started the routine.
    wasCredited = claim->credited = CreditUnseen(claim->gifts, claim->removeAds);

    claims.push_back(claim);
    // The claim is already in the queue here, so a new loop finds it, and a running loop reaches
    // it in turn.
    if (!showing.IsRunning()) showing = StartRoutine(ShowClaims());
    co_await WaitFor::Until([claim] { return claim->landed || !claim->credited; });
}

Routine GiftSystemPopupClaimController::ShowClaims() {
    while (!claims.empty()) {
        co_await Show(claims.front());
        // The claim leaves the queue before the event, so listeners see IsClaiming false if
        // nothing else is waiting. A claim they start is picked up by the next test of the loop.
        claims.pop_front();
        OnClaimFinished.Raise();
    }
}

Routine GiftSystemPopupClaimController::Show(std::shared_ptr<Claim> claim) {
    if (claim->credited) OpenPopup(*claim);
    const Ref<MiniGiftBoostersPopup> popup = claim->credited ? Popups().PopupUIUpdater() : nullptr;
    // A popup that never opened, or that went with its scene, ends the wait as a tap does;
    // otherwise the queue would stand still.
    co_await WaitFor::Until([&] { return claim->tapped || !popup; });

    if (popup && claim->doubled) co_await WaitFor::Seconds(DoubledShowSeconds);
    // The gifts are read only now, after a possible doubling, so the flights carry the doubled
    // amounts.
    if (popup) co_await Fly(claim->gifts);
    GiftManager::Instance->SetAutoUpdateEnabled(true);
    claim->landed = true;

    // With nothing shown this is the one frame in which the caller can still subscribe to the end.
    co_await WaitFor::Seconds(popup ? PauseAfterLanding : 0.0f);
    const Ref<BottomGiftBarController> bar = BottomGiftBarController::Instance();
    if (bar && bar->IsBarVisible()) co_await bar->HideBottomBar();
    if (popup) co_await Popups().CloseMiniGiftPopup();
}

void GiftSystemPopupClaimController::OpenPopup(const Claim& claim) {
    // The callback holds no claim. StartInOut finds it at the front of the queue, where the shown
    // claim stays until Show has ended.
    const auto onClaim = [] { Instance->StartInOut(); };
    if (claim.product) {
        Popups().OpenMiniGiftPopup(*claim.product, onClaim);
    } else if (claim.isCampaign) {
        Popups().OpenMiniGiftPopupForRewardedCampaign(claim.gifts.ToGiftClassList(), onClaim);
    } else {
        Popups().OpenMiniGiftPopup(claim.gifts.ToGiftClassList(), onClaim, claim.offersDouble);
    }
}

Routine GiftSystemPopupClaimController::Fly(GiftCollection gifts) {
    const Ref<ClaimManager> player = ClaimManager::Instance;
    // Start positions are taken before the first wait, while the popup is known to be there. Kinds
    // without a flight are left out.
    std::vector<InOutStruct> flights;
    for (const auto [type, amount] : gifts.Entries()) {
        if (!ClaimManager::HasFlight(type)) continue;
        flights.push_back(
            {ClaimManager::GetPopupClaimInOutByGiftType(type), Popups().GetGiftTransform(type)->Position(), amount});
    }
    if (const auto bar = BottomGiftBarController::Instance()) co_await bar->ShowIfRequired(gifts);
    if (!player) co_return;

    // Subscribed just for the length of the flights, and before they start, so that the first
    // landing is heard.
    ClaimManager::OnInOutInterpolation.Subscribe(this, &GiftSystemPopupClaimController::OnLanding);
    co_await player->PlayAnimation(std::move(flights), DelayBetweenInOuts);
    ClaimManager::OnInOutInterpolation.Unsubscribe(this);
}

// Coins report several shares: at 0.4 the share is passed on and the cell stays, at 1 the cell is
// closed. The cell of another kind closes at its first report.
void GiftSystemPopupClaimController::OnLanding(InOutName name, float share) {
    const auto type = ClaimManager::TryGetGiftTypeByInOutName(name);
    if (!type) return;
    InOutHelper::InOutInterpolationHandler(name, share);
    // Coins keep pouring from their cell until the last has landed.
    if (*type != GiftType::Coin || share >= 1) Popups().CloseGift(*type);
}

// Only marks the claim; Show does the flying once it sees the mark. The buttons lose their
// listeners first, so a second tap does nothing.
void GiftSystemPopupClaimController::StartInOut() {
    if (claims.empty()) return;
    Popups().ClaimButtonRemoveListener();
    claims.front()->tapped = true;
}

void GiftSystemPopupClaimController::RewardedAction() {
    if (!store::AdsManager::IsRewardedVideoReady()) return;
    store::AdsManager::Instance->videoDismissEvent.Subscribe(this, &GiftSystemPopupClaimController::RewardedStartInOut);
    store::AdsManager::Instance->ShowRewardedVideo(rewardedTag);
}

// Credits the same gifts a second time. With 50 coins the wallet gets 50 again, and the claim then
// holds 100 for the popup and the flights. The doubled flag stops a further credit for the same
// claim. If this credit fails, the claim goes on with its single amounts.
void GiftSystemPopupClaimController::RewardedStartInOut() {
    if (claims.empty() || claims.front()->doubled) return;
    Claim& claim = *claims.front();
    if (CreditUnseen(claim.gifts, false)) {
        rewardedSuccess = claim.doubled = true;
        claim.gifts = claim.gifts + claim.gifts;
        const auto popup = Popups().PopupUIUpdater();
        // After a tap the cells may already be emptying, and an update would fill them again.
        if (popup && !claim.tapped) popup->UpdateUI(claim.gifts.ToGiftClassList());
    }
    // The second credit has switched the update off again. If Show is already past the point where
    // it turns it on, that must be done here.
    if (claim.landed) GiftManager::Instance->SetAutoUpdateEnabled(true);
    StartInOut();
}

}  // namespace glimmer::claim
