#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/json.h"

namespace glimmer::services {

struct InappProduct {
    std::string productID;
    float price_USD = 0;
    GLIMMER_JSON_FIELDS(productID, price_USD)
};

struct InappProducts {
    std::vector<InappProduct> AndroidProducts, IOSProducts;
    GLIMMER_JSON_FIELDS(AndroidProducts, IOSProducts)

    /// assets/data/InappProducts.json
    static const InappProducts& ProductList();
    /// 0 for an unknown product.
    float GetProductPriceUSD(std::string_view productID) const;
};

/// How a feature's product is named in reports. The first two are attribution tokens.
struct Platforms {
    std::string AndroidIOS, Amazon, AdjustEventName, FirebaseEventName;
};

enum class RewardingSystemType { Endless, Piggy, BattlePass };

class RewardAdjustEvents {
public:
    /// Four empty texts for a product that isn't of that system.
    static Platforms GetRewardEventProperties(std::string_view packageID, RewardingSystemType type);
};

}  // namespace glimmer::services
