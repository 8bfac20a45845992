/*
 * Fills the campaign's offer popup and sends its purchase. Layout builds the art for every hero,
 * size and gift hidden; OnCreate takes a copy of the campaign and pairs the ray groups with their
 * types. Each OnEnable hides what was lit, then SetPopup wires the buy button and has the other
 * setters light what this offer needs. The type's number drives much of it: its half is the
 * bundle's size, and its parity is the group.
 */
#include "features/campaigns/campaign_popup.h"

#include <algorithm>

#include "economy/gifts/gift_look.h"
#include "features/campaigns/campaigns_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/text/currency.h"
#include "platform/text/strings.h"
#include "shooting/boosters/booster_manager.h"
#include "store/purchasing/product_ids.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {
namespace {

using namespace ui;
using economy::CampaignTypes;
using economy::GiftType;

constexpr float HeroSide = 400, CellSide = 176;

// Does not test the instance: OnCreate and OnEnable do so before they, or the setters below them,
// come here.
CampaignsManager& Manager() {
    return *CampaignsManager::Instance;
}

/// Rays behind the hero: gold for the first group, violet for the second, wider for the bigger bundles.
Widget TypeRays(int type) {
    const Color tint = type % 2 == 0 ? Color::Hex(0xffd24a) : Color::Hex(0xc49bff);
    // The integer division gives both groups of one size the same width: types 0 and 1 get 560,
    // types 10 and 11 get 560 + 24 * 5 = 680.
    return Icon("kit/rays", 560 + 24.0f * static_cast<float>(type / 2)).Tinted(tint).Opacity(0.55f).Add<Spin>(10.0f);
}

// Starts hidden and hands the cell and its count to the popup's fields, through which ShowGift
// brings it up later.
Widget Cell(Art icon, Ref<SceneObject>* object, Ref<Label>* count) {
    return GiftCell(std::move(icon), count, CellSide).Hidden().Bind(object);
}

}  // namespace

void CampaignPlaceHolder::CloseAllObjects() {
    for (Ref<SceneObject>& group : groups) {
        // A slot stays empty if OnCreate found fewer children than groups, hence the test. The
        // remaining objects are used untested, so that list must hold real objects.
        if (group) group->SetActive(false);
    }
    for (Ref<SceneObject>& object : remainingObjects) object->SetActive(false);
}

void CampaignPlaceHolder::ActivateRemainingObjects() {
    for (Ref<SceneObject>& object : remainingObjects) object->SetActive(true);
}

void CampaignPlaceHolder::ActivateGroup(CampaignTypes type) {
    const int index = static_cast<int>(type);
    // The signed comparison keeps a negative type from turning into a huge index. A type outside 0
    // to 11, or one with an empty slot, lights nothing.
    if (index >= 0 && index < std::ssize(groups) && groups.at(static_cast<std::size_t>(index))) {
        groups.at(static_cast<std::size_t>(index))->SetActive(true);
    }
}

