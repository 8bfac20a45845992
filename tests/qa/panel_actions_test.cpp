/*
 * Works the pages of the unlocked panel as a tester would and checks what each action leaves in
 * the wallet, preferences, clocks and labels. OpenOnMap brings the run to a chosen page, Type
 * fills a field, and the buttons are tapped through Do. Bad input is tried beside good, which pins
 * down what is refused, what is clamped and what counts as 0. A mocked time lives both in the
 * preferences and in the clock providers, so its tests look at the two separately. The last two
 * tests cover the log console, which is used with the panel closed.
 */
#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "features/shop_rewards/shop_rewards_data_model.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/date_time_manager.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "platform/widgets/inspection.h"
#include "qa/panel/log_console.h"
#include "screens/map/map_level.h"
#include "tests/qa/panel_test.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::qa {
namespace {

/// A tester on the world map with the panel open at a page.
class PanelPageTest : public PanelTest {
protected:
    // The unlock is done on the menu, where the tap pattern is. The panel is then closed for the
    // trip to the map and opened again there through the button that stays on show once unlocked.
    void OpenOnMap(std::string_view page) {
        StartOnMenu();
        Unlock();
        Do("tap Close; run 1; tap Play; until scene Map; until ready");
        Do("tap ShowQuorbelTest; run 1; tap " + std::string(page) + "; run 0.3");
    }

    // The text is quoted and escaped as a JSON string, so spaces or semicolons in it don't break
    // the script. Return then submits the field.
    void Type(std::string_view field, std::string_view text) {
        Do(fmt::format("tap {}; type {}; key Return; run 0.1", field, Json(text).ToString()));
    }
};

TEST_F(PanelPageTest, TheGamePageSetsTheCoinsAndLivesAndClearsThePurchases) {
    OpenOnMap("GameGeneric");
    Type("GemCount", "250");
    Do("tap SetGemsCount; run 0.1");
    EXPECT_EQ(economy::GemManager::Gems(), 250);
    EXPECT_EQ(Manager().gemCountInput->Text(), "Done");

    // A success wrote Done into the field. Emptying it makes the next press a bad count, which is
    // logged and leaves the 250 coins alone.
    Manager().gemCountInput->SetText("");
    Do("log; tap SetGemsCount; run 0.1");
    EXPECT_EQ(Logged("Given gem value is invalid"), 1);
    EXPECT_EQ(economy::GemManager::Gems(), 250) << "a bad count changes nothing";

    Do("tap Add500Gems; run 0.1");
    EXPECT_EQ(economy::GemManager::Gems(), 750);

    economy::LifeManager::SetSingleLifeCount(3);
    Do("tap Add1Lifes; run 0.1");
    EXPECT_EQ(economy::LifeManager::SingleLifeCount(), 4);
    Do("tap Detract1Lifes; run 0.1");
    EXPECT_EQ(economy::LifeManager::SingleLifeCount(), 3);
    // Starts from no lives at all, to show that taking one away stops at 0 and doesn't go to -1.
    economy::LifeManager::SetSingleLifeCount(0);
    Do("tap Detract1Lifes; run 0.1");
    EXPECT_EQ(economy::LifeManager::SingleLifeCount(), 0) << "no life below none";

    // Both purchase marks are set first, so that the zeros below come from the clear buttons. The
    // wallet holds 750 at this point and is emptied too.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::buyer, 1);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::remove_ads, StaticPlayerPref::OldTrue);
    // The wheel is turned over the page to bring the clear buttons into reach before they are
    // tapped.
    Do("move 270 800; wheel -10; run 0.5; tap InAppClear; run 0.1; tap RemoveAdsClear; run 0.1");
    EXPECT_EQ(economy::GemManager::Gems(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer), 0);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::remove_ads), 0);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(PanelPageTest, CompletingLevelsStoresTheirStarsClampedAndOpensTheMap) {
    OpenOnMap("MapGeneric");
    // Only the level is filled in. With the stars field empty nothing is completed, and the last
    // opened level stays at 12.
    Type("Level", "30");
    Do("log; tap CompleteXLevels; run 0.1");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 12) << "no stars, nothing stored";

    // Stars are clamped to the range 1 to 3: 7 is stored as 3, 0 as 1, and 2 stays 2.
    for (const auto& [typed, stored] : {std::pair{"7", 3}, std::pair{"0", 1}, std::pair{"2", 2}}) {
        // Completing levels loads the map anew and can leave the panel closed, so a later round
        // opens it again at the same page.
        if (!Manager().IsPanelOpen()) Do("tap ShowQuorbelTest; run 1; tap MapGeneric; run 0.3");
        Manager().level->SetText("30");
        Type("Stars", typed);
        Do("tap CompleteXLevels; until scene Map; until ready");
        // Levels 30 and 1 are the two ends of the completed run, so both have to carry the new
        // stars.
        EXPECT_EQ(LevelStarController::TryGetLevelStarValue(30), stored) << typed;
        EXPECT_EQ(LevelStarController::TryGetLevelStarValue(1), stored) << typed;
        EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 30);
        EXPECT_EQ(StaticPlayerPref::OpenLevel(), 30) << "as the level count, not the one after";
    }
}

