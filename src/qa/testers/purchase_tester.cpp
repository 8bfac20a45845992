/*
 * Buys a chosen package and checks that the player's stored goods grew by what the package
 * promises. Choosing a package shows its content and, in the same step, keeps what it should add.
 * Buy records the counts and unlimited end times as they stand and then starts the purchase; Check
 * reads them again and compares. The order is therefore choose, Buy, wait for the purchase, Check,
 * and choosing another package before Check changes what is expected.
 */
#include "qa/testers/purchase_tester.h"

#include <fmt/format.h>

#include "economy/config/game_economy_initializer.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/label.h"
#include "store/purchasing/product_ids.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::qa {

using namespace ui;
using economy::CampaignTypes;
using economy::GiftType;
using economy::InApp;
using store::InAppTypes;

namespace {

const char* YesNo(bool value) {
    return value ? "True" : "False";
}

// A preference that was never stored counts as 0.
int StoredInt(PlayerPrefsEnums member) {
    return PlayerPrefsManager::GetPrefValue<int>(member, 0);
}

/// The end times are stored as Unix seconds; an unreadable one reads as the epoch.
DateTime StoredEnd(PlayerPrefsEnums member) {
    // The default "0" makes a key that was never stored read as the epoch too, which EndPasses
    // treats as an end already past.
    const auto text = PlayerPrefsManager::GetPrefValue<std::string>(member, "0");
    return DateTime::FromUnixSeconds(TryParse<int64_t>(text).value_or(0));
}

// Gives null while the economy is not loaded or when no product has the id; the first match wins.
// The pointer refers to an entry of the economy's list, so PackageText copies the product at once
// and does not keep the address.
const InApp* FindInApp(const std::string& productId) {
    if (!economy::GameEconomyInitializer::Instance) return nullptr;
    for (const InApp& product : economy::GameEconomyInitializer::Current().inAppList) {
        if (product.productId == productId) return &product;
    }
    return nullptr;
}

/// The campaign's gifts in the product's fields; other kinds are not checked.
InApp CampaignAdditions(const economy::Campaign& campaign) {
    // Fields without a gift keep their defaults. Amounts are assigned and not summed, so of two
    // gifts of one kind the later one counts.
    InApp added{.removeAds = campaign.removeAds};
    for (const economy::GiftClass& gift : campaign.campaingGifts) {
        switch (gift.giftType) {
            case GiftType::Coin: added.star = gift.amount; break;
            case GiftType::UnlimitedLife: added.unlimitedLife = gift.amount; break;
            case GiftType::GamePlayBooster_ColorBall: added.colorBall = gift.amount; break;
            case GiftType::GamePlayBooster_Fireball: added.fireBall = gift.amount; break;
            case GiftType::GamePlayBooster_ExtraFiveBalls: added.fiveBalls = gift.amount; break;
            case GiftType::MenuPlayBooster_AimBoost: added.aim = gift.amount; break;
            case GiftType::MenuPlayBooster_ExtraSwitchBall: added.extraSwitch = gift.amount; break;
            case GiftType::Unlimited_MenuplayBooster_AimBoost: added.unlimitedAim = gift.amount; break;
            case GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall: added.unlimitedExtraSwitch = gift.amount; break;
            default: break;
        }
    }
    return added;
}

/// An unlimited end passes when the stored one falls short of the expected by no whole minute. The expected end
/// becomes the next check's recorded one.
bool EndPasses(DateTime& recorded, int addedMinutes, DateTime stored) {
    const DateTime now = DefaultDateTimeNowProvider::Instance().UtcNow();
    // Time is added to an end still running, otherwise to now. At 12:00 with a recorded end of
    // 12:30, 60 minutes give 13:30; a stored 13:29:30 passes, as half a minute truncates to 0,
    // while a stored 12:30 is 60 minutes short and fails. A stored end later than expected passes
    // too.
    const DateTime expected = (recorded > now ? recorded : now) + TimeSpan::FromMinutes(addedMinutes);
    recorded = expected;
    // Whole minutes of the whole difference, so that a missing hour is seen.
    return static_cast<int64_t>((expected - stored).TotalMinutes()) <= 0;
}

}  // namespace

