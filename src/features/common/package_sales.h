#pragma once

#include <optional>
#include <string>

#include "services/attribution/product_tables.h"

namespace glimmer::features {

struct StorePrice {
    double amount = 0;
    /// The ISO code.
    std::string currency;
};

/// Nothing unless the store knows both.
std::optional<StorePrice> StorePriceOf(const std::string& productId);

/// Reports the sale of a feature's product, and gives the names under which it went.
services::Platforms ReportSale(const std::string& productId, services::RewardingSystemType feature,
                               const StorePrice& price);

}  // namespace glimmer::features