// Runs before any campaign is known to the popup, so it lays out all variants and binds each to a
// field. The order of the rays, and the name "Glow", are relied on by OnCreate.
Widget CampaignPopup::Layout() {
    Widgets rays;
    // The position in this list becomes the index in CampaignPlaceHolder's groups, so the rays
    // must be pushed in the order of CampaignTypes, with nothing put between them.
    for (int type = 0; type < 12; ++type) rays.push_back(TypeRays(type).Hidden().Named(fmt::format("Type{}", type)));
    // The picture follows HeroName and not the enumerator: Heroes::Chicken loads
    // "campaigns/hero_bear".
    const auto hero = [](Heroes who, Ref<SceneObject>* field) {
        return Icon(fmt::format("campaigns/hero_{}", HeroName(who)), HeroSide).Add<Bob>().Hidden().Bind(field);
    };
    const auto shiny = [](Art art, Ref<SceneObject>* field) {
        return Icon(std::move(art), 230).Add<Pulse>(0.04f).Hidden().Bind(field);
    };
    // clang-format off
    return Dialog(&headerText, {
        Stack({
            Stack(rays).Named("CampaignPlaceHolder").Add<CampaignPlaceHolder>().Bind(&placeHolder),
            Icon("kit/glow", 520).Tinted(Color::Hex(0xfff2b0)).Opacity(0.7f).Named("Glow"),
            Stack({hero(Heroes::Chicken, &chickObj), hero(Heroes::Rooster, &roosterObj), hero(Heroes::Cow, &cowObj),
                   hero(Heroes::Bull, &bullObj), hero(Heroes::DonkeyAndSheep, &donkeySheepObj),
                   hero(Heroes::Rake, &RakeObj)}).Named("Animals").Bind(&animalsGroupParent).At(Anchor::Center, {-110, 0}),
            Stack({shiny("rewards/bundle_1", &smallTopShinyGift), shiny("rewards/bundle_2", &mediumTopShinyGift),
                   shiny("rewards/bundle_3", &largeTopShinyGift), shiny("rewards/chest_silver", &xLargeTopShinyGift),
                   shiny("rewards/chest_gold", &xxLargeTopShinyGift), shiny("rewards/chest_royal", &ekstraTopShinyGift)})
                .Named("TopGifts").Bind(&topGiftGroupParent).At(Anchor::Center, {200, -90}),
            Icon({}, 150).Named("Badge").Bind(&badgeMainImage).At(Anchor::TopLeft, {40, -30}),
            Sticker(&badgeText).At(Anchor::TopRight, {-50, -40}),
        }).Size(760, 420),
        TimerPill(&timerText),
        Grid(4, {
            Cell(economy::GiftIcon(GiftType::Coin), &giftStar, &starCountText),
            Cell(economy::GiftIcon(GiftType::GamePlayBooster_Fireball), &giftFireBall, &fireBallCountText),
            Cell(economy::GiftIcon(GiftType::GamePlayBooster_ColorBall), &giftColorBall, &colorBallCountText),
            Cell(economy::GiftIcon(GiftType::UnlimitedLife), &giftUnlimitedLife, &unlimitedLifeCountText),
            Cell(economy::GiftIcon(GiftType::MenuPlayBooster_AimBoost), &giftAimBoost, &aimBoostCountText),
            Cell(economy::GiftIcon(GiftType::MenuPlayBooster_ExtraSwitchBall), &giftExtraSwitch, &extraSwitchCountText),
            Cell(economy::GiftIcon(GiftType::Unlimited_MenuplayBooster_AimBoost), &giftUnlimitedAimBoost,
                 &unlimitedAimBoostCountText),
            Cell(economy::GiftIcon(GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall), &giftUnlimitedExtraSwitch,
                 &unlimitedExtraSwitchCountText),
            GiftCell("icons/no_ads", "", CellSide).Hidden().Bind(&giftNoAds),
        }, 8).Named("Gifts").Bind(&giftGroupParent),
        Row({
            Stack({Text(&discountText, Theme::Heading).TextColor(Theme::SoftBrown).OneLine(),
                   Solid(Theme::Alert).Size(150, 7).Rotate(-8)}).Named("Discount").Width(200).Bind(&discountGroup),
            MainButton(&topBuyButtonText).Named("Buy").Bind(&buyButton),
        }, 20),
    });
    // clang-format on
}

void CampaignPopup::OnCreate() {
    PopupEnums::OnCreate();
    // Held by value and taken once. OnEnable fills the popup from this copy again, while the hero
    // and the badge are asked of the manager each time.
    if (CampaignsManager::Instance) currentCampaign = Manager().CurrentCampaign();
    const std::vector<SceneObject*>& types = placeHolder->Object().Children();
    // Both bounds are checked, so a child too many is ignored and a child too few leaves its slot
    // empty.
    for (std::size_t i = 0; i < placeHolder->groups.size() && i < types.size(); ++i)
        placeHolder->groups.at(i) = types[i];
    // The glow is a sibling of the placeholder, not its child, so the search starts at the parent.
    placeHolder->remainingObjects = {placeHolder->Object().Parent()->Find("Glow")};
}

void CampaignPopup::OnEnable() {
    PopupEnums::OnEnable();
    // The setters mostly switch things on, so a popup enabled a second time would otherwise still
    // show the last hero and gifts beside the new ones.
    for (const Ref<SceneObject>* parent : {&giftGroupParent, &animalsGroupParent, &topGiftGroupParent}) {
        for (SceneObject* child : (*parent)->Children()) child->SetActive(false);
    }
    giftStar->SetActive(false);
    if (!CampaignsManager::Instance) return;
    SetPopup();
    Manager().RemainingCampaignTimeCounter(*timerText);
}

