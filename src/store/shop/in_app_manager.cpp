/*
 * Builds the coin shop and decides at each opening which offers it shows and at what prices.
 * Layout creates a card for every package, banner and the removal of ads, bound to the entries of
 * offers; OnEnable then fills in the prices and shows or hides the cards, so it needs the layout
 * to exist. Buying goes to PurchasingManager, and the free coins go to FreeCoinsOffer, which
 * carries on without the shop.
 */
#include "store/shop/in_app_manager.h"

#include "economy/bars/wallet_bars.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/screen.h"
#include "platform/net/network.h"
#include "platform/text/currency.h"
#include "platform/widgets/scroll_view.h"
#include "services/attribution/product_tables.h"
#include "store/purchasing/purchasing_manager.h"
#include "store/shop/free_coins_offer.h"
#include "store/shop/inapp_package.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::store {
namespace {

using namespace ui;

constexpr float ButtonWidth = 300, CardGap = 18;
/// The shelves slide under the awning, and start below its sign.
constexpr float AwningCover = 190, SignRoom = 130;

// The values of InAppTypes double as indices into offers: first ShopTiers packages, then as many
// banners, with RemoveAds last. Reordering the enum would give cards the wrong product.
InAppTypes SlotAt(size_t index) {
    return static_cast<InAppTypes>(index);
}

// Looks up the US dollar price in the product table, so it needs no answer from the store.
std::string DefaultPrice(const std::string& productId) {
    return Currency::OfCountry("US").PriceText(services::InappProducts::ProductList().GetProductPriceUSD(productId));
}

}  // namespace

template <class Card>
Widget InAppManager::OfferCard(InAppTypes slot) {
    // The widgets bind to addresses inside offers, so its elements must stay in place once the
    // cards are laid out.
    Offer& offer = offers.at(static_cast<size_t>(slot));
    const std::string id = InappToProductId(slot);
    // The id is captured by value, as clicks come long after this call has returned.
    const Widget buy = SmallButton(&offer.price).Named("Buy" + EnumName(slot)).Width(ButtonWidth).OnClick(this, [id] {
        SendPurchaserEvent(id);
    });
    // The card starts hidden; CheckBuyerStatus and CheckRemoveAds decide later whether it appears.
    return Row({}).Named(EnumName(slot)).FillWidth().Hidden().Bind(&offer.card).Then([slot, buy](SceneObject& object) {
        object.Add<Card>(slot).Layout(buy).AddTo(object);
    });
}

Widget InAppManager::FreeCoins() {
    return Row({
                   Icon("rewards/coins_3").Size(150, 120).Bind(&rewardedVideoButtonStar),
                   Text(&RewardedAdsText, Theme::Number).FontSize(68).AlignText(TextAlign::Left).FillWidth(),
                   SmallButton(Phrase("FREE"), Hue::Blue, "icons/video")
                       .Named("WatchAd")
                       .Width(ButtonWidth)
                       .OnClick(this, &InAppManager::ShowRewarded),
               })
        .Named("FreeCoins")
        .Background("kit/card_gold")
        .Padding({20, 16, 34, 26})
        .FillWidth()
        .Bind(&rewardedOffer);
}

Widget InAppManager::Front() {
    const bool showsLives = counters == Counters::LivesAndCoins;
    return Box({
                   // Its stripes repeat, so that it runs the whole width of any window.
                   Icon("shop/awning")
                       .Span(Anchor::Top)
                       .Set<Image>([](Image& awning) { awning.fit = ImageFit::Tile; })
                       .BlocksPointer(),
                   economy::WalletBars().Then(
                       [showsLives](SceneObject& bars) { bars.Find("LifeBar")->SetActive(showsLives); }),
                   Ribbon(Phrase("SHOP")).Width(620).At(Anchor::Top, {0, -250}),
                   CloseButton().Dock(Anchor::TopRight, {-30, -36}),
               })
        .Named("Front")
        .Stretch();
}

