#pragma once

#include <vector>

#include "platform/widgets/button.h"

namespace glimmer::store {

/// An older page of deals. None of its products is in the live catalogue, so every purchase from it fails as an
/// unknown product.
class MoreDeals final : public Component {
public:
    static constexpr float ExpandedY = -951;

    std::vector<Ref<SceneObject>> InApps, Banners, Campaigns, RemoveAds;
    std::vector<Ref<Button>> buttons;
    Ref<SceneObject> LifesUnlimited, LifesGemsShop, LifesGemsShopUnlimited, LifesTimer;
    Ref<SceneObject> RewardedAds, MoreDealsBtn, RestoreButton, ContentPanel;
    bool watchVideoOnce = false, CampaignOpen = false;
    int SessionCount = 0;

    /// The product that a button buys, by the name of its parent; empty for none.
    static std::string ProductOf(std::string_view parentName);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OpenMoreDeals();
    void ShowRewarded();
};

}  // namespace glimmer::store