TEST_F(PanelPageTest, StarringAllLevelsGivesEveryPlayedLevelOfTheWorldMapTheStarsTyped) {
    OpenOnMap("MapGeneric");
    // Level 4 starts with 3 stars, so the later rounds, which store 1 and then 2, also show that
    // existing stars are lowered and not only raised.
    LevelStarController::UpdateLevelStar(4, 3);
    // 9 is cut to 3 and -1 is lifted to 1. Level 12 is the last one played, so it gets stars in
    // each round while 13 gets none.
    for (const auto& [typed, stored] : {std::pair{"9", 3}, std::pair{"-1", 1}, std::pair{"2", 2}}) {
        Manager().stars->SetText(typed);
        Do("tap CompleteAllLevels; run 0.2");
        for (const int level : {1, 4, 12}) EXPECT_EQ(LevelStarController::TryGetLevelStarValue(level), stored) << level;
        EXPECT_FALSE(LevelStarController::LevelStars().contains(13)) << "levels not played stay without stars";
    }
    const std::vector<ui::MapLevel*> buttons = Scenes::FindAll<ui::MapLevel>();
    const auto shown = std::ranges::find(buttons, 12, [](const ui::MapLevel* button) { return button->Number; });
    // Stops the test when the button for level 12 isn't found, because the next line dereferences
    // the iterator.
    ASSERT_NE(shown, buttons.end());
    EXPECT_EQ((*shown)->starRenderer->Sprite().Name(), "map/stars_2") << "the buttons in sight show them at once";
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 12) << "no level is opened";
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(PanelPageTest, TheClockCyclesItsOptionsAndAMockedTimeOutlivesTesterMode) {
    OpenOnMap("ChangeLocalTimeGeneric");
    const auto caption = [&] { return Manager().toggleNetworkDeviceTimeButton->GetInChildren<Label>()->Text(); };
    EXPECT_EQ(caption(), "NetworkTime");
    EXPECT_EQ(Manager().setDate->Text(), "Set Date Time:") << "no time is mocked";
    // The option starts at 0, and each tap moves it on by one: 1, 2, then round to 0 again.
    for (const auto& [index, text] :
         {std::pair{1, "DeviceTime"}, std::pair{2, "DeviceTime as NetworkTime"}, std::pair{0, "NetworkTime"}}) {
        Do("tap ToggleNetworkDeviceTime; run 0.1");
        EXPECT_EQ(Do("get testTimeOptionIndex")["value"].AsInt(), index);
        EXPECT_EQ(caption(), text);
    }

    // The spaces around the date are there on purpose; the mock is still set, so they have to be
    // ignored.
    Manager().newDateInput->SetText(" 2026-03-01 ");
    Manager().newTimeInput->SetText("10:30:00");
    Do("tap SetDateTime; run 0.1");
    // The typed time is local, while the stored value and the clock are in UTC. Converting the
    // expected time the same way keeps the test independent of the machine's time zone.
    const DateTime mocked = DateTime(2026, 3, 1, 10, 30, 0).ToUniversalTime();
    EXPECT_EQ(Do("get NewDateTime")["value"].AsString(), std::to_string(mocked.ToUnixSeconds()));
    EXPECT_EQ(DefaultDateTimeNowProvider::Instance().UtcNow().ToUnixSeconds(), mocked.ToUnixSeconds());
    EXPECT_TRUE(Manager().setDate->Text().starts_with("Set Local DateTime :\n"));

    // A time that can't be read is refused as a whole, and the mock set before it stays in force.
    Manager().newTimeInput->SetText("half past ten");
    Do("tap SetDateTime; run 0.1");
    EXPECT_EQ(Do("get NewDateTime")["value"].AsString(), std::to_string(mocked.ToUnixSeconds())) << "nothing changed";

    Do("tap Close; run 1; tap ShowQuorbelTest; run 1; tap ChangeLocalTimeGeneric; run 0.3");
    EXPECT_TRUE(Manager().setDate->Text().starts_with("Set Local DateTime :\n")) << "shown again as the panel opens";

    Do("tap ClearTestPlayer; run 1");
    EXPECT_FALSE(Do("get NewDateTime")["value"].IsNull()) << "the mock outlives tester mode";
    // Drops the mock from the running clock only; the stored NewDateTime remains. The next scene
    // start therefore has to set it again from the preferences.
    DefaultDateTimeNowProvider::Instance().SetMockUtcNow(std::nullopt);
    Do("key Escape; run 1");
    ui::SceneController::Instance->GoToMenu();
    Do("until scene menu; until button Play");
    EXPECT_EQ(DefaultDateTimeNowProvider::Instance().UtcNow().ToUnixSeconds(), mocked.ToUnixSeconds())
        << "every scene start restores it";
}

