/*
 * Builds the cards that sell store packages and fills them from the economy's records. On each
 * enable `PackageCard` looks up the record for its slot and then calls the subclass's
 * `SetInappPackageUI`, which writes texts, pictures and gifts into widgets that the layout has
 * bound. The layout must therefore be in place before the card is enabled. The slot's place in
 * `InAppTypes` picks the picture, the colours and the title from tables, so those tables and the
 * enum have to change together.
 */
#include "store/shop/inapp_package.h"

#include <array>

#include "ads/ads_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/gifts/gift_collection.h"
#include "economy/gifts/gift_look.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "ui/kit/kit.h"

namespace glimmer::store {
namespace {

using namespace ui;
using economy::GiftType;

/// In the order of `InAppTypes`.
constexpr std::array Pictures{
    "rewards/bundle_1",    "rewards/bundle_2", "rewards/chest_silver", "rewards/chest_gold",   "rewards/bundle_3",
    "rewards/chest_royal", "rewards/coins_1",  "rewards/coins_2",      "rewards/coins_3",      "rewards/coins_4",
    "rewards/coins_5",     "rewards/coins_6",  "icons/no_ads",         "rewards/bundle_moves", "rewards/bundle_moves",
};

// Plain hex numbers, which the `InappPackage` constructor turns into colours.
struct Dress {
    unsigned header, background;
};

/// By tier.
constexpr std::array<Dress, ShopTiers> Dresses{{
    {0xf0408a, 0xffeaf2},
    {0x2a8cec, 0xe4f3ff},
    {0x3cb030, 0xecfbe0},
    {0xf58a16, 0xfff1d6},
    {0xe02a4c, 0xffe8e2},
    {0x7a48e0, 0xf1e8ff},
}};

// The gifts a wide card can show, in the order of its grid cells. A gift of another type in a
// record is passed over without a trace on the card.
constexpr std::array ShownGifts{
    GiftType::Coin,
    GiftType::UnlimitedLife,
    GiftType::GamePlayBooster_ColorBall,
    GiftType::GamePlayBooster_Fireball,
    GiftType::MenuPlayBooster_AimBoost,
    GiftType::MenuPlayBooster_ExtraSwitchBall,
    GiftType::Unlimited_MenuplayBooster_AimBoost,
    GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall,
};

// The number behind the enum value. It indexes `Pictures`, `Dresses` and the titles, so a slot
// inserted in the middle of `InAppTypes` shifts the entries of those after it.
size_t IndexOf(InAppTypes slot) {
    return static_cast<size_t>(slot);
}

Widget Glow(float side) {
    return Icon("kit/glow", side).At(Anchor::Center).Tinted(Theme::Gold);
}

}  // namespace

// The record comes first, because the subclass's fill reads `inAppData`.
void PackageCard::OnEnable() {
    SetInappData();
    SetInappPackageUI();
}

// The result refers to the member, so a later call with another slot also changes what an earlier
// caller holds.
const std::string& PackageCard::GetInappId(InAppTypes inappType) {
    return inappId = InappToProductId(inappType);
}

void PackageCard::SetInappData() {
    const auto& products = economy::GameEconomyInitializer::Current().InApps();
    // The check also stores the id in `inappId`, which the next line uses as its key. If the
    // economy lacks the product, `inAppData` keeps what it had, which is nothing on a card that
    // was never filled.
    if (!products.contains(GetInappId(InAppID))) return Log::Info("InappPackage : {0} not fetch.", InAppID);
    inAppData = products.at(inappId);
}

// A width of 275 gives a picture 220 high and a glow of 330, which reaches past the box on purpose
// of its size. The sprite is empty here and comes with `SetInappPackageImage`.
Widget PackageCard::Picture(float width) {
    const float height = width * 0.8f;
    return Box({Glow(width * 1.2f),
                Icon({}).Size(width, height).At(Anchor::Center).Add<Bob>(Vec2{0, 5}, 2.6f).Bind(&picture)})
        .Size(width, height);
}

// Starts hidden; `CheckRemoveAds` decides whether it is shown.
Widget PackageCard::RemoveAdsMarker() {
    return Icon("icons/no_ads", 110).Named("RemoveAdsMarker").Hidden().Bind(&removeAdsGroup);
}

// Does nothing for a layout without a picture. `at` throws for a slot past the end of `Pictures`,
// so a new slot needs an entry there.
void PackageCard::SetInappPackageImage() {
    if (picture) picture->SetSprite(Pictures.at(IndexOf(InAppID)));
}

// While remove-ads is active the marker is left as it is. Otherwise it follows the record, and a
// missing record hides it.
void PackageCard::CheckRemoveAds() {
    if (removeAdsGroup && !StaticPlayerPref::RemoveAdsActive())
        removeAdsGroup->SetActive(inAppData && inAppData->removeAds);
}

InappPackage::InappPackage(InAppTypes slot) : PackageCard(slot) {
    // The remainder lets slots beyond the tiers share their colours: with six tiers, the slot at
    // index 13 gets the dress at index 1. The images aren't bound yet, so the colours are only
    // kept here and `SetPackageColor` applies them on enable.
    const Dress& dress = Dresses[IndexOf(slot) % ShopTiers];
    packageHeaderBackgroundColor = Color::Hex(dress.header);
    packageBackgroundColor = Color::Hex(dress.background);
}

Widget InappPackage::Layout(Widget action) {
    const Widget header =
        Row({Text(&packageHeaderText, Theme::Title).FontSize(54).AlignText(TextAlign::Left).FillWidth(),
             std::move(action)})
            .Background("kit/plate")
            .Bind(&packageHeaderImage)
            .Padding({36, 10, 14, 10})
            .FillWidth()
            .Height(128);
    const Widget goods =
        Row({Picture(275).With({RemoveAdsMarker().At(Anchor::TopLeft, {50, -40})}), GiftGrid(3, 96).FillWidth()})
            .FillWidth();
    return Card({goods, header}).Bind(&packageBackgroundImage).Padding({20, 16, 20, 28}).Spacing(6).FillWidth();
}

// Makes one hidden cell for each shown type and binds it under that type, so the keys of
// `giftObjects` are the types that have a cell. `Bind` is given the address of a map element,
// which stays valid in a `std::map` as others are added; a container that moves its elements would
// break this. With a side of 96, a cell is 216 wide and its number has a font size of 48.
Widget InappPackage::GiftGrid(int columns, float side) {
    Widgets cells;
    for (const GiftType type : ShownGifts) {
        cells.push_back(Row({Icon(GiftIcon(type), side * 0.94f),
                             Text("", Theme::Number).FontSize(side / 2).AlignText(TextAlign::Left).FillWidth()},
                            0)
                            .Size(side * 2.25f, side)
                            .Hidden()
                            .Bind(&giftObjects[type]));
    }
    return Grid(columns, std::move(cells), 6);
}

void InappPackage::OnEnable() {
    SetPackageColor();
    PackageCard::OnEnable();
}

void InappPackage::SetPackageColor() {
    if (packageHeaderImage) packageHeaderImage->color = packageHeaderBackgroundColor;
    if (packageBackgroundImage) packageBackgroundImage->color = packageBackgroundColor;
}

void InappPackage::SetInappPackageUI() {
    SetInappPackageRewards();
    SetInappPackageImage();
    SetInappPackageHeaderText();
    CheckRemoveAds();
}

void InappPackage::SetInappPackageRewards() {
    // A card can be filled again, so cells from the last time are cleared first. Without a record
    // all of them stay hidden.
    for (const auto& [type, cell] : giftObjects) cell->SetActive(false);
    if (!inAppData) return;
    for (const auto [type, amount] : economy::GiftCollection(*inAppData).Entries()) {
        // This also keeps the `[]` below from adding an empty reference for a type without a cell.
        if (!giftObjects.contains(type)) continue;
        // For an unlimited gift the amount is a length of time and is written as one; for others
        // it is a plain number.
        const bool timed = economy::GiftTypeExtension::IsUnlimited(type);
        giftObjects[type]->GetInChildren<Label>()->SetText(timed ? economy::GiftDurationText(amount, true)
                                                                 : ToText(amount));
        giftObjects[type]->SetActive(true);
    }
}

void InappPackage::SetInappPackageHeaderText() {
    const std::array<Phrase, ShopTiers> titles{Phrase("STARTER PACK"), Phrase("STANDARD PACK"),
                                               Phrase("MASTER PACK"),  Phrase("GREAT PACK"),
                                               Phrase("MEGA PACK"),    Phrase("EXCLUSIVE PACK")};
    // Only the tiers have titles. From index 6 on the label isn't touched, so a layout for such a
    // slot may do without it, while one for a tier must bind it.
    if (IndexOf(InAppID) < titles.size()) packageHeaderText->SetPhrase(titles[IndexOf(InAppID)]);
}

Widget InappBanner::Layout(Widget action) {
    if (InAppID != InAppTypes::RemoveAds) {
        const Widget goods = Row({Picture(240), Text(&giftCountText, Theme::Number).FontSize(68)}, 0);
        return Card({goods, std::move(action)}, "kit/card_blue")
            .Spacing(0)
            .Padding({16, 14, 24, 36})
            .FillWidth()
            .With({RemoveAdsMarker().At(Anchor::TopLeft, {70, -70})});
    }
    // The strip has no remove-ads marker, so `CheckRemoveAds` has nothing to switch on it.
    const Widget texts =
        Column(
            {
                Text(&giftCountText, Theme::Light).AlignText(TextAlign::Left).FillWidth().Height(64),
                Text(Phrase("Play without ads"), Theme::LightNote).FontSize(30).TextColor(Theme::Gold).Named("Header"),
            },
            0)
            .Align(Anchor::Left)
            .FillWidth()
            .Then([](SceneObject& column) {
                // The controller sits on the column and not on the header it switches, so hiding
                // the header leaves the controller itself enabled.
                column.Add<InAppRemoveAdsHeaderController>().removeAdsHeader = column.Find("Header");
            });
    return Row({Picture(150), texts, std::move(action)})
        .Background("kit/card_violet")
        .Padding({20, 16, 34, 26})
        .FillWidth();
}

void InappBanner::SetInappPackageUI() {
    if (InAppID == InAppTypes::RemoveAds) giftCountText->SetPhrase(Phrase("Remove Ads"));
    const auto gifts = economy::GiftCollection(inAppData.value_or(economy::InApp{})).Entries();
    // The last gift's amount wins: entries of 5 and then 20 show 20. It is written after the
    // "Remove Ads" phrase, which therefore stands only while that record lists no gifts.
    if (!gifts.empty()) giftCountText->SetNumber(gifts.back().amount);
    SetInappPackageImage();
    CheckRemoveAds();
}

void InAppRemoveAdsHeaderController::OnEnable() {
    const InterstitialPerTime* rules = AdsManager::Instance->GetInterstitialPerTimeData();
    // Decided on each enable and not in between. A null set of rules counts as no ads by time, and
    // is tested before it is read.
    removeAdsHeader->SetActive(!StaticPlayerPref::RemoveAdsActive() && rules && rules->ShowInterstitial);
}

}  // namespace glimmer::store
