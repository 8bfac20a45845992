#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ref.h"
#include "platform/runtime/task.h"
#include "platform/text/json.h"

namespace glimmer::inline platform {

enum class ProductType { Consumable, NonConsumable, Subscription };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
/// A `Pending` purchase is delivered again at every start until `StoreClient::FinishPurchase`.
enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

/// A product as the store sells it to this player.
struct StoreListing {
    std::string id;
    std::string isoCurrencyCode;
    std::string localizedPriceText;
    double localizedPrice = 0;
    /// Of the latest purchase.
    std::string receipt;
    GLIMMER_JSON_FIELDS(id, isoCurrencyCode, localizedPriceText, localizedPrice)
};

struct PurchaseEvent {
    std::string productId;
    std::string transactionId;
    GLIMMER_JSON_FIELDS(productId, transactionId)
};

class IStoreListener {
public:
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;

protected:
    ~IStoreListener() = default;
};

/// The in-app store, at the setting "store.url". Every request ends in one call of the listener, in a later frame.
class StoreClient {
public:
    /// Asks the player to agree to a purchase. Without a sheet nothing can be bought.
    static inline std::function<Task<bool>(const StoreListing&)> ConfirmationSheet;

    /// Then delivers the purchases that earlier runs left unfinished. `listener` is called for as long as `owner`
    /// lives.
    static void Initialize(const Tracked* owner, IStoreListener& listener, std::vector<ProductDefinition> products);
    /// Null before initialisation, and for a product that the store doesn't sell.
    static const StoreListing* Find(std::string_view id);
    static void InitiatePurchase(std::string id);
    static bool IsPurchasing();
    /// Call it in the frame that credits the purchase: both are then saved together, or neither.
    static void FinishPurchase(const std::string& transactionId);

    /// Of the device's region; the store isn't asked.
    static std::string RegionCurrencySymbol();
};

}  // namespace glimmer::inline platform
