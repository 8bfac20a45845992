/*
 * Shows the popup of one side booster and fills its meter for coins. `Layout` binds the widgets,
 * and `SetVisuals` then writes into them and records the colour. `BuyBooster` relies on that
 * colour to find the meter, so `SetVisuals` has to run first.
 */
#include "shooting/side_boosters/side_booster_shop_ui.h"

#include "economy/bars/wallet_bars.h"
#include "economy/wallet/gift_manager.h"
#include "shooting/boosters/booster_look.h"
#include "shooting/side_boosters/side_booster_look.h"
#include "shooting/side_boosters/side_booster_manager.h"

namespace glimmer::shooting {

Widget SideBoosterShopUI::Layout() {
    return ui::Dialog(&header,
                      {Showcase(&picture, &description).With({Icon({}, 130).At(Anchor::Top, {170, -200}).Bind(&ball)}),
                       ui::PriceButton(Phrase("FILL UP"), &priceText).OnClick(this, &SideBoosterShopUI::BuyBooster)});
}

void SideBoosterShopUI::SetVisuals(gameplay::BallColor boosterColor) {
    // Comes first because it throws for an unknown colour, before `color` or a widget has changed.
    const SideBoosterLook& look = SideBoosterLook::Of(boosterColor);
    color = boosterColor;
    header->SetPhrase(look.name);
    description->SetPhrase(look.description);
    picture->SetSprite(fmt::format("figures/{}/portrait", look.figure));
    ball->SetSprite(look.Ball());
    priceText->SetNumber(SideBoosterManager::Instance->shopPrice);
}

void SideBoosterShopUI::BuyBooster() {
    economy::GiftManager& wallet = *economy::GiftManager::Instance;
    const int price = SideBoosterManager::Instance->shopPrice;
    // With too few coins nothing is charged, and this popup is not closed here.
    if (wallet.ActualUserGifts().coin < price) return economy::OpenCoinShop();

    SideBooster& booster = SideBoosterManager::Instance->Of(color);
    // Sparks that were still on their way may have filled it since the shop opened.
    if (!booster.IsFull()) {
        wallet.RemoveGiftData(economy::GiftType::Coin, price);
        // Passing the whole maximum is enough from any level, as the meter caps the gain: at 7 of
        // 10 it adds 3. The price does not depend on how much was missing.
        booster.GainProgress(booster.MaxProgress());
    }
    // Also reached when the meter was full already, in which case no coins were taken.
    Close();
}

}  // namespace glimmer::shooting
