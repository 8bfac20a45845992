#pragma once

#include <functional>
#include <string>

#include "economy/config/products.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::ui {
struct Popup;
}

namespace glimmer::store {

/// Grants what the economy lists for a bought product: coin packages, campaign packs and remove-ads.
class InAppRewardsController final : public Component {
public:
    static inline Ref<InAppRewardsController> Instance;
    static inline Event<> OnRemoveAdsActivated;

    /// The coin shop of the present scene.
    static const ui::Popup* GetInAppStorePopup();

    void InAppPurchaseHandler(const std::string& productId);

    void OnCreate() override;
    void OnStart() override;

private:
    Routine Claim(economy::InApp product, std::string transaction, std::function<void()> finishPurchase);
    static void RewardGivingEndedHandler();
};

}  // namespace glimmer::store