TEST_F(PanelPageTest, TheRealTimeComesBackAndTheMockIsForgotten) {
    OpenOnMap("ChangeLocalTimeGeneric");
    Manager().newDateInput->SetText("2026-03-01");
    Manager().newTimeInput->SetText("10:30:00");
    Do("tap SetDateTime; run 0.1; tap ResetDateTime; run 0.1");
    // The mock has to go from three places: the stored value, the default clock and the network
    // clock. If the stored one stayed, the next scene start would bring the mock back.
    EXPECT_TRUE(Do("get NewDateTime")["value"].IsNull());
    EXPECT_FALSE(DefaultDateTimeNowProvider::Instance().MockUtcNow());
    EXPECT_FALSE(NetworkTimeManager::Instance()->MockUtcNow());
    EXPECT_EQ(Manager().setDate->Text(), "Set Date Time:");
}

TEST_F(PanelPageTest, TheWelcomeBackAndExitDatesMoveByTheDaysTyped) {
    OpenOnMap("WelcomeBackGiftGeneric");
    // Taken before the taps, so a little time passes before each date is written. The tolerance of
    // 0.01 days, about 14 minutes, takes that up.
    const DateTime now = DefaultDateTimeNowProvider::Instance().UtcNow();
    Type("DayOffset", "2");
    Do("tap SetWelcomeBackLastClaim; run 0.1");
    const std::string claimed = Do("get WelcomeBackGiftLastClaim")["value"].AsString();
    const std::optional<DateTime> claim = DateTime::TryParseRoundTrip(claimed);
    ASSERT_TRUE(claim) << claimed;
    EXPECT_NEAR((claim->ToUniversalTime() - now).TotalDays(), 2, 0.01);
    EXPECT_EQ(Manager().welcomBacklastClaimText->Text(), "Last Claim \n " + claimed);

    // A negative offset moves the date into the past, here three days back.
    Manager().welcomeBackInput->SetText("-3");
    Do("tap SetExitDateTime; run 0.1");
    EXPECT_NEAR((DateTimeManager::GetParsedExitTime() - now).TotalDays(), -3, 0.01);
    EXPECT_TRUE(Manager().exitDateTimeText->Text().starts_with("Exit Date \n "));

    // A lone minus sign is no number. The exit date is still written, with an offset of 0, so it
    // moves to the present and doesn't stay three days back.
    Manager().welcomeBackInput->SetText("-");
    Do("log; tap SetExitDateTime; run 0.1");
    EXPECT_EQ(Logged("Welcome back Tester  | Girdi değeri sayısal değil."), 1);
    EXPECT_NEAR((DateTimeManager::GetParsedExitTime() - now).TotalDays(), 0, 0.01) << "a bad offset counts as 0";
}

