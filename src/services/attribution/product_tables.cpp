/*
 * Answers two questions about a store product: its US dollar price, from a table loaded from a
 * resource, and its report names, worked out from the position of its number in a series.
 */
#include "services/attribution/product_tables.h"

#include "platform/runtime/log.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"

namespace glimmer::services {
namespace {

struct ProductSeries {
    std::string_view idPattern, eventPattern;
    std::vector<int> idNumbers;
};

// Positions matter, because the row, counted from 1, becomes part of the event name: 7011 is first
// and gives Endless_01, while 402 is second in its series and gives Piggy_2. Add new numbers at
// the end, since inserting one would rename those after it.
const std::map<RewardingSystemType, ProductSeries> Series = {
    {RewardingSystemType::Endless,
     {"whistle_{0}_endless",
      "Endless_{0:00}",
      {7011, 7021, 7031, 7041, 7051, 7061, 707, 708, 709, 710, 711, 712, 713}}},
    {RewardingSystemType::Piggy, {"whistle_{0}_piggy", "Piggy_{0}", {409, 402, 403, 404, 405, 406, 407, 408}}},
    {RewardingSystemType::BattlePass, {"whistle_{0}_battlepass", "BattlePass_{0}", {801}}},
};

std::string Token(std::string_view eventName, std::string_view store) {
    const Json token = Settings::Get("attribution.eventTokens")[eventName][store];
    return token.IsString() ? token.AsString() : "";
}

}  // namespace

const InappProducts& InappProducts::ProductList() {
    // Loaded on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto products = FromJson<InappProducts>(Resources::LoadText("InappProducts"));
    return products;
}

float InappProducts::GetProductPriceUSD(std::string_view productID) const {
    Log::Info("Event_ productID {}", productID);
    const auto found = std::ranges::find(AndroidProducts, productID, &InappProduct::productID);
    if (found != AndroidProducts.end()) return found->price_USD;
    Log::Error("Product Couldn't found price return zero! {} is not listed", productID);
    return 0;
}

Platforms RewardAdjustEvents::GetRewardEventProperties(std::string_view packageID, RewardingSystemType type) {
    // at() throws for a type without a series, so a new RewardingSystemType needs an entry in
    // Series.
    const ProductSeries& series = Series.at(type);
    for (size_t row = 1; row <= series.idNumbers.size(); ++row) {
        if (Format(series.idPattern, series.idNumbers[row - 1]) != packageID) continue;
        const std::string name = Format(series.eventPattern, row);
        return {Token(name, "AndroidIOS"), Token(name, "Amazon"), name, fmt::format("Inapp{}_{}", type, row)};
    }
    return {};
}

}  // namespace glimmer::services
