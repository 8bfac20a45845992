#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/text/json.h"

namespace glimmer::store {

struct RemoveAdsViewCountData {
    std::vector<int> adViewCountList;
    int repeatAdsCount = 0;
    /// Otherwise the offer goes by levels.
    bool isUsingViewCountData = false;
    GLIMMER_JSON_FIELDS(adViewCountList, repeatAdsCount, isUsingViewCountData)
};

struct RemoveAdsLevelData {
    std::vector<int> levelCountList;
    int repeatLevelCount = 0;
    GLIMMER_JSON_FIELDS(levelCountList, repeatLevelCount)
};

struct RemoveAdsData {
    store::RemoveAdsViewCountData RemoveAdsViewCountData;
    store::RemoveAdsLevelData RemoveAdsLevelData;
    GLIMMER_JSON_FIELDS(RemoveAdsViewCountData, RemoveAdsLevelData)
};

/// Whether the offer is due at a level or count of ads: at the listed ones, and every `repeat` after the largest.
/// An empty list means never.
bool CanOpenRemoveAdsPopup(int number, const std::vector<int>& listed, int repeat);

/// Decides when the game scene offers to remove the ads: at certain levels, or after certain numbers of ads.
class RemoveAdsController final : public Component {
public:
    static inline Ref<RemoveAdsController> Instance;
    /// The offer follows the next ad that is shown.
    static inline bool ShouldShowRemoveAdsNextAds = false;
    static inline RemoveAdsData removeAdsData;

    static bool IsUsingAdsViewCountSystem() { return removeAdsData.RemoveAdsViewCountData.isUsingViewCountData; }

    /// Going by levels: opens the offer after the delay, if this level is due.
    void ControlAndOpenRemoveAdsPopupWithLevelSystem(float waitBeforeOpen);
    /// Going by ads: whether the offer follows the ad that was just shown.
    bool ControlRemoveAdsPopupAfterAds(bool comingFromDismiss);
    /// After a shown interstitial: the offer if it is due, or else `callBack`.
    void RemoveAdsActions(const std::function<void()>& callBack = {});
    /// After an ad that the offer can't follow: keeps an offer that is due for the next ad.
    void ControlShowRemoveAdsForNextAd();
    Routine OpenRemoveAdsPopupCor(float waitBeforeOpen);

    void OnCreate() override;

private:
    void LoadData(bool fetched);
    static bool IsDueByViewCount();

    /// The level being played, which a win doesn't change.
    int openLevelPref = 0;
};

}  // namespace glimmer::store
