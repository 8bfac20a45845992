/*
 * Checks the campaign offers at two levels. The CampaignSchedule tests call plain functions that
 * turn a config and a moment into a window, an offer type, a header, a price or a special day,
 * with no game running. The Campaigns tests open the real map and play through the offer with
 * scripted commands, reading the outcome from the screen, the manager and the stored preferences.
 * Those tests depend on the clock: they move it forward to reach the end of a countdown instead of
 * waiting for it.
 */
#include <gmock/gmock.h>

#include "economy/config/game_economy.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gift_manager.h"
#include "features/campaigns/campaign_schedule.h"
#include "features/campaigns/campaigns_manager.h"
#include "features/campaigns/legacy/campaign_test_button.h"
#include "features/campaigns/legacy/super_sale_counter.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect_transform.h"
#include "tests/screens/map/map_test.h"

namespace glimmer::features {
namespace {

using economy::CampaignTypes;
using economy::SpecialDays;
using economy::SpecialDaysEnum;

economy::GameEconomy Cycle(int a, int b, int w, bool waiting, std::string start = "06/01/2025") {
    economy::GameEconomy economy;
    economy.campaignDate = std::move(start);
    economy.campaingGroupALifeTime = a;
    economy.campaingGroupBLifeTime = b;
    economy.campaignWaitingTime = w;
    economy.campaignWaitingActive = waiting;
    return economy;
}

// One moment and the window it should fall in. A waiting row leaves the end unset, so the loop
// compares ends only for rows that name a group.
struct WindowCase {
    const char* what;
    DateTime now;
    bool waitingActive;
    std::optional<CampaignWindow> expected;
};

TEST(CampaignSchedule, PlacesAMomentInTheCycleOfGroupsAndWaits) {
    // A 48, B 48, W 24 from 1 January: A is [0, 48), a wait, B is [72, 120), a wait to 144.
    const DateTime day0(2026, 1, 1);
    // A cycle is 48 + 24 + 48 + 24 = 144 hours. In the first row 11 January 10:30 is 250.5 hours
    // on, and 250.5 - 144 = 106.5 falls in B, which ends at hour 120 of the second cycle, midnight
    // on 12 January. Turning the waits off does not shorten the cycle: B takes over both gaps, so
    // its end is hour 120 from within the first gap or B itself, and hour 144 from within the
    // second.
    const std::vector<WindowCase> cases{
        {"ten days on at 10:30 is hour 106 of B", DateTime(2026, 1, 11, 10, 30), true,
         CampaignWindow{.group = "B", .end = DateTime(2026, 1, 12)}},
        {"hour 50 is in the first wait", day0.AddHours(50), true, CampaignWindow{.waiting = true}},
        {"hour 130 is in the second wait", day0.AddHours(130), true, CampaignWindow{.waiting = true}},
        {"hour 5 of A ends with A", day0.AddHours(5.5), true, CampaignWindow{.group = "A", .end = day0.AddHours(48)}},
        {"without waits the first gap is B's", day0.AddHours(50), false,
         CampaignWindow{.group = "B", .end = day0.AddHours(120)}},
        {"without waits the second gap runs to the cycle's end", day0.AddHours(130), false,
         CampaignWindow{.group = "B", .end = day0.AddHours(144)}},
        {"a second cycle", day0.AddHours(144 + 3), true, CampaignWindow{.group = "A", .end = day0.AddHours(192)}},
    };
    for (const WindowCase& c : cases) {
        const auto window = FindCampaignWindow(Cycle(48, 48, 24, c.waitingActive, "01/01/2026"), c.now);
        // An assertion, not an expectation, because the lines after it dereference the window.
        ASSERT_TRUE(window) << c.what;
        EXPECT_EQ(window->waiting, c.expected->waiting) << c.what;
        EXPECT_EQ(window->group, c.expected->group) << c.what;
        if (!c.expected->waiting) EXPECT_EQ(window->end, c.expected->end) << c.what;
        if (!window->waiting) EXPECT_GT(window->end, c.now) << c.what << ": a window must not be over already";
    }
    EXPECT_FALSE(FindCampaignWindow(Cycle(48, 48, 24, true, "2026-01-01"), day0)) << "not dd/MM/yyyy";
    EXPECT_FALSE(FindCampaignWindow(Cycle(48, 48, 24, true, "29/02/2026"), day0)) << "no such day";
}

// The tier picks the size and the group picks the A or B variant. Tiers run from 0 to 5, and a
// tier outside them or an empty group gives no type at all, not a default one.
TEST(CampaignSchedule, TheBuyerTierAndGroupChooseTheOfferAndItsHeader) {
    EXPECT_EQ(CampaignTypeFor(0, "A"), CampaignTypes::Small_A);
    EXPECT_EQ(CampaignTypeFor(2, "A"), CampaignTypes::Large_A);
    EXPECT_EQ(CampaignTypeFor(2, "B"), CampaignTypes::Large_B);
    EXPECT_EQ(CampaignTypeFor(5, "B"), CampaignTypes::Extra_B);
    EXPECT_EQ(CampaignTypeFor(6, "A"), std::nullopt);
    EXPECT_EQ(CampaignTypeFor(-1, "B"), std::nullopt);
    EXPECT_EQ(CampaignTypeFor(1, ""), std::nullopt);

    EXPECT_EQ(CampaignHeaderKey(CampaignTypes::Small_B, Heroes::Chicken), "BEAR WELCOMES YOU");
    EXPECT_EQ(CampaignHeaderKey(CampaignTypes::Large_A, Heroes::Rooster), "THE SUPRISE OF SQUIRREL");
    EXPECT_EQ(CampaignHeaderKey(CampaignTypes::XXLarge_B, Heroes::Rake), "BABIES' GENEROUS OFFER");
    EXPECT_EQ(CampaignHeaderKey(CampaignTypes::Extra_A, Heroes::DonkeyAndSheep), "BIG HEDGEHOG DISCOUNT");
    EXPECT_EQ(CampaignHeaderKey(CampaignTypes::Blank, Heroes::Cow), "");
    EXPECT_EQ(CampaignHeaderKey(CampaignTypes::Medium_A, Heroes::Blank), "");
    // Stored hero numbers start at 0 while the enum's heroes start at 1, so number 0 is the first
    // hero and 6 is already out of range, which gives Blank.
    for (int n = 0; n < 6; ++n) EXPECT_EQ(HeroOf(n), static_cast<Heroes>(n + 1));
    EXPECT_EQ(HeroOf(6), Heroes::Blank);
}

// The price is divided by the share still paid: 4.99 / 0.50 = 9.98 and 5.99 / 0.45 = 13.31 after
// rounding. An amount below one has no leading zero, and a full discount gives an empty text
// because the divisor would be zero. The countdown has no field for days, so one day and two hours
// show as 26 hours.
TEST(CampaignSchedule, PricesAndCountdowns) {
    EXPECT_EQ(UndiscountedPrice(4.99, 50), "9.98");
    EXPECT_EQ(UndiscountedPrice(5.99, 55), "13.31");
    EXPECT_EQ(UndiscountedPrice(0.99, 0), ".99");
    EXPECT_EQ(UndiscountedPrice(4.99, 100), "") << "nothing to divide by";
    EXPECT_EQ(CampaignCountdownText(TimeSpan(1, 2, 3, 4)), "26:03:04");
    EXPECT_EQ(CampaignCountdownText(TimeSpan(0, 0, 9)), "00:00:09");
}

TEST(CampaignSchedule, ASpecialDayWindowHoldsItsDaysWhateverTheYear) {
    // A row holds the first day and month, the last day and month, and whether it is switched on.
    // The last day counts to its end, and a window may cross the new year, as 28 December to 3
    // January does. A window starting on 29 February opens only in a leap year, so 1 March 2027
    // has none although it is the row's last day. Halloween is switched off, so 28 October finds
    // nothing.
    const std::vector<SpecialDays> days{
        {SpecialDaysEnum::Christmas, 18, 12, 27, 12, true},
        {SpecialDaysEnum::NewYear, 28, 12, 3, 1, true},
        {SpecialDaysEnum::LaborDay, 29, 2, 1, 3, true},
        {SpecialDaysEnum::Halloween, 25, 10, 31, 10, false},
    };
    const std::vector<std::pair<DateTime, std::optional<SpecialDaysEnum>>> cases{
        {DateTime(2026, 12, 20), SpecialDaysEnum::Christmas},
        {DateTime(2026, 12, 30, 18), SpecialDaysEnum::NewYear},
        {DateTime(2027, 1, 2), SpecialDaysEnum::NewYear},
        {DateTime(2027, 1, 3, 23, 59), SpecialDaysEnum::NewYear},
        {DateTime(2027, 1, 4), std::nullopt},
        {DateTime(2028, 2, 29), SpecialDaysEnum::LaborDay},
        {DateTime(2027, 3, 1), std::nullopt},
        {DateTime(2026, 10, 28), std::nullopt},
    };
    for (const auto& [today, expected] : cases) EXPECT_EQ(FindSpecialDay(days, today), expected) << today.ToString();
}

/// The real game and map, on Monday 2026-01-05 at noon: hour 12 of the shipped cycle's group A.
class Campaigns : public ui::MapTest {
protected:
    static CampaignsManager& Manager() { return *CampaignsManager::Instance; }
    std::string Top() { return TopPopup(); }

