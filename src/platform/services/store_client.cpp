/*
 * Connects to the store's server, keeps its listings, and carries purchases from confirmation
 * through delivery to finishing. The coroutines share one session and look the listener up again
 * after waiting, since its owner may be gone by then. Purchases fresh from checkout and those left
 * unfinished by earlier runs pass through the same delivery step. Finishing saves a mark in the
 * preferences before it tells the server, and the mark goes only when the server confirms.
 * Initialisation must have succeeded before a purchase, because checkout needs a listing.
 */
#include "platform/services/store_client.h"

#include <set>

#include "platform/net/json_post.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/crypto.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "platform/text/currency.h"
#include "platform/text/localization.h"

namespace glimmer::inline platform {
namespace {

constexpr double TimeoutSeconds = 10;
constexpr int PaymentRequired = 402, NotFound = 404;
constexpr size_t AccountLength = 16;
constexpr std::string_view AccountKey = "StoreAccount";
/// Marks a purchase that is credited, until the store has heard so.
constexpr std::string_view FinishedPrefix = "StoreFinished_";

struct Shelf {
    std::vector<StoreListing> listings;
    std::vector<PurchaseEvent> unfinished;
    GLIMMER_JSON_FIELDS(listings, unfinished)
};

struct Session final : System {
    std::shared_ptr<const Life> listenerLife;
    IStoreListener* listener = nullptr;
    std::vector<StoreListing> listings;
    /// Handed over in this run: initialisations may overlap, and each hears of the same unfinished purchases.
    std::set<std::string> delivered;
    bool purchasing = false;

