#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/download/custom_url_evaluator.h"
#include "economy/gifts/gift_class.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/services/store_client.h"

namespace glimmer::store {

/// What the older listener reaches above the store: the cloud save, the campaign on offer and the map's
/// cross-promotion button. Each answers harmlessly until it is filled in.
struct PurchaserLinks {
    std::function<void()> saveToCloud = [] {};
    std::function<std::vector<economy::GiftClass>()> campaignGifts = [] { return std::vector<economy::GiftClass>{}; };
    std::function<bool()> campaignHasRemoveAds = [] { return false; };
    std::function<void()> hideMapCrossPromo = [] {};
};

/// The store listener of an earlier shop, with its own catalogue, crediting what it sells itself. Never placed
/// beside `PurchasingManager`: the store has one listener, and both would credit the same purchases.
class Purchaser final : public Component, public IStoreListener {
public:
    static inline Ref<Purchaser> THIS;
    static inline PurchaserLinks Links;
    /// The store is handed over once it has connected; our store client keeps it itself.
    static inline bool m_StoreController = false, m_StoreExtensionProvider = false;
    static inline std::string kProductIDConsumable = "consumable", kProductIDNonConsumable = "nonconsumable";
    /// The device the store runs on.
    static inline content::RuntimePlatform platform = content::RuntimePlatform::Android;

    /// With the package id.
    static inline Event<const std::string&> OnRewardPurchaseSuccess, OnRewardPurchaseFailed;

    static const std::map<std::string, std::string>& IosPackNameOverrides();
    /// The ids it sells, all without the live catalogue's prefix.
    static std::vector<ProductDefinition> Products();
    static bool IsInitialized() { return m_StoreController && m_StoreExtensionProvider; }

    std::string rewardPkgID;
    bool nonConsumable = false;
    int buyerCondition = 0;

    bool IsRewardProduct() const;
    void SetIsRewardProduct(bool value);

    void InitializePurchasing();
    void BuyConsumable(const std::string& pack_name, bool IsBuyingRewardPackage);
    void BuyNonConsumable(const std::string& pack_name, bool IsBuyingRewardPackage);
    void RestorePurchases();
    static std::string GetPriceWithIsoForRewardingPackage(const std::string& PackageID);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnInitialized() override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;

private:
    void BuyProductID(const std::string& productId, bool IsBuyingRewardPackage);
    /// False when the economy has no record of it.
    bool Credit(const std::string& productId);

    bool isRewardProduct = false;
};

}  // namespace glimmer::store