    /// Closes the top popup as a player would.
    void Dismiss() {
        // Only its own tap leaves the piggy bank's explanation.
        if (Top() == "PiggyInfo") {
            Do("run 3; tap Continue; run 1; until ready");
            return;
        }
        // Closes the popup through the manager, so no button has to be found, then runs until the
        // map is ready, since closing one popup may bring up the next.
        ui::PopupManager::Instance->ClosePopup(ui::PopupManager::Instance->ActivePopup());
        Do("run 1; until ready");
    }

    /// Back from a level, until the campaign's offer or the next level is offered.
    void ReturnToMap() {
        // What opens on the way back varies, so other popups are dismissed one by one until the
        // offer, a level menu or an empty screen is left. Callers still have to check which of
        // these it was.
        ui::SceneController::Instance->GoToMap();
        Do("run 0.5; until ready");
        while (!Top().empty() && Top() != "Campaign" && !Top().ends_with("MenuPlay")) Dismiss();
    }
};

TEST_F(Campaigns, TheOfferOpensByItselfShowsItsHeroAndIsBoughtOnce) {
    OpenMap(35);
    EXPECT_TRUE(Manager().CurrentCampaign());
    EXPECT_EQ(Manager().CampaignType(), CampaignTypes::Small_A);
    EXPECT_EQ(Preferences::GetInt("currentCampaignAnimal", -1), 0) << "the first hero";
    // Noon on 5 January is hour 12 of group A, so 48 hours left means that the shipped A lasts 60
    // hours.
    EXPECT_EQ(Manager().campaignEndDateTime, DateTime(2026, 1, 7, 12)) << "48 hours of group A left";
    Do("events");

    ReturnToMap();
    ASSERT_EQ(Top(), "Campaign") << "session 0 of every 4";
    Do("run 2");
    const Json ui = Do("ui");
    std::vector<std::string> texts;
    for (const Json& text : ui["texts"].Items()) texts.push_back(text["text"].AsString());
    EXPECT_THAT(texts, testing::Contains("BEAR WELCOMES YOU"));
    EXPECT_THAT(texts, testing::Contains("%50"));
    EXPECT_THAT(texts, testing::Contains("$1.98"));
    // Noon to noon leaves 48 hours, but some time has run since the map opened, so the text is
    // matched loosely, at 46 or 47 hours.
    EXPECT_THAT(texts, testing::Contains(testing::MatchesRegex("4[67]:[0-9][0-9]:[0-9][0-9]")));
    EXPECT_EQ(Sent("Campaign_Open").size(), 1);

    // Offline, and refused: nothing is bought and nothing blocks.
    Do("network off; run 2; log; tap Buy; until popup NoConnection; until ready; tap Close; run 1; until ready");
    EXPECT_EQ(Top(), "Campaign");
    EXPECT_FALSE(Manager().campaignPurchasedBlock);
    // Waits for the logged change of status, so that the next tap on Buy is refused by the player
    // and not by a connection still counted as lost.
    Do("network on; until log \"Internet connection status changed to: True\"; run 1");
    Do("tap Buy; until button Cancel; tap Cancel; run 3; until ready");
    while (Top() != "Campaign" && !Top().empty()) Dismiss();
    EXPECT_EQ(Top(), "Campaign") << "a refusal leaves the offer open";
    // The countdown is stored only by a completed purchase. Had a refusal written it, the player
    // would be shut out of the offer for 12 hours without having bought it.
    EXPECT_TRUE(Preferences::GetString("campaignPurchasedCountdown").empty());
    EXPECT_FALSE(Manager().campaignPurchasedBlock);

    const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
    Do("tap Buy; until button Confirm; tap Confirm; until button Claim; until ready");
    Do("tap Claim; run 8; until ready");
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + 300);
    EXPECT_NE(Top(), "Campaign") << "the claim closes the offer";
    const std::string until = Preferences::GetString("campaignPurchasedCountdown");
    // The stored form puts the day first, so this is 6 January, just after midnight. The seconds
    // depend on how long the purchase took and are left out of the match.
    EXPECT_THAT(until, testing::StartsWith("06/01/2026 00:00:")) << "12 hours on, in the stored form";
    EXPECT_TRUE(Manager().campaignPurchasedBlock);
    EXPECT_FALSE(Manager().ObjectCanOpen());

