/*
 * Takes a product id from Buy to the store and turns the store's answers into static events.
 * OnStart fills the catalogue and connects; the store replies through OnInitialized or
 * OnInitializeFailed, and later reports on purchases through ProcessPurchase and OnPurchaseFailed.
 * An id bought before the store is ready waits in waitingForStore until one of the first two
 * replies resumes or fails it. During a success event openTransaction holds the transaction, and
 * whether a handler takes it with DeferFinish decides what the store is told.
 */
#include "store/purchasing/purchasing_manager.h"

#include "foundation/connection/internet_connection_listener.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"
#include "store/purchasing/product_ids.h"

namespace glimmer::store {
namespace {

/// In the order of `PurchaseFailureReason`.
constexpr std::string_view FailureLines[] = {
    "Purchasing Unavailable for : {0}",
    "Existing Purchase Pending...",
    "Something wrong with the in app: {0}",
    "Signature invalid...",
    "User Cancelled Buying: {0}",
    "Payment Declined for: {0}",
    "Duplicate Transaction...",
    "Purchase Failed for: {0} with Unknown Reason",
};

/// In the order of `InitializationFailureReason`.
constexpr std::string_view InitializationFailures[] = {"Purchasing Unavailable", "No Products Available",
                                                       "App Not Known"};

}  // namespace

void PurchasingManager::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void PurchasingManager::OnStart() {
    // A duplicate that lost the slot in OnCreate must not connect to the store a second time.
    if (Instance != this) return;
    // Type keeps its default, so these products are registered as Consumable.
    for (std::string& id : AllProductIds()) inAppProducts.push_back({std::move(id)});
    InitializePurchasing();
}

void PurchasingManager::InitializePurchasing() {
    std::vector<ProductDefinition> products;
    for (const StoreProduct& product : inAppProducts) products.push_back({product.ProductId, product.Type});
    StoreClient::Initialize(this, *this, std::move(products));
}

void PurchasingManager::OnInitialized() {
    Log::Info("Purchasing Initialized");
    initialized = true;
    // The exchange empties the slot before the purchase starts, so a repeated answer can't buy the
    // same id twice. Buy has already raised OnPurchaseStart for it, hence StartPurchase and not
    // Buy.
    if (auto id = std::exchange(waitingForStore, std::nullopt)) StartPurchase(*id);
}

void PurchasingManager::OnInitializeFailed(InitializationFailureReason reason) {
    if (const auto line = static_cast<size_t>(reason); line < std::size(InitializationFailures)) {
        Log::Info("Purchasing Initialize Failed {}", InitializationFailures[line]);
    }
    Log::Info("Purchasing Manager Initialize Failed! Fail reason: {0} ", reason);
    FailWaitingPurchase();
}

void PurchasingManager::OnInitializeFailed(InitializationFailureReason reason, const std::string& message) {
    Log::Error("Purchasing Manager Initialize Failed! Fail reason: {0}, message: {1}.", reason, message);
    FailWaitingPurchase();
}

// Both failure callbacks end here. The slot is emptied as it is read, so if both arrive for one
// attempt, only the first raises OnPurchaseFail. With nothing waiting, as after OnStart, no event
// goes out.
void PurchasingManager::FailWaitingPurchase() {
    if (auto id = std::exchange(waitingForStore, std::nullopt)) OnPurchaseFail.Raise(*id);
}

void PurchasingManager::Buy(const std::string& id) {
    const bool online = InternetConnectionListener::IsOnline();
    if (!IsInitialized()) {
        if (!online) {
            // Connects for a later try, but the id isn't kept: this purchase ends with
            // OnNoConnection and won't resume when the store answers.
            InitializePurchasing();
            Log::Info("PurchasingManager: Internet connection check failed And Purchaser not initialized.");
            return OnNoConnection.Raise(id);
        }
        // There is room for one waiting purchase: the newcomer fails and the earlier id stays.
        if (waitingForStore) {
            Log::Info("Existing Purchase Pending...");
            return OnPurchaseFail.Raise(id);
        }
        // The store may be back by now: the purchase goes on once it answers, and fails if it does not.
        OnPurchaseStart.Raise();
        // Set before connecting, so that an answer arriving during the call already finds the id.
        waitingForStore = id;
        return InitializePurchasing();
    }
    if (!online) {
        Log::Info("PurchasingManager: Internet connection check failed.");
        return OnNoConnection.Raise(id);
    }

    // Must precede StartPurchase, which can raise OnPurchaseFail at once for an unknown id; the
    // end would otherwise be announced before the start.
    OnPurchaseStart.Raise();
    StartPurchase(id);
}

void PurchasingManager::StartPurchase(const std::string& id) {
    if (const auto product = GetInAppById(id); product.IsSuccessful()) return product.Data().Purchase();
    Log::Info("In App id not exist!!!");
    OnPurchaseFail.Raise(id);
}

void PurchasingManager::BuyStoreProduct(const std::string& id, ProductType) {
    StoreClient::InitiatePurchase(id);
}

void PurchasingManager::Restore() {
    Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = Android");
}

PurchaseProcessingResult PurchasingManager::ProcessPurchase(const PurchaseEvent& purchase) {
    // Set before the event, so that handlers can read it through OpenTransaction or take it with
    // DeferFinish.
    openTransaction = purchase.transactionId;
    OnPurchaseSuccess.Raise(purchase.productId);
    if (PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer) == 0) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::buyer, 1);
    }
    Log::Info("Purchase Successful |{}", purchase.productId);
    // If a handler took the transaction through DeferFinish, the field is empty by now and the
    // answer is Pending; otherwise it is Complete. Either way the exchange leaves nothing behind
    // for the next purchase.
    const bool deferred = std::exchange(openTransaction, {}).empty();
    return deferred ? PurchaseProcessingResult::Pending : PurchaseProcessingResult::Complete;
}