TEST_F(PanelPageTest, ALanguageIsChosenByItsExactName) {
    OpenOnMap("LanguageGeneric");
    Do("tap German; run 0.2");
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<std::string>(PlayerPrefsEnums::GameLanguage), "German");
    // Starting from German, a lower-case name ends with English both in the running game and in
    // the stored choice.
    Manager().ChangeLanguage("english");
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<std::string>(PlayerPrefsEnums::GameLanguage), "English");
}

TEST_F(PanelPageTest, TheShopRewardsAndPurchaseTotalsPagesSayWhatTheyDid) {
    OpenOnMap("ShopRewardsGeneric");
    // Step 4 is set so that the reset can be seen; the first step is 1 and not 0.
    features::ShopRewardsDataModel::SetShopRewardsCurrentStep(4);
    Do("tap ShopRewardsResetClaimData; run 0.1");
    EXPECT_EQ(features::ShopRewardsDataModel::ShopRewardsCurrentStep(), 1);
    Do("tap ShopRewardsReset; run 0.5");

    // The 900 coins are there so that the 0 checked after InAppTest is seen to come from that
    // action.
    economy::GemManager::SetGems(900);
    Do("tap IAPTest; run 0.2; log; tap InAppTest; run 1.5");
    EXPECT_EQ(economy::GemManager::Gems(), 0);
    EXPECT_EQ(Manager().gameInfoText->Text(),
              "Toplam para: 49640 adet eksik\n\nToplam can: 66 saat eksik\n\nToplam colorball: 14 adet eksik\n\n"
              "Toplam fireball: 22 adet eksik");
    EXPECT_EQ(Logged("Toplam verilen can saat: 0"), 1);
    // The summary is still on show after the wait of 1.5, and goes once CloseInfo is tapped.
    Do("tap CloseInfo; run 0.2");
    EXPECT_FALSE(Manager().gameInfoGeneric->IsActive());
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(PanelPageTest, TheTestersPopupsOpenOverThePanelAndTheDebuggerOnlyOnceARun) {
    OpenOnMap("BattlePassGeneric");
    EXPECT_EQ(State()["popups"].Size(), 1) << "no debugger at the second unlock of the run";
    // Each tester's popup lies over the panel, so it is closed before the next section is tapped.
    // The panel itself stays open below all the while.
    Do("tap OpenBattlePassTest; until popup BattlePassTest; run 1; tap Close; run 1");
    Do("tap LevelSegmentGeneric; run 0.2; tap OpenLevelSegmentTest; until popup LevelSegmentTest; run 1; tap B; run "
       "0.2");
    EXPECT_EQ(Do("get labseg")["value"], "B");
    Do("tap Close; run 1; tap AdsInterstitialGeneric; run 0.2; tap MediationDebugger; until popup MediationDebugger; "
       "run 1");
    Do("tap Close; run 1");
    EXPECT_EQ(State()["popups"][0].AsString(), "TestPanel");
}

}  // namespace
}  // namespace glimmer::qa