void CampaignPopup::SetPopup() {
    // Without this, each enabling would add one more handler and a single tap would send several
    // purchase events. It comes before the early returns, so a popup without an offer has no
    // purchase behind its button.
    buyButton->Clicked.Clear();
    // No offer to show: the hook leaves the popup as it is, and closing it is all there is to do.
    if (!currentCampaign) return Log::Error("Current Campaign: none");
    const CampaignTypes type = currentCampaign->campaingType;
    Log::Info("Current Campaign {}", EnumName(type));
    if (type == CampaignTypes::Blank) return;
    const std::string productId = store::CampaignToProductId(type);
    // The product id is captured by value, as the local is gone by the time of the tap.
    buyButton->Clicked.Subscribe(this, [productId] { CampaignsManager::SendPurchaserEvent(productId); });
    SetPriceTexts(productId);
    SetHeader();
    SetHero();
    SetGifts();
    // Closing comes first, since it also turns off the glow that ActivateRemainingObjects lights
    // again, and any rays left from an earlier enabling.
    placeHolder->CloseAllObjects();
    placeHolder->ActivateGroup(type);
    placeHolder->ActivateRemainingObjects();
}

// Writes the discount, the store's price on the button, and the struck-out price worked back from
// it. The latter has three sources: a known currency's own format, a plain number with the store's
// symbol, or, when the store gives no price, the dollar text already on the button.
void CampaignPopup::SetPriceTexts(const std::string& productId) {
    const int discount = currentCampaign->discountPercentage;
    badgeText->SetText(fmt::format("%{}", discount));
    const store::PurchasingManager* store = store::PurchasingManager::Instance.Get();
    // A missing store counts as a failed price, so both end in the dollar branch. Past the success
    // test the store pointer is therefore never null.
    const Result<double> price = store ? store->GetLocalizedPrice(productId) : Result<double>::Failure();
    std::string undiscounted;
    if (price.IsSuccessful()) {
        const std::string priceText = store->GetLocalizedPriceText(productId).Data();
        topBuyButtonText->SetText(priceText);
        const Result<std::string> code = store->GetIsoCurrencyCode(productId);
        const Currency* currency = code.IsSuccessful() ? Currency::OfCode(code.Data()) : nullptr;
        // The second test keeps the division below from reaching zero. A price of 6 at 40 percent
        // gives 6 * 100 / 60 = 10. At 100 percent or more the other branch runs, where
        // UndiscountedPrice returns an empty text.
        if (currency && discount < 100) {
            // Written as the price beside it is: a yen has no cents to show.
            undiscounted = currency->PriceText(price.Data() * 100 / (100 - discount));
        } else {
            const std::string symbol = store::PurchasingManager::GetCurrencySymbol();
            undiscounted = UndiscountedPrice(price.Data(), discount);
            // In the decimal mark of the price beside it.
            if (priceText.find(',') != std::string::npos && priceText.find('.') == std::string::npos) {
                // Beside "7,99" a result of "13.32" becomes "13,32". A price with both marks, such
                // as "1,234.50", leaves the dot alone.
                std::ranges::replace(undiscounted, '.', ',');
            }
            if (!undiscounted.empty()) {
                // The symbol goes to the side where the store's text has it: in front if that text
                // starts with it, behind otherwise. An empty result is skipped, so that no symbol
                // stands alone.
                undiscounted = priceText.starts_with(symbol) ? symbol + undiscounted : undiscounted + symbol;
            }
        }
    } else {
        // The button keeps the dollar price that it was last given.
        std::string shown = topBuyButtonText->Text();
        // The sign has to go before the text can be parsed: "$4.99" at 50 percent is read as 4.99
        // and struck out as "$9.98".
        std::erase(shown, '$');
        const std::optional<double> dollars = TryParse<double>(shown);
        // A text that is no number is cleared, and the struck-out price goes with it.
        if (!dollars) topBuyButtonText->SetText("");
        undiscounted = dollars ? UndiscountedPrice(*dollars, discount) : std::string{};
        if (!undiscounted.empty()) undiscounted = "$" + undiscounted;
    }
    discountText->SetText(undiscounted);
    // Hides the strike bar along with the text, which would otherwise cross out nothing.
    discountGroup->SetActive(!undiscounted.empty());
}