// Lists in-app products first, then campaigns, without either Blank. These are the enum names that
// PackageText and Buy parse back; both try the campaigns first, so a name found in both enums
// would count as a campaign.
std::vector<std::string> IAPTest::PackageNames() {
    std::vector<std::string> names;
    for (const InAppTypes type : EnumValues<InAppTypes>()) {
        if (type != InAppTypes::Blank) names.push_back(EnumName(type));
    }
    for (const CampaignTypes type : EnumValues<CampaignTypes>()) {
        if (type != CampaignTypes::Blank) names.push_back(EnumName(type));
    }
    return names;
}

Widget IAPTest::Layout() {
    return Dialog(Phrase("PURCHASE TESTER"),
                  {
                      ChoiceField(&dropdown).Named("Packages"),
                      Paragraph(&content).Named("Content").MinHeight(420),
                      Grid(2,
                           {
                               SmallButton(Phrase("Buy"), Hue::Green).Named("BuyPackage").Width(370).Bind(&buy),
                               SmallButton(Phrase("Check"), Hue::Blue).Named("CheckPurchase").Width(370).Bind(&check),
                           },
                           16),
                  });
}

void IAPTest::OnStart() {
    options = PackageNames();
    Object().SetLocalScale(1);
    content->SetText("");
    // Done before the options reach the dropdown, since ShowContent uses the dropdown's index on
    // this list.
    std::erase_if(options, [](const std::string& name) { return name.empty(); });
    dropdown->SetOptions(options);
    if (!options.empty()) packageName = options.front();
    contentHeader = "Package Content:\n";
    infoText.clear();
    buy->Clicked.Subscribe(this, [this] { Buy(); });
    dropdown->Changed.Subscribe(this, [this](int index) { ShowContent(index); });
    check->Clicked.Subscribe(this, [this] { Check(); });
    // The options were set before the handler was subscribed, so the first package is shown by a
    // direct call. It also fills the expected values that Check needs.
    ShowContent(dropdown->Value());
}

void IAPTest::ShowContent(int index) {
    infoText.clear();
    // An index outside the list keeps the package and text already shown.
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    // Also brings back the enum name after Buy has replaced it with a product id.
    packageName = options[index];
    content->SetText(contentHeader + PackageText(packageName));
}

// Does more than build text: it sets isCampaign and stores the campaign or product in the members
// from which Check takes the expected additions. Calling it for another name therefore changes
// what the next Check compares with.
std::string IAPTest::PackageText(const std::string& name) {
    const auto campaignType = ParseEnum<CampaignTypes>(name);
    isCampaign = campaignType.has_value();
    const bool loaded = static_cast<bool>(economy::GameEconomyInitializer::Instance);
    if (isCampaign) {
        // Starts from a placeholder without gifts, so that a campaign the economy does not list
        // cannot inherit those of the one shown before.
        currentCampaign = {.campaingActive = true,
                           .campaingType = CampaignTypes::Small_A,
                           .firstAppearLevelNo = 20,
                           .discountPercentage = 50,
                           .removeAds = false};
        if (!loaded) return "";
        for (const economy::Campaign& campaign : economy::GameEconomyInitializer::Current().campaigns) {
            if (campaign.campaingType == *campaignType) currentCampaign = campaign;
        }
        std::string text = fmt::format("Remove Ads: {}\n", YesNo(currentCampaign.removeAds));
        for (const economy::GiftClass& gift : currentCampaign.campaingGifts) {
            text += fmt::format("Booster Type: {}Booster Count: {}\n", EnumName(gift.giftType), gift.amount);
        }
        return text;
    }

    const auto type = ParseEnum<InAppTypes>(name);
    if (!type || !loaded) return "";
    const InApp* product = FindInApp(store::InappToProductId(*type));
    // A product missing from the economy becomes a default InApp, which replaces the values of the
    // package shown before.
    addedInAppValues = product ? *product : InApp{};
    const InApp& p = addedInAppValues;
    return fmt::format(
        "Coin Count: {}\nUnlimitedLife Count: {}\nColorBall Count: {}\nFireBall Count: {}\nFiveBalls Count: {}\n"
        "Aim Count: {}\nExtraSwitch Count: {}\nUnlimitedAim Count: {}\nUnlimitedExtraSwitch Count: {}\n"
        "Remove Ads : {}\n",
        p.star, p.unlimitedLife, p.colorBall, p.fireBall, p.fiveBalls, p.aim, p.extraSwitch, p.unlimitedAim,
        p.unlimitedExtraSwitch, YesNo(p.removeAds));
}

