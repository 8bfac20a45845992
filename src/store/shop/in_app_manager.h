#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/widgets/widget.h"
#include "store/purchasing/product_ids.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::store {

/// The coin shop. Of its six tiers it shows the two that suit what the player has bought before.
class InAppManager final : public ui::PopupEnums {
public:
    enum class Counters { LivesAndCoins, CoinsOnly };

    explicit InAppManager(Counters counters) : counters(counters) {}

    /// A banner above the coins, from a feature that the shop can't reach; none if unset.
    static inline std::function<Widget()> rewardsBanner;
    /// For the gallery: a player who is shown the banner.
    static inline std::function<void()> previewRewardsBanner;

    Widget Layout();
    static void SendPurchaserEvent(const std::string& buy_ID);
    void OpenMoreDeals();
    void ShowRewarded();

    void OnEnable() override;

private:
    struct Offer {
        Ref<SceneObject> card;
        Ref<Label> price;
    };

    template <class Card>
    Widget OfferCard(InAppTypes slot);
    Widget FreeCoins();
    Widget Front();

    void CheckBuyerStatus();
    void SetLocalizedPrice();
    void CheckRemoveAds();

    Counters counters;
    /// By slot, up to remove-ads.
    std::array<Offer, 2 * ShopTiers + 1> offers;
    Ref<SceneObject> moreDealsParent, RestoreButtonParent, rewardedOffer, rewardedVideoButtonStar;
    Ref<Label> RewardedAdsText;
};

}  // namespace glimmer::store
