#pragma once

#include <functional>
#include <string>

#include "economy/gifts/gift_class.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

namespace glimmer::economy {

/// What the economy's popups ask of the claim flow and its flights, which stand above them and fill this in as they
/// are placed. Each claim credits before its first wait and ends when its flights have landed.
struct ClaimLinks {
    /// Once for every claim: when its popup has closed or gone with the scene, or a frame after a failed credit.
    static inline Event<> OnClaimFinished;

    static inline std::function<Routine(GiftClassList gifts, bool removeAds)> playClaim;
    /// With the doubling offer, whose ad is shown for `rewardedTag`.
    static inline std::function<Routine(GiftClassList gifts, bool rewarded2X, bool removeAds, std::string rewardedTag)>
        playRewardedClaim;
    /// Whether the wallet took the latest claim, and whether that was doubled.
    static inline std::function<bool()> wasCredited, rewardedSuccess;
    /// From a claim's credit to its `OnClaimFinished`.
    static inline std::function<bool()> isClaiming;

    /// Hearts from `origin` to the lives counter, which follows each landing while `listener` is there; nothing where
    /// no flights are.
    static inline std::function<Routine(Ref<Component> listener, Vec2 origin, int amount)> flyHearts;
};

}  // namespace glimmer::economy
