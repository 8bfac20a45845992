/*
 * Puts single legacy scripts on objects made for the test, lets them run a moment, and checks what
 * they change and what they leave alone. What a script reads is in place before it is added: the
 * canvas with its named children, the session count or the stored level.
 */
#include "screens/legacy/older_menu_parts.h"

#include "features/crown/crown_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/input/input.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "popups/legacy/older_parts.h"
#include "tests/store/store_test.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::ui {
namespace {

class OlderMenuParts : public store::StoreTest {};

TEST_F(OlderMenuParts, TheMenuPartHidesItsExitAndShowsItsTest) {
    Start();
    // The part is given no references to these objects, so their names, odd spelling included, are
    // what ties them to it.
    SceneObject& canvas = SceneObject::Create("Canvas");
    SceneObject& test = canvas.AddChild("TestPopup");
    SceneObject& exit = canvas.AddChild("Exit");
    SceneObject& tutorial = canvas.AddChild("tutofacebok");
    test.SetActive(false);
    neversleep& menu = SceneObject::Create("neversleep").Add<neversleep>();
    Do("run 0.1");
    menu.Close();
    EXPECT_TRUE(test.IsActiveSelf());
    EXPECT_FALSE(exit.IsActiveSelf());
    EXPECT_TRUE(tutorial.IsActiveSelf()) << "only one of the two goes at a time";
    menu.Close();
    EXPECT_FALSE(tutorial.IsActiveSelf());
}

TEST_F(OlderMenuParts, AFirstRunHasNoCrownStreak) {
    Start();
    features::CrownManager::SetCrownNumber(4);
    // The streak of 4 is there so that its fall to 0 can be seen, and both values must be stored
    // before the part starts.
    Preferences::SetInt("Session", 0);
    SceneObject::Create("neversleep").Add<neversleep>();
    Do("run 0.1");
    EXPECT_EQ(features::CrownManager::CrownNumber(), 0);
}

TEST_F(OlderMenuParts, TheBoosterNoticeStepsAsideAndOffersTheLevelsToCome) {
    Do("set lastOpenedLevel int 4");
    OpenMap();
    // One popup may follow another, so this closes and waits until none is active; a leftover
    // would spoil the last check.
    while (PopupManager::Instance->ActivePopup()) {
        PopupManager::Instance->CloseAllPopups();
        Do("until ready");
    }
    newBoost& notice = SceneObject::Create("newBoost").Add<newBoost>();
    Do("run 0.1");
    // One above the stored 4.
    EXPECT_EQ(notice.lastOpenedLevel, 5);
    notice.Next();
    EXPECT_EQ(notice.Object().LocalPosition().x, newBoost::OffScreenX);
    Do("run 3.5");
    // Level 4 is far below the unlocked levels: nothing opens.
    EXPECT_EQ(Popups(), "");
}

TEST_F(OlderMenuParts, TheOlderRemoveAdsAndAudioScriptsOnlyLook) {
    Start();
    StaticPlayerPref::SetRemoveAdsActive(true);
    SceneObject& object = SceneObject::Create("Older");
    popups::removeBtn& button = object.Add<popups::removeBtn>();
    object.Add<popups::AudioSettingsUI>();
    // The fallback of -1 tells a missing value from a stored 0, so a script that merely wrote a
    // default would be noticed.
    const int music = Preferences::GetInt("Music", -1);
    Do("run 0.1");
    EXPECT_TRUE(button.removeAdsActive);
    EXPECT_EQ(Preferences::GetInt("Music", -1), music);
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive());
}

}  // namespace
}  // namespace glimmer::ui