    // The life token is asked before the raw pointer is given out, so the result is null before
    // initialisation and after the owner's end. Don't keep it across a co_await.
    IStoreListener* Listener() const { return listenerLife && listenerLife->alive ? listener : nullptr; }
};

Session& Current() {
    return Runtime::Get<Session>();
}

// The pointer leads into the session's vector, so it holds only until a later connection assigns
// new listings.
StoreListing* FindListing(std::string_view id) {
    const auto found = std::ranges::find(Current().listings, id, &StoreListing::id);
    return found == Current().listings.end() ? nullptr : &*found;
}

Task<HttpResponse> Ask(std::string_view path, Json body) {
    if (!Preferences::HasKey(AccountKey)) {
        // The first request makes the account from the first 16 of the hash's 64 hex digits. Later
        // requests read the kept value, so it stays the same even if the folder's path changes.
        Preferences::SetString(AccountKey, Sha256Hex(Paths::UserData().string()).substr(0, AccountLength));
    }
    body.Set("account", Preferences::GetString(AccountKey));
    return PostJson(Settings::GetString("store.url").append(path), body, TimeoutSeconds);
}

std::string FinishedKey(const std::string& transactionId) {
    return std::string(FinishedPrefix) + transactionId;
}

Task<> ReportFinished(std::string transactionId) {
    // The store may forget the purchase only once this frame, with its credit, has been saved.
    co_await WaitFor::NextFrame();
    const HttpResponse response = co_await Ask("/finish", Json::Object({{"transactionId", transactionId}}));
    // An answer that fails or can't be parsed leaves the mark, and the next connection that lists
    // this purchase reports it again.
    if (response.IsSuccess() && TryFromJson<Shelf>(response.body)) Preferences::DeleteKey(FinishedKey(transactionId));
}

void Deliver(const PurchaseEvent& purchase) {
    IStoreListener* listener = Current().Listener();
    // The listener is tested first, so a purchase that nobody could receive isn't noted as
    // delivered and can still be handed over later in this run.
    if (!listener || !Current().delivered.insert(purchase.transactionId).second) return;
    // Set before the listener is called, so that it can already read the receipt through Find. A
    // product without a listing is delivered all the same.
    if (StoreListing* listing = FindListing(purchase.productId)) listing->receipt = ToJson(purchase);
    if (listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) {
        StoreClient::FinishPurchase(purchase.transactionId);
    }
}

Task<> Connect(Json products) {
    const HttpResponse response =
        co_await Ask("/connect", Json::Object({{"country", Localization::DeviceCountry()}, {"products", products}}));
    IStoreListener* listener = Current().Listener();
    if (!listener) co_return;

    using enum InitializationFailureReason;
    if (!response.IsSuccess()) co_return listener->OnInitializeFailed(PurchasingUnavailable, response.error);
    const std::optional<Shelf> shelf = TryFromJson<Shelf>(response.body);
    if (!shelf) co_return listener->OnInitializeFailed(PurchasingUnavailable);
    if (shelf->listings.empty()) co_return listener->OnInitializeFailed(NoProductsAvailable);

    // The listings must be in place before OnInitialized, where the listener may look products up.
    // Unfinished purchases follow only after that call.
    Current().listings = shelf->listings;
    listener->OnInitialized();
    for (const PurchaseEvent& purchase : shelf->unfinished) {
        // A mark means that the purchase was credited but the store's confirmation never came.
        // Only the report is repeated, as another delivery would credit it twice.
        if (Preferences::HasKey(FinishedKey(purchase.transactionId))) {
            ReportFinished(purchase.transactionId);
        } else {
            Deliver(purchase);
        }
    }
}

using Outcome = std::variant<PurchaseEvent, PurchaseFailureReason>;

Task<Outcome> Checkout(std::string id) {
    using enum PurchaseFailureReason;
    if (!FindListing(id)) co_return ProductUnavailable;
    if (!StoreClient::ConfirmationSheet) co_return PurchasingUnavailable;
    if (!co_await StoreClient::ConfirmationSheet(*FindListing(id))) co_return UserCancelled;

    const HttpResponse response = co_await Ask("/purchase", Json::Object({{"productId", id}}));
    if (response.IsNetworkError()) co_return PurchasingUnavailable;
    if (response.status == PaymentRequired) co_return PaymentDeclined;
    if (response.status == NotFound) co_return ProductUnavailable;
    const auto purchase = response.IsSuccess() ? TryFromJson<PurchaseEvent>(response.body) : std::nullopt;
    // The answer must name the product that was asked for and carry a transaction id, since both
    // the delivered set and the finish mark are keyed by that id.
    if (!purchase || purchase->productId != id || purchase->transactionId.empty()) co_return Unknown;
    co_return *purchase;
}

Task<> Purchase(std::string id) {
    // Taken before the first wait, so a second call in the same frame already finds the flag set.
    const bool busy = std::exchange(Current().purchasing, true);
    co_await WaitFor::NextFrame();

    Outcome outcome = PurchaseFailureReason::ExistingPurchasePending;
    if (!busy) {
        outcome = co_await Checkout(id);
        // Only the call that took the flag clears it, and does so before the listener hears the
        // outcome, which lets the listener start another purchase from its callback.
        Current().purchasing = false;
    }
    if (const auto* purchase = std::get_if<PurchaseEvent>(&outcome)) {
        Deliver(*purchase);
    } else if (IStoreListener* listener = Current().Listener()) {
        listener->OnPurchaseFailed(id, std::get<PurchaseFailureReason>(outcome));
    }
}

}  // namespace

void StoreClient::Initialize(const Tracked* owner, IStoreListener& listener, std::vector<ProductDefinition> products) {
    Current().listenerLife = owner->Lifetime();
    Current().listener = &listener;
    Json ids = Json::Array();
    for (const ProductDefinition& product : products) ids.Add(product.id);
    Connect(std::move(ids));
}

const StoreListing* StoreClient::Find(std::string_view id) {
    return FindListing(id);
}

void StoreClient::InitiatePurchase(std::string id) {
    Purchase(std::move(id));
}

bool StoreClient::IsPurchasing() {
    return Current().purchasing;
}

void StoreClient::FinishPurchase(const std::string& transactionId) {
    Preferences::SetInt(FinishedKey(transactionId), 1);
    Preferences::Save();
    ReportFinished(transactionId);
}

std::string StoreClient::RegionCurrencySymbol() {
    return Currency::OfCountry(Localization::DeviceCountry()).symbol;
}

}  // namespace glimmer::inline platform
