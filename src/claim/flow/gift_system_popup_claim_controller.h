#pragma once

#include <deque>
#include <memory>
#include <string>

#include "claim/flights/in_out_name.h"
#include "economy/config/products.h"
#include "economy/gifts/claim_links.h"
#include "economy/gifts/gift_collection.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::claim {

/// The usual way to hand out a reward: credit it, show it in a popup and, at the player's tap, fly it to the counters.
///
/// Each claim routine credits before its first wait and ends when the flights have landed. The claim goes on if the
/// routine is stopped. One that comes while another is shown waits for its turn.
///
///     StartRoutine(GiftSystemPopupClaimController::Instance->PlayClaimInOut(gifts, false));
///     if (GiftSystemPopupClaimController::Instance->WasCredited()) RecordTheClaim();
class GiftSystemPopupClaimController final : public Component {
public:
    static inline Ref<GiftSystemPopupClaimController> Instance;
    /// Once for every claim: when its popup has closed or gone with the scene, or a frame after a failed credit. The
    /// economy's popups hear the same event.
    static inline Event<>& OnClaimFinished = economy::ClaimLinks::OnClaimFinished;

    /// The placement of the doubling offer's ad. It stays until a caller sets another.
    std::string rewardedTag;

    Routine PlayClaimInOut(economy::GiftClassList gifts, bool removeAds);
    Routine PlayRewardedClaimInOut(economy::GiftClassList gifts, bool rewarded2X, bool removeAds);
    Routine PlayClaimInOut(economy::InApp inApp);
    Routine PlayClaimInOut(economy::GiftCollection gifts, bool removeAds, bool rewarded2X);
    Routine PlayClaimInOutForRewardedCampaign(economy::GiftClassList gifts, bool removeAds);
    Routine PlayClaimInOutForRewardedCampaign(economy::GiftCollection gifts, bool removeAds);

    /// Whether the wallet took the latest claim.
    bool WasCredited() const { return wasCredited; }
    /// Whether the latest claim was doubled.
    bool RewardedSuccess() const { return rewardedSuccess; }
    /// From a claim's credit to its `OnClaimFinished`.
    bool IsClaiming() const { return !claims.empty(); }

    /// The popup's claim button, its doubling button, and the ad's reward.
    void StartInOut();
    void RewardedAction();
    void RewardedStartInOut();

    void OnCreate() override;

private:
    struct Claim;

    Routine Play(Claim request);
    Routine ShowClaims();
    Routine Show(std::shared_ptr<Claim> claim);
    Routine Fly(economy::GiftCollection gifts);
    void OpenPopup(const Claim& claim);
    void OnLanding(InOutName name, float share);

    /// The first one is being shown.
    std::deque<std::shared_ptr<Claim>> claims;
    RoutineHandle showing;
    bool wasCredited = false, rewardedSuccess = false;
};

}  // namespace glimmer::claim
