#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/util/result.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/services/store_client.h"

namespace glimmer::store {

/// The only gateway to the in-app store. It grants nothing: whoever owns a product listens to `OnPurchaseSuccess`.
class PurchasingManager final : public Component, public IStoreListener {
public:
    enum class PurchaseStatus { Pending, NoInternet, Failure, Success };

    struct StoreProduct {
        std::string ProductId;
        ProductType Type = ProductType::Consumable;

        void Purchase() const { Instance->BuyStoreProduct(ProductId, Type); }
    };

    static inline Ref<PurchasingManager> Instance;

    static inline Event<> OnPurchaseStart;
    /// With the product id. A success also comes with no start before it, for a purchase of an earlier run.
    static inline Event<const std::string&> OnPurchaseSuccess, OnPurchaseFail, OnNoConnection;

    /// Ends in exactly one of success, failure and no connection.
    void Buy(const std::string& id);
    void Restore();
    void BuyStoreProduct(const std::string& id, ProductType type);

    /// For a success handler that credits later. The store delivers the purchase again at every start until the
    /// returned function is called, which belongs in the very frame of the credit.
    [[nodiscard]] std::function<void()> DeferFinish();
    /// The store's transaction of the purchase being announced, empty at other times.
    const std::string& OpenTransaction() const { return openTransaction; }

    Result<StoreProduct> GetInAppById(const std::string& id) const;
    bool IsInAppIdExists(const std::string& id) const;
    bool IsInitialized() const { return initialized; }
    bool IsInAppAccessible(const std::string& id) const { return IsInitialized() && IsInAppIdExists(id); }

    /// These four fail for a product that isn't accessible.
    Result<std::string> GetIsoCurrencyCode(const std::string& id) const;
    Result<std::string> GetLocalizedPriceText(const std::string& id) const;
    Result<double> GetLocalizedPrice(const std::string& id) const;
    Result<std::string> GetReceipt(const std::string& id) const;
    /// The store's price text, or `fallback` when there is none, or no store at all.
    static std::string PriceTextOr(const std::string& id, std::string fallback);
    static std::string GetCurrencySymbol() { return StoreClient::RegionCurrencySymbol(); }

    static void AddRemoveAds();

    void OnInitialized() override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;

    void OnCreate() override;
    void OnStart() override;

private:
    void InitializePurchasing();
    /// After the start event: the store's purchase, or a failure for an id it doesn't sell.
    void StartPurchase(const std::string& id);
    void FailWaitingPurchase();
    template <class T>
    Result<T> Query(const std::string& id, T StoreListing::* field) const;

    std::vector<StoreProduct> inAppProducts;
    bool initialized = false;
    /// The purchase being announced, until a handler takes over its finishing.
    std::string openTransaction;
    /// A purchase asked for before the store had answered, which waits for it.
    std::optional<std::string> waitingForStore;
};

}  // namespace glimmer::store