// Uses the product's own type as a snapshot, so that Check can compare field by field. The
// unlimited fields are left out because those goods are stored as end times, which Buy and Check
// read separately. Designated initializers must keep the order in which InApp declares its fields.
InApp IAPTest::StoredCounts() {
    return {.star = StoredInt(PlayerPrefsEnums::Gems),
            .colorBall = StoredInt(PlayerPrefsEnums::ColorBallBoost),
            .fireBall = StoredInt(PlayerPrefsEnums::FireBallBoost),
            .fiveBalls = StoredInt(PlayerPrefsEnums::FiveBallsBoost),
            .aim = StoredInt(PlayerPrefsEnums::AimBoost),
            .extraSwitch = StoredInt(PlayerPrefsEnums::ExtraSwitchBallsBoost),
            .removeAds = StaticPlayerPref::RemoveAdsActive()};
}

void IAPTest::Buy() {
    Log::Info("Package name is: {}", packageName);
    // The snapshot has to be taken before the purchase starts, or goods already granted would
    // count as owned before.
    prefDataBeforePurchase = StoredCounts();
    prefUnlimitedLife = StoredEnd(PlayerPrefsEnums::UnlimitedTimeEndDate);
    prefUnlimitedAim = StoredEnd(PlayerPrefsEnums::AimBoostSavedTime);
    prefUnlimitedSwitch = StoredEnd(PlayerPrefsEnums::ExtraSwitchBallsBoostSavedTime);

    std::string id;
    if (const auto campaign = ParseEnum<CampaignTypes>(packageName); campaign && *campaign != CampaignTypes::Blank) {
        id = store::CampaignToProductId(*campaign);
    } else if (const auto type = ParseEnum<InAppTypes>(packageName); type && *type != InAppTypes::Blank) {
        id = store::InappToProductId(*type);
    } else {
        // A second buy finds the product id here: choose the package again.
        return Log::Error("IAPTest | no package is named {}", packageName);
    }
    packageName = id;
    // Nothing here waits for the outcome, so Check is a separate button to press once the purchase
    // has gone through.
    if (store::PurchasingManager::Instance) store::PurchasingManager::Instance->Buy(id);
}

void IAPTest::Check() {
    const InApp now = StoredCounts();
    const DateTime lifeEnd = StoredEnd(PlayerPrefsEnums::UnlimitedTimeEndDate);
    const DateTime aimEnd = StoredEnd(PlayerPrefsEnums::AimBoostSavedTime);
    const DateTime switchEnd = StoredEnd(PlayerPrefsEnums::ExtraSwitchBallsBoostSavedTime);

    // Each check takes its campaign's values afresh, so that no gift of an earlier campaign is expected.
    if (isCampaign) addedCampaignValues = CampaignAdditions(currentCampaign);
    const InApp& added = isCampaign ? addedCampaignValues : addedInAppValues;
    const InApp& before = prefDataBeforePurchase;

    // Counts must match exactly: 100 coins before and 50 added pass only with 150 now, so a double
    // grant fails as a missing one does.
    bool correct = before.star + added.star == now.star && before.colorBall + added.colorBall == now.colorBall &&
                   before.fireBall + added.fireBall == now.fireBall &&
                   before.fiveBalls + added.fiveBalls == now.fiveBalls && before.aim + added.aim == now.aim &&
                   before.extraSwitch + added.extraSwitch == now.extraSwitch;
    // All three are checked, and their recorded ends moved, whatever the counts gave.
    correct = EndPasses(prefUnlimitedLife, added.unlimitedLife, lifeEnd) && correct;
    correct = EndPasses(prefUnlimitedAim, added.unlimitedAim, aimEnd) && correct;
    correct = EndPasses(prefUnlimitedSwitch, added.unlimitedExtraSwitch, switchEnd) && correct;
    // Ad removal that was already owned passes in each case. Otherwise the state now must equal
    // the package's promise, so a package without it must not have switched it on.
    correct = (before.removeAds || now.removeAds == added.removeAds) && correct;

    infoText = correct ? Correct : Wrong;
    content->SetText(infoText);
}

}  // namespace glimmer::qa
