/*
 * Shows and sells a single pre-level booster at its current price. Layout binds the widgets that
 * SetBoost fills, and SetBoost also keeps the type that BuyBoost charges for when the price button
 * is clicked.
 */
#include "shooting/boosters/boost_shop_map.h"

#include "economy/config/game_economy_initializer.h"
#include "shooting/boosters/booster_look.h"
#include "shooting/boosters/booster_manager.h"

namespace glimmer::shooting {
namespace {

int PriceOf(BoostType type) {
    const economy::GameEconomy& prices = economy::GameEconomyInitializer::Current();
    // Types other than AimBoost get the price of the extra switch.
    return type == BoostType::AimBoost ? prices.MenuPlayBoosterAimBoostCost : prices.MenuPlayBoosterExtraSwitchBallCost;
}

}  // namespace

Widget BoostShopMap::Layout() {
    return ui::Dialog(
        &header, {Showcase(&icon, &description), ui::PriceButton({}, &price).OnClick(this, &BoostShopMap::BuyBoost)});
}

void BoostShopMap::SetBoost(BoostType type) {
    const bool isAim = type == BoostType::AimBoost;
    boostType = type;
    header->SetPhrase(isAim ? Phrase("THREE MOVES BALL") : Phrase("TRIPLE SWAP"));
    description->SetPhrase(isAim ? Phrase("Use it to get three moves ball") : Phrase("Swap three bubbles!"));
    icon->SetSprite(BoosterIcon(type));
    price->SetNumber(PriceOf(type));
}

void BoostShopMap::BuyBoost() {
    // The price is read again at the click, and the popup stays open if the purchase fails.
    if (BoosterManager::Instance->BuyBoosterSendAnalyticEvents(boostType, PriceOf(boostType), 1)) Close();
}

}  // namespace glimmer::shooting
