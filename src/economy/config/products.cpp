/*
 * Translates between gift kinds and a product's amount fields. One table drives reading, counting
 * and filling, so a new row reaches all three.
 */
#include "economy/config/products.h"

#include <algorithm>

namespace glimmer::economy {
namespace {

using enum GiftType;

constexpr std::pair<GiftType, int InApp::*> Contents[] = {
    {MenuPlayBooster_AimBoost, &InApp::aim},
    {MenuPlayBooster_ExtraSwitchBall, &InApp::extraSwitch},
    {GamePlayBooster_ColorBall, &InApp::colorBall},
    {GamePlayBooster_Fireball, &InApp::fireBall},
    {GamePlayBooster_ExtraFiveBalls, &InApp::fiveBalls},
    {Coin, &InApp::star},
    {UnlimitedLife, &InApp::unlimitedLife},
    {Unlimited_MenuplayBooster_AimBoost, &InApp::unlimitedAim},
    {Unlimited_MenuplayBooster_ExtraSwitchBall, &InApp::unlimitedExtraSwitch},
};

}  // namespace

int InApp::GetTypeValue(GiftType type) const {
    for (const auto [kind, member] : Contents) {
        if (kind == type) return this->*member;
    }
    // Single lives and play-on kinds are valid but have no field, so they yield 0; other kinds
    // without a row are rejected.
    if (type != SingleLife && !GiftTypeExtension::IsPlayOn(type)) RejectGiftType("type", type);
    return 0;
}

int InApp::GiftCount() const {
    // Counts kinds, not pieces: 100 coins and 2 aim boosts make 2.
    return static_cast<int>(std::ranges::count_if(Contents, [&](auto content) { return this->*content.second > 0; }));
}

int Campaign::GetTypeValue(GiftType type) const {
    // Later entries of the same kind are ignored: coins of 50 and then 30 give 50.
    const auto gift = std::ranges::find(campaingGifts, type, &GiftClass::giftType);
    return gift == campaingGifts.end() ? 0 : gift->amount;
}

InApp Campaign::GetGiftValuesAssInApp() const {
    InApp product{.removeAds = removeAds};
    for (const auto [kind, member] : Contents) {
        // Extra balls are left at 0, even if the campaign lists them.
        if (kind != GamePlayBooster_ExtraFiveBalls) product.*member = GetTypeValue(kind);
    }
    return product;
}

}  // namespace glimmer::economy