void CampaignPopup::SetHeader() {
    const CampaignTypes type = currentCampaign->campaingType;
    const std::string key = CampaignHeaderKey(type, CampaignsManager::GetCurrentHero());
    // The key is empty for a blank type or hero, and then the title is emptied without asking for
    // a translation.
    headerText->SetText(key.empty() ? std::string{} : Tr(key));
    const std::array shiny{&smallTopShinyGift,  &mediumTopShinyGift,  &largeTopShinyGift,
                           &xLargeTopShinyGift, &xxLargeTopShinyGift, &ekstraTopShinyGift};
    // Both groups of one size share a picture: types 4 and 5 give tier 2, the large gift.
    const int tier = static_cast<int>(type) / 2;
    if (tier >= 0 && tier < std::ssize(shiny)) (*shiny.at(static_cast<std::size_t>(tier)))->SetActive(true);
}

void CampaignPopup::SetHero() {
    // Must keep the order of Heroes, because the hero's number less one is the index.
    const std::array heroes{&chickObj, &roosterObj, &cowObj, &bullObj, &donkeySheepObj, &RakeObj};
    const Heroes hero = CampaignsManager::GetCurrentHero();
    // Leaves before the index is formed, as Blank has no picture here. The badge then keeps the
    // sprite it had.
    if (hero == Heroes::Blank) return;
    (*heroes.at(static_cast<std::size_t>(hero) - 1))->SetActive(true);
    badgeMainImage->SetSprite(Manager().GetBadgeSprite());
}

// Reveals the cell and writes its count together, so a visible cell has this offer's text. If two
// gifts share a type, the later text stands.
void CampaignPopup::ShowGift(Ref<SceneObject>& object, Ref<Label>& count, std::string_view text) {
    object->SetActive(true);
    count->SetText(std::string(text));
}

void CampaignPopup::SetGifts() {
    const CampaignTypes type = currentCampaign->campaingType;
    Log::Info("Current campaign {} current campaign gift count {}", EnumName(type),
              currentCampaign->campaingGifts.size());
    for (const economy::GiftClass& gift : currentCampaign->campaingGifts) {
        const std::string amount = std::to_string(gift.amount);
        // Worked out only when called, so the duration is asked just for the unlimited gifts; the
        // others show their plain amount.
        const auto minutes = [&gift] { return static_cast<int>(gift.Duration().TotalMinutes()); };
        const auto timed = [&minutes] { return shooting::BoosterManager::GetFormattedTimeForReward(minutes(), false); };
        switch (gift.giftType) {
            case GiftType::MenuPlayBooster_AimBoost: ShowGift(giftAimBoost, aimBoostCountText, amount); break;
            case GiftType::MenuPlayBooster_ExtraSwitchBall:
                ShowGift(giftExtraSwitch, extraSwitchCountText, amount);
                break;
            case GiftType::GamePlayBooster_ColorBall: ShowGift(giftColorBall, colorBallCountText, amount); break;
            case GiftType::GamePlayBooster_Fireball: ShowGift(giftFireBall, fireBallCountText, amount); break;
            case GiftType::Coin: ShowGift(giftStar, starCountText, amount); break;
            case GiftType::UnlimitedLife:
                ShowGift(giftUnlimitedLife, unlimitedLifeCountText, timed());
                Log::Info("unlimitedGiftCount: {}", minutes());
                break;
            case GiftType::Unlimited_MenuplayBooster_AimBoost:
                ShowGift(giftUnlimitedAimBoost, unlimitedAimBoostCountText, timed());
                break;
            case GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall:
                ShowGift(giftUnlimitedExtraSwitch, unlimitedExtraSwitchCountText, timed());
                break;
            // Gift types without a cell in the grid are passed over.
            default: break;
        }
    }
    // Set either way, unlike the cells above, and kept hidden from a player whose ads are already
    // removed.
    giftNoAds->SetActive(currentCampaign->removeAds && !StaticPlayerPref::RemoveAdsActive());
}

}  // namespace glimmer::features