std::function<void()> PurchasingManager::DeferFinish() {
    // The transaction moves into the function here, not when the function is called. A second
    // DeferFinish during the same event, or one outside an event, therefore gets a function that
    // does nothing.
    return [transaction = std::exchange(openTransaction, {})] {
        if (!transaction.empty()) StoreClient::FinishPurchase(transaction);
    };
}

void PurchasingManager::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    if (const auto line = static_cast<size_t>(reason); line < std::size(FailureLines)) {
        Log::Info(Format(FailureLines[line], productId));
    }
    OnPurchaseFail.Raise(productId);
}

Result<PurchasingManager::StoreProduct> PurchasingManager::GetInAppById(const std::string& id) const {
    const auto found = std::ranges::find(inAppProducts, id, &StoreProduct::ProductId);
    return found == inAppProducts.end() ? Result<StoreProduct>::Failure() : Result<StoreProduct>::Success(*found);
}

bool PurchasingManager::IsInAppIdExists(const std::string& id) const {
    return GetInAppById(id).IsSuccessful();
}

template <class T>
Result<T> PurchasingManager::Query(const std::string& id, T StoreListing::* field) const {
    // An accessible product can still lack a listing, so the pointer is tested before the field is
    // read.
    const StoreListing* listing = IsInAppAccessible(id) ? StoreClient::Find(id) : nullptr;
    return listing ? Result<T>::Success(listing->*field) : Result<T>::Failure();
}

Result<std::string> PurchasingManager::GetIsoCurrencyCode(const std::string& id) const {
    return Query(id, &StoreListing::isoCurrencyCode);
}

Result<std::string> PurchasingManager::GetLocalizedPriceText(const std::string& id) const {
    return Query(id, &StoreListing::localizedPriceText);
}

Result<double> PurchasingManager::GetLocalizedPrice(const std::string& id) const {
    return Query(id, &StoreListing::localizedPrice);
}

Result<std::string> PurchasingManager::GetReceipt(const std::string& id) const {
    return Query(id, &StoreListing::receipt);
}

std::string PurchasingManager::PriceTextOr(const std::string& id, std::string fallback) {
    if (!Instance) return fallback;
    const Result<std::string> price = Instance->GetLocalizedPriceText(id);
    return price.IsSuccessful() ? price.Data() : fallback;
}

void PurchasingManager::AddRemoveAds() {
    StaticPlayerPref::SetRemoveAdsActive(true);
}

}  // namespace glimmer::store