    // The remaining time is worked out from the stored text, so the clock can be placed close to
    // the end however long the steps above took. With the three seconds run after it, the first
    // check falls about 7 seconds before the end; the next jump of 20 goes past it.
    const TimeSpan left =
        DateTime::ParseExact(until, "dd/MM/yyyy HH:mm:ss") - DefaultDateTimeNowProvider::Instance().Now();
    Do(fmt::format("clock {}; run 3", static_cast<int>(left.TotalSeconds()) - 10));
    EXPECT_TRUE(Manager().campaignPurchasedBlock) << "ten seconds short of the 12 hours";
    Do("clock 20; run 3");
    EXPECT_FALSE(Manager().campaignPurchasedBlock);
    EXPECT_TRUE(Manager().ObjectCanOpen());
}

TEST_F(Campaigns, ThePriceBeforeTheDiscountIsWrittenAsThePriceBesideIt) {
    options.locale = "ja_JP";
    OpenMap(35);
    ReturnToMap();
    ASSERT_EQ(Top(), "Campaign");
    Do("run 2");
    std::vector<std::string> texts;
    for (const Json& text : Do("ui")["texts"].Items()) texts.push_back(text["text"].AsString());
    EXPECT_THAT(texts, testing::Contains("¥150")) << "the price";
    // At 50 percent off, 150 / 0.5 = 300, written with the same currency sign and no decimals,
    // unlike the dollar texts of the other test.
    EXPECT_THAT(texts, testing::Contains("¥300")) << "twice that, with no cents, as a yen has none";
}

TEST_F(Campaigns, TheMapButtonsDiscountStaysOnScreen) {
    OpenMap(35);
    while (!Top().empty()) Dismiss();
    SceneObject* button = Scenes::Find("OpenCampaign");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsActive());
    int labels = 0;
    for (Label* label : button->GetAllInChildren<Label>()) {
        if (label->Text() != "%50") continue;
        ++labels;
        // The label's parent is the pill drawn behind the text, so its rectangle is measured; text
        // that fits could still sit on a pill that does not.
        const Rect badge = RectTransform::Of(*label->Object().Parent()).ScreenRect();
        EXPECT_GE(badge.min.x, 0);
        EXPECT_LE(badge.max.x, static_cast<float>(Screen::Width())) << "the pill is cut by the screen's edge";
    }
    // Without this count the test would pass with no label found, as the checks in the loop would
    // not run at all.
    EXPECT_EQ(labels, 1);
}

