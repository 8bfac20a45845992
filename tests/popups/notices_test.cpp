/*
 * Takes the game from the menu to the map with scripted commands and checks when the update popup
 * opens there, how it can be left and where its button leads. The remote values go into the
 * options before the game starts. The outcome is then read back from the dumped state, the events
 * and the stored preferences.
 */
#include <gmock/gmock.h>

#include "platform/runtime/application.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "popups/notices/update_popups.h"
#include "services/config/app_variables.h"
#include "tests/support/game_test.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using testing::HasSubstr;
using testing::Not;

class UpdatePrompt : public GameTest {
protected:
    // Call this before `ToMap`, which starts the game with these options. "1" and "0" offer an
    // update that the player may close, "1" and "1" one that stays open.
    void Serve(const char* available, const char* forced) {
        options.game.standIns.remoteConfig.Set("IsUpdateAvailable", available);
        options.game.standIns.remoteConfig.Set("ForceUpdate", forced);
    }
    void ToMap() { Do("set lastOpenedLevel int 3; start; until button Play; tap Play; until scene Map"); }
    bool IsOpen() { return Do("state").ToString().find("UpdateGame") != std::string::npos; }
    std::string Store() { return services::AppVariables::MarketUri().Android; }
};

TEST_F(UpdatePrompt, OpensOnceARunAndItsButtonLeadsToTheStore) {
    Serve("1", "0");
    ToMap();
    Do("until popup UpdateGame; run 1; events");
    Do("tap UpdateNow; run 1");
    EXPECT_THAT(Do("events").ToString(), HasSubstr(Store()));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Do("get gameVersionUpdated")["value"], Json(1));
    EXPECT_EQ(Preferences::GetString("LastAppVersion"), Application::Version());
    // Equal numbers mark the prompt as shown in the current run, so the second way to the map
    // below must pass without it.
    EXPECT_EQ(Preferences::GetInt("UpdateSession"), Preferences::GetInt("Session"));

    // The map again from the menu, in the same run: not again.
    Do("until ready");
    ui::SceneController::Instance->GoToMenu();
    Do("until scene menu; until button Play; tap Play; until scene Map; until ready");
    EXPECT_FALSE(IsOpen());
}

TEST_F(UpdatePrompt, ComesBackInTheNextRunAndClosesAsAnyPopup) {
    Serve("1", "0");
    // The earlier run closes the popup by its button and the new one by Escape, so both ways out
    // are covered.
    EarlierRun(
        "set lastOpenedLevel int 3; start; until button Play; tap Play; until popup UpdateGame; run 1; tap Close");
    ToMap();
    Do("until popup UpdateGame; run 1; key Escape; run 1");
    EXPECT_FALSE(IsOpen());
    Do("until ready");
}

TEST_F(UpdatePrompt, AForcedUpdateHasNoWayOutButTheStore) {
    Serve("1", "1");
    ToMap();
    Do("until popup UpdateGame; run 1");
    EXPECT_FALSE(Try("tap Close")["ok"].AsBool());
    Do("key Escape; run 1");
    EXPECT_TRUE(IsOpen());
    Do("events; tap UpdateNow; run 1");
    EXPECT_THAT(Do("events").ToString(), HasSubstr(Store()));
    EXPECT_TRUE(IsOpen());
}

TEST_F(UpdatePrompt, TheStorePageIsTheRunningPlatformsAndNoneElsewhere) {
    Do("start; until button Play");
    const services::AppVariables::Market& market = services::AppVariables::MarketUri();
    EXPECT_EQ(market.Current(), market.Android);
    EXPECT_THAT(market.Android, HasSubstr(Settings::GetString("app.identifier")));
    EXPECT_EQ(market.Current("IPhonePlayer"), market.Apple);
    EXPECT_EQ(market.Current("WindowsEditor"), "");
    EXPECT_EQ(Logged("Market URI not set for platform: WindowsEditor"), 1);
}

class NoUpdatePrompt : public UpdatePrompt, public testing::WithParamInterface<const char*> {};

TEST_P(NoUpdatePrompt, IsShownForAValueThatIsNotAboveZero) {
    // The forced flag is on for each tested value, which shows that it opens nothing without an
    // available update.
    Serve(GetParam(), "1");
    ToMap();
    Do("until ready");
    EXPECT_FALSE(IsOpen());
    EXPECT_THAT(Do("events").ToString(), Not(HasSubstr(Store())));
}

// Empty and non-numeric text count like zero here.
INSTANTIATE_TEST_SUITE_P(Values, NoUpdatePrompt, testing::Values("0", "", "-2", "soon"));

TEST_F(UpdatePrompt, WaitsForTheRemoteValues) {
    Serve("1", "0");
    // An update is on offer, yet its values cannot arrive; the map still has to become ready.
    Do("service config fail");
    ToMap();
    Do("until ready");
    EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace glimmer::popups