Widget InAppManager::Layout() {
    Widgets shelves{Gap(SignRoom)}, coinTiles;
    // The coins-only shop of a level has no room for it.
    if (rewardsBanner && counters == Counters::LivesAndCoins) shelves.push_back(rewardsBanner());
    // One pass fills both groups. If ShopTiers were 6, tier 2 would add the package of slot 2 to
    // the shelves and the banner of slot 8 to the row of tiles.
    for (size_t tier = 0; tier < ShopTiers; ++tier) {
        shelves.push_back(OfferCard<InappPackage>(SlotAt(tier)));
        coinTiles.push_back(OfferCard<InappBanner>(SlotAt(ShopTiers + tier)));
    }
    shelves.insert(
        shelves.end(),
        {
            Row(std::move(coinTiles), CardGap).FillWidth(),
            FreeCoins(),
            OfferCard<InappBanner>(InAppTypes::RemoveAds),
            SecondButton(Phrase("More deals")).Bind(&moreDealsParent).OnClick(this, &InAppManager::OpenMoreDeals),
            SecondButton(Phrase("Restore purchases"))
                .Bind(&RestoreButtonParent)
                .Add<ButtonListeners>(Buttons::Button_RestorePurchase),
        });
    // On a tall screen the shelves may all fit; they then stand in the middle, not at the top of an empty wall.
    const Widget list = Scroll(Column(std::move(shelves), CardGap).Named("Shelves").Padding({40, 0, 40, 24}))
                            .Set<ScrollView>([](ScrollView& view) { view.centresShortContent = true; })
                            .FillWidth()
                            .MaxWidth(Screen::ReferenceCanvas.x)
                            .FillHeight();
    // Front comes after the list, so that the awning lies over the shelves as they scroll.
    return Column({Icon("shop/wall").Stretch(), list, Front()})
        .Named("Shop")
        .Padding({0, AwningCover, 0, 0})
        .Stretch()
        .BlocksPointer();
}

void InAppManager::OnEnable() {
    PopupEnums::OnEnable();
    // The amount and the offers can change between openings, so they are refreshed here and not in
    // Layout.
    RewardedAdsText->SetText(fmt::format("+{}", FreeCoinsOffer::Amount()));
    CheckBuyerStatus();
    rewardedOffer->SetActive(FreeCoinsOffer::Instance->IsAvailable());
    // Only an Apple store can restore.
    RestoreButtonParent->SetActive(false);
    SetLocalizedPrice();
    OpenMoreDeals();
}

void InAppManager::CheckBuyerStatus() {
    const int buyer = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer);
    // Two neighbouring tiers show, starting at the buyer value but no higher than the last pair.
    // If ShopTiers were 6, buyer 0 would show tiers 0 and 1, and buyer 4 tiers 4 and 5; buyer 5 is
    // lowered to 4 and shows the same pair, so that there are still two. A value below 0 or from
    // ShopTiers up shows none. A first purchase moves buyer from 0 to 1, and so the next opening
    // to tiers 1 and 2.
    const int lower = std::min(buyer, ShopTiers - 2);
    for (int tier = 0; tier < ShopTiers; ++tier) {
        const bool shown = buyer >= 0 && buyer < ShopTiers && (tier == lower || tier == lower + 1);
        offers[tier].card->SetActive(shown);
        offers[ShopTiers + tier].card->SetActive(shown);
    }
}

void InAppManager::SetLocalizedPrice() {
    // All from the store or none, so that currencies never mix.
    bool fromStore = Network::IsReachable();
    // Stops at the first product without a store price. If that is slot 3, slots 0 to 2 already
    // carry store prices, so the second loop starts again from 0 and overwrites them all with
    // dollar defaults. Without a network this loop doesn't run at all.
    for (size_t slot = 0; fromStore && slot < offers.size(); ++slot) {
        const auto price = PurchasingManager::Instance->GetLocalizedPriceText(InappToProductId(SlotAt(slot)));
        offers[slot].price->SetText(price.Data());
        fromStore = price.IsSuccessful();
    }
    for (size_t slot = 0; !fromStore && slot < offers.size(); ++slot) {
        offers[slot].price->SetText(DefaultPrice(InappToProductId(SlotAt(slot))));
    }
}

void InAppManager::CheckRemoveAds() {
    // Relies on RemoveAds being the last slot.
    offers.back().card->SetActive(!StaticPlayerPref::RemoveAdsActive());
}

void InAppManager::OpenMoreDeals() {
    moreDealsParent->SetActive(false);
    CheckRemoveAds();
}

void InAppManager::SendPurchaserEvent(const std::string& buy_ID) {
    // Returns without an outcome, which comes later through the events of PurchasingManager.
    PurchasingManager::Instance->Buy(buy_ID);
}

void InAppManager::ShowRewarded() {
    // Asked again because the video may have gone since OnEnable. Returning here also keeps the
    // row from being hidden when no video was started.
    if (!FreeCoinsOffer::Instance->IsAvailable()) return;
    // The coin icon's position becomes the start of the flight. It is read now, before the row is
    // hidden, and passed on as a plain value, so the flight doesn't need the shop.
    FreeCoinsOffer::Instance->ShowRewarded(rewardedVideoButtonStar->Position());
    rewardedOffer->SetActive(false);
}

}  // namespace glimmer::store
