/*
 * Opens the level card at a given step of the booster tutorial and checks that the hint gives its
 * free booster, whether a tap or time ends it. Both tests go through one helper, which leaves the
 * hint on the screen, and then start the level to show that Play works again.
 */
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/preferences.h"
#include "shooting/boosters/boost_variables.h"
#include "shooting/boosters/booster_manager.h"
#include "tests/support/game_test.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using economy::BoostType;
using shooting::BoosterManager;

class BoostTutorialTest : public GameTest {
protected:
    // The step is stored before the start, since the card reads it to choose its hint. It must
    // already be one higher while the hint is still up, and Play must refuse a tap until the hint
    // ends.
    void OpenLevelCard(int completed, int step) {
        Do(fmt::format("set BoostTutorial int {}; start; until button Play", step));
        StaticPlayerPref::SetLastOpenedLevel(completed);
        StaticPlayerPref::SetOpenLevel(completed + 1);
        ui::SceneController::Instance->GoToMap(ui::SceneNames::Map, true, true);
        Do("until scene Map; until ready");
        ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::MenuPlay());
        Do(R"(until text "The first one is free"; run 0.5)");
        EXPECT_FALSE(Try("tap Play")["ok"].AsBool());
        EXPECT_EQ(Preferences::GetInt("BoostTutorial"), step + 1);
    }
};

TEST_F(BoostTutorialTest, ATapEndsTheAimHintAndGivesItsBooster) {
    OpenLevelCard(6, 0);
    Do("press 20 20; release");
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::AimBoost), 1);
    EXPECT_TRUE(shooting::BoostVariables::AimBoost());
    Do("tap Play; until scene game");
}

TEST_F(BoostTutorialTest, TheExtraSwitchHintEndsByItself) {
    OpenLevelCard(16, 2);
    // Nothing is tapped here; waiting is enough to get the booster.
    Do("run 6");
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::ExtraSwitchBallsBoost), 1);
    Do("tap Play; until scene game");
}

}  // namespace
}  // namespace glimmer::popups