TEST_F(Campaigns, ATestersShortcutOpensTheOfferOfItsType) {
    OpenMap(35);
    SceneObject& object = SceneObject::Create("Shortcut");
    object.Add<Button>();
    // A B offer is asked for while the calendar is in group A, which shows that the shortcut goes
    // round the schedule. The Button is added first and clicked directly, so the object needs no
    // place on the screen.
    object.Add<CampaignTestButton>().campaignType = CampaignTypes::XXLarge_B;
    object.Get<Button>()->Click();
    Do("run 1; until ready");
    EXPECT_EQ(Top(), "Campaign");
    EXPECT_EQ(Manager().CampaignType(), CampaignTypes::XXLarge_B);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::CampaignWindowOpen), 4);
    const Json ui = Do("ui");
    std::vector<std::string> texts;
    for (const Json& text : ui["texts"].Items()) texts.push_back(text["text"].AsString());
    // Nothing of an earlier run's offer is stored, so the new type moves the heroes on, from the bear to the squirrel.
    EXPECT_THAT(texts, testing::Contains("SQUIRREL'S GENEROUS OFFER"));
    EXPECT_THAT(texts, testing::Contains("%60"));
}

TEST_F(Campaigns, TheOlderSuperSaleCountsSixHoursAndEndsTheSale) {
    OpenMap(35);
    // The sale is switched on before the counter is added, so the counter finds it running when it
    // starts. The Label sits on the same object and shows the counter's text.
    Preferences::SetInt(LIFESCampaigneAddCounter::SaleKey, LIFESCampaigneAddCounter::SaleOn);
    SceneObject& object = SceneObject::Create("SuperSale");
    Label& label = object.Add<Label>();
    object.Add<LIFESCampaigneAddCounter>();
    Do("run 2.5");
    // Six hours less the 2.5 seconds run is about 05:59:57; the range leaves room for when the
    // text is refreshed.
    EXPECT_THAT(label.Text(), testing::MatchesRegex("05:59:5[6-8]"));

    // The object is switched off while the clock moves two hours, so the counter has to make up
    // the gap on its return: from about 05:59:57 to about 03:59:56.
    object.SetActive(false);
    Do("clock 7200; run 0.1");
    object.SetActive(true);
    Do("run 1");
    EXPECT_THAT(label.Text(), testing::MatchesRegex("03:59:5[5-8]")) << "the time away counts";

    object.SetActive(false);
    // 30000 seconds is over eight hours, more than the four or so left. The sale ends and the
    // timer goes back to a full 21600 seconds, six hours, instead of staying at zero or below.
    Do("clock 30000; run 0.1");
    object.SetActive(true);
    Do("run 1");
    EXPECT_FALSE(LIFESCampaigneAddCounter::IsSaleOn()) << "more than six hours away ends it";
    EXPECT_EQ(InitScript::RestLifeTimer2, 21600);
}

}  // namespace
}  // namespace glimmer::features
