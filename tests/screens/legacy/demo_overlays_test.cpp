/*
 * Drives the legacy test overlays by the texts of their buttons and the names of their fields,
 * then checks what they leave in the preferences, the gem count, the reward map's data and the
 * log. A button's text can hold a value typed just before, as in "Complete 3 level", so the field
 * has to be filled before that button can be tapped by name. The finders at the end are judged by
 * their log lines alone.
 */
#include "screens/legacy/demo_overlays.h"

#include "economy/wallet/gem_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/language/language_setter.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "tests/store/store_test.h"

namespace glimmer::ui {
namespace {

class DemoOverlays : public store::StoreTest {
protected:
    template <class Overlay>
    Overlay& OnTheMap() {
        OpenMap();
        Overlay& overlay = SceneObject::Create("Overlay").Add<Overlay>();
        Do("run 0.2");
        return overlay;
    }
    // Two backspaces make room for the new text, so what stands in the field must be at most two
    // characters long, or its start would remain.
    void Enter(std::string_view field, std::string_view text) {
        Do(fmt::format("tap {}; key Backspace; key Backspace; type {}; run 0.1", field, text));
    }
};

TEST_F(DemoOverlays, TheMapsOverlayWritesTheOlderStarsAndKeepsTheLanguageThroughAClear) {
    TestLevelGUI& overlay = OnTheMap<TestLevelGUI>();
    Do("tap \"Show API tests\"; run 0.2");
    Enter("LevelNumber", "3");
    Enter("StarsCount", "2");
    // The backspaces empty the field of its 3 before the x arrives, so neither an empty text nor a
    // letter may disturb the number.
    Enter("LevelNumber", "x");
    EXPECT_EQ(overlay._levelNumber, 3) << "a text that is no number keeps the one before";
    Do("tap \"Complete 3 level\"; run 0.2");
    // Completing level 3 writes the stars of the levels below it as well: 1, 2 and 3 get two each,
    // and 4 gets no key.
    for (const char* key : {"Level.001.StarsCount", "Level.002.StarsCount", "Level.003.StarsCount"}) {
        EXPECT_EQ(Preferences::GetInt(key), 2) << key;
    }
    EXPECT_FALSE(Preferences::HasKey("Level.004.StarsCount"));

    const int coins = economy::GemManager::Gems();
    Do("tap \"Add 500 Gems\"; run 0.2");
    EXPECT_EQ(economy::GemManager::Gems(), coins + 500);

    // The button's text contains the current language, so the script is put together from it
    // before the tap changes it.
    Do("tap \"Hide API tests\"; run 0.2; tap \"Change Language (" + GameLanguage() +
       ")\"; run 0.2; tap GERMAN; run 0.2");
    EXPECT_EQ(GameLanguage(), "German");
    Do("tap \"Hide Change Language\"; run 0.2; tap \"Show API tests\"; run 0.2; tap \"PlayerPrefs CLEAR ALL\"; run "
       "0.5");
    // The missing star key proves that the clear took place; only then does the language still
    // being German mean anything.
    EXPECT_FALSE(Preferences::HasKey("Level.001.StarsCount"));
    EXPECT_EQ(GameLanguage(), "German");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(DemoOverlays, TheRewardMapsOverlayKeepsItsStarsApartAndSetsTheRound) {
    TestLevelGUIReward& overlay = OnTheMap<TestLevelGUIReward>();
    Do("log; tap \"Show API tests\"; run 0.2");
    Enter("LevelNumber", "2");
    Do("tap \"Complete 2 level\"; run 0.2");
    // No star count was typed here, so 3 is what the overlay starts with. The R_ in front keeps it
    // apart from the key of the ordinary map.
    EXPECT_EQ(Preferences::GetInt("R_Level.002.StarsCount"), 3);
    EXPECT_FALSE(Preferences::HasKey("Level.002.StarsCount"));
    EXPECT_EQ(Logged("Stars count 3 of level 2 saved."), 1);

    Do("tap \"Hide API tests\"; run 0.2; tap \"Change Reward Game Number\"; run 0.2");
    Enter("RewardGameNumber", "4");
    EXPECT_EQ(overlay._RewardGameNumber, 4);
    Do("tap \"RG Number 4\"; run 0.2");
    EXPECT_EQ(features::RewardMapManager::Instance()->RewardMapData().rewardIndex, 4);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(DemoOverlays, TheLanguageOverlayOffersItalianAndSaysWhatIsChosen) {
    OnTheMap<TestGameLanguage>();
    Do("tap \"Show Change Languages\"; run 0.2; tap ITALIAN; run 0.2; tap \"Hide Change Languages\"; run 0.2");
    EXPECT_EQ(GameLanguage(), "Italian");
    EXPECT_TRUE(Do("until text \"Current Language: Italian\" 1")["ok"].AsBool());
}

TEST_F(DemoOverlays, TheFindersLogWhatTheyFind) {
    OpenMap();
    Do("log");
    SceneObject& object = SceneObject::Create("Watched");
    object.Add<OnEnableFinder>();
    // Switched off and destroyed before a frame has run, the object must still report each event
    // exactly once, so destroying it while inactive may not log a second OnDisable.
    object.SetActive(false);
    object.Destroy();
    Do("run 0.1");
    for (const char* event : {"OnEnable", "OnDisable", "OnDestroy"}) {
        EXPECT_EQ(Logged(std::string(event) + " got triggered from : Watched !. Please remove after use! "), 1)
            << event;
    }
    FindButtonsWithOnClick::FindInScene();
    EXPECT_GT(Logged("Button with event(s): "), 0);
}

}  // namespace
}  // namespace glimmer::ui
