/*
 * Looks up a product's store price and reports its sale to analytics with that price.
 */
#include "features/common/package_sales.h"

#include "services/analytics/event_analytics_manager.h"
#include "store/purchasing/purchasing_manager.h"

namespace glimmer::features {

std::optional<StorePrice> StorePriceOf(const std::string& productId) {
    const auto& store = store::PurchasingManager::Instance;
    if (!store) return std::nullopt;
    const auto amount = store->GetLocalizedPrice(productId);
    const auto currency = store->GetIsoCurrencyCode(productId);
    // Amount and currency are given together or not at all, so a caller never gets a price without
    // its currency.
    if (!amount.IsSuccessful() || !currency.IsSuccessful()) return std::nullopt;
    return StorePrice{amount.Data(), currency.Data()};
}

services::Platforms ReportSale(const std::string& productId, services::RewardingSystemType feature,
                               const StorePrice& price) {
    // The product and feature decide the event names; one goes out with the sale here, and the
    // whole set returns to the caller.
    const auto names = services::RewardAdjustEvents::GetRewardEventProperties(productId, feature);
    services::EventAnalyticsManager::SendRewardSystemECommerce(names.FirebaseEventName, price.amount, price.currency,
                                                               productId);
    return names;
}

}  // namespace glimmer::features