namespace glimmer::qa {
namespace {

TEST_F(PanelPageTest, TheConsoleShowsTheLogSinceItWasLastCleared) {
    OpenOnMap("MapGeneric");
    Do("tap Close; run 1");
    ASSERT_TRUE(ButtonShown("LogConsole")) << "shown once unlocked";
    Log::Info("Lantern lit");
    Do("tap LogConsole; run 0.2");
    // Reads the label anew on each call, so one lambda serves the checks before and after the
    // clearing.
    const auto shown = [&] { return Manager().console->lines->Text(); };
    EXPECT_NE(shown().find("Lantern lit"), std::string::npos);
    Do("tap ClearLog; run 0.2");
    EXPECT_EQ(shown().find("Lantern lit"), std::string::npos);
    Log::Info("Second lantern");
    // The open console takes up new lines as the game runs, so a short run has to come before the
    // check.
    Do("run 0.2");
    EXPECT_NE(shown().find("Second lantern"), std::string::npos);
    Do("tap HideLog; run 0.2");
    EXPECT_FALSE(Manager().console->window->IsActive());
}

// It opened at the oldest of its lines, with the newest out of sight below.
TEST_F(PanelPageTest, TheConsoleOpensOnTheNewestLinesAndFollowsThemUntilScrolledBack) {
    OpenOnMap("MapGeneric");
    Do("tap Close; run 1");
    // Writes as many lines as the console shows, so that the text grows taller than its window;
    // the check on the sizes further down makes sure of it.
    for (int line = 0; line < LogConsole::ShownLines; ++line) Log::Info("Lantern {}", line);
    Do("tap LogConsole; run 0.2");
    const LogConsole& console = *Manager().console;
    // The newest line is at the lower edge of the text, and y grows upwards. It is in sight when
    // that edge lies between the view's bottom and top, with one unit of slack at the bottom for
    // rounding.
    const auto newestInSight = [&] {
        const Rect view = RectTransform::Of(console.scroll->Object()).ScreenRect();
        const Rect text = RectTransform::Of(console.lines->Object()).ScreenRect();
        return text.min.y >= view.min.y - 1 && text.min.y <= view.max.y;
    };
    ASSERT_GT(RectTransform::Of(console.lines->Object()).Size().y, RectTransform::Of(console.scroll->Object()).Size().y)
        << "more lines than the window holds";
    EXPECT_TRUE(newestInSight()) << "opened away from the newest line";
    const Rect window = RectTransform::Of(*console.window).ScreenRect();
    // Counts the buttons compared with the window. The check after the loop would fail if the path
    // filter let too few through, where the overlap checks alone would pass without comparing any.
    int testers = 0;
    for (const SeenButton& button : Inspection::VisibleButtons()) {
        // The tester's own buttons, such as the one that opens the panel.
        if (button.path.find("TestGestures/") == std::string::npos || button.object->IsWithin(*console.window))
            continue;
        ++testers;
        EXPECT_FALSE(window.Overlaps(button.rect)) << "the window covers " << button.path;
    }
    EXPECT_GE(testers, 2);
    // The view stands at the newest line here, so it has to follow the line added now.
    Log::Info("A lantern more");
    Do("run 0.2");
    EXPECT_TRUE(newestInSight()) << "a new line went out of sight";

    // Position 1 is the top of the list, where the oldest lines are. A new line must then leave
    // the view where the tester put it.
    console.scroll->SetNormalizedPosition(1);
    Log::Info("And another");
    Do("run 0.2");
    EXPECT_FALSE(newestInSight()) << "a tester reading back is pulled down";
    Do("tap HideLog; run 0.2");
}

}  // namespace
}  // namespace glimmer::qa
