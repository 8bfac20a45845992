#pragma once

#include <string>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/widgets/label.h"

/// Pieces of earlier shops, which no screen holds any more.
namespace glimmer::store {

class BestDealBanner final : public Component {
public:
    Ref<Label> PriceText;

    void OnStart() override;
};

/// An offer with its price, and beside it the price "before".
class DiscountedOffer : public Component {
public:
    std::vector<Ref<SceneObject>> Boosters;
    /// Now, and before.
    std::vector<Ref<Label>> PriceText;
    std::string discount;

    void ShowPrice(const std::string& priceText, double price, const std::string& currencyCode);
    void OnEnable() override;

protected:
    DiscountedOffer(std::string productId, int percentPaid)
        : productId(std::move(productId)), percentPaid(percentPaid) {}

private:
    std::string productId;
    int percentPaid;
};

class BestPrice final : public DiscountedOffer {
public:
    BestPrice() : DiscountedOffer("303_best", 60) {}
};

class ExclusivePrice final : public DiscountedOffer {
public:
    ExclusivePrice() : DiscountedOffer("304_exclusive", 50) {}
};

class RemovePrice final : public Component {
public:
    Ref<Label> PriceText;
};

/// Shows one shop and one banner for each buyer level.
class ShopConditions final : public Component {
public:
    static inline Ref<ShopConditions> Instance;
    static inline bool rewardedLifeAvailable = false;

    std::vector<Ref<SceneObject>> Shops, Banners;
    Ref<SceneObject> RestoreButton, LifesUnlimited, LifesTimer, LifesGemsShop, LifesGemsShopUnlimited;
    bool oneTimePlay = false;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();
};

/// For development: flies one piece from a package to the coin counter, if the economy has the old sample package.
void TestInOut(const SceneObject& package, Art sprite);

}  // namespace glimmer::store
