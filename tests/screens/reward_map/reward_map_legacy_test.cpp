/*
 * Checks the older reward map components against the current preferences, gift store and popups.
 * Most tests launch the game, put a component on a fresh object and call it directly, and some
 * first visit the scene whose popups it uses. Several components act as soon as they are added or
 * switched on, so preferences, names and references are set before that moment. The last tests
 * need no game and check plain functions for goals, dresses and gift sets.
 */
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/application.h"
#include "platform/runtime/scenes.h"
#include "platform/text/localization.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "popups/popups_setup.h"
#include "popups/settings/settings_popups.h"
#include "screens/reward_map/legacy/reward_game_views.h"
#include "tests/features/feature_test.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::ui::legacy {
namespace {

using economy::GiftType;
using features::RewardMapManager;

class RewardGameLegacy : public features::FeatureTest {
protected:
    /// The reward map as the older screens see it, with the settings service its popup follows.
    void VisitRewardMap() {
        Visit("mapReward");
        popups::AddSettings(NewObject());
    }

    /// A claim component beside a gift view that reads the given set.
    LegacyRewardManager& ClaimOf(std::vector<economy::GiftClass> set) {
        // The set is appended to the shared economy's list, so the sets already there keep their
        // indices. With 5 sets before, the new one has index 5, which is the new size less one.
        auto& sets = economy::GameEconomyInitializer::Instance->gameEconomy.rewardGameGifts;
        sets.push_back({std::move(set)});
        SceneObject& object = NewObject();
        // The claim finds its gifts through this view, so both components go on the same object.
        object.Add<RewardGifts>().randomGiftNumber = static_cast<int>(sets.size()) - 1;
        return object.Add<LegacyRewardManager>();
    }
    static int Count(GiftType type) { return economy::GiftManager::Instance->ActualUserGifts()[type].IntValue; }
};

TEST_F(RewardGameLegacy, TheGiftClaimPaysOnceKeepsTheLastAmountOfAKindAndClearsTheStars) {
    Launch(0);
    RewardMapManager& map = *RewardMapManager::Instance();
    map.SetRewardIndex(3);
    for (int level = 1; level <= 10; ++level) Preferences::SetInt(RewardMapManager::StarsKey(level), 3);
    const int coins = Count(GiftType::Coin), fireballs = Count(GiftType::GamePlayBooster_Fireball);

    LegacyRewardManager& claim =
        ClaimOf({{GiftType::Coin, 40}, {GiftType::GamePlayBooster_Fireball, 1}, {GiftType::Coin, 25}});
    claim.getRewardGameGifts();
    // The second call must change nothing. Of the two coin entries the later one replaces the
    // earlier, so the total rises by 25, not by 65 for their sum or by 50 for two claims, and the
    // reward index goes from 3 to 4 only once.
    claim.getRewardGameGifts();
    EXPECT_EQ(Count(GiftType::Coin), coins + 25);
    EXPECT_EQ(Count(GiftType::GamePlayBooster_Fireball), fireballs + 1);
    EXPECT_EQ(map.RewardMapData().rewardIndex, 4);
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(Preferences::GetInt(RewardMapManager::StarsKey(level)), 0);
}

TEST_F(RewardGameLegacy, UnlimitedLivesComeInWholeHoursFromAnHourOnAndInMinutesBelow) {
    Launch(0);
    const auto remaining = [] {
        // Held at zero, so that time which has already run out does not enter the difference
        // below.
        return std::max(economy::LifeManager::Instance->RemainingUnlimitedTime().TotalMinutes(), 0.0);
    };
    // 90 minutes hold one whole hour and grant 60. 45 is below an hour and is granted as it
    // stands. 120 is exactly two hours and loses nothing.
    for (const auto [minutes, granted] : {std::pair(90, 60), std::pair(45, 45), std::pair(120, 120)}) {
        // The grants add up over the loop, so each is measured from the time left just before it.
        const double before = remaining();
        ClaimOf({{GiftType::UnlimitedLife, minutes}}).getRewardGameGifts();
        // The clock runs on between the two readings, hence the tolerance of a tenth of a minute.
        EXPECT_NEAR(remaining() - before, granted, 0.1) << minutes;
    }
}

TEST_F(RewardGameLegacy, StarComponentsSetTheStarsAndTheEndStarsOnlyRise) {
    Launch(0);
    using Pref = PlayerPrefsEnums;
    // Adding the component is enough to write the preference; no other call is needed.
    NewObject().Add<StarScore>(2);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::LevelStars), 2);
    // The end stars keep the higher value: a saved 3 survives a component of 2, while 1 rises to 2
    // and 0 to 3.
    for (const auto [before, component, after] : {std::tuple(3, 2, 3), std::tuple(1, 2, 2), std::tuple(0, 3, 3)}) {
        PlayerPrefsManager::SetPrefValue(Pref::LevelStarsEnd, before);
        NewObject().Add<StarScoreEnd>(component);
        EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::LevelStarsEnd), after) << before << " " << component;
    }
}

TEST_F(RewardGameLegacy, TheOlderPlayMarksTheFirstPlayAndOnlyItsLevelStartStartsALevel) {
    Launch(0);
    using Pref = PlayerPrefsEnums;
    PlayerPrefsManager::SetPrefValue(Pref::LevelStarsEnd, 2);
    // This object does not bear the level start's name, so Play only sets the mark and leaves the
    // end stars at 2.
    NewObject().Add<LegacyRewardManager>().Play();
    EXPECT_EQ(Preferences::GetInt("star5"), 1);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::LevelStarsEnd), 2) << "only the level start plays";

    SceneObject& menuPlay = NewObject();
    // The name decides what Play does, so it has to be set before the call. Under this one, Play
    // also clears the end stars and goes to the game scene.
    menuPlay.name = "MenuPlay";
    menuPlay.Add<LegacyRewardManager>().Play();
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::LevelStarsEnd), 0);
    Do("until scene game");
}

/// The older settings on the reward map: filled as they open, their switches flip by the off marks.
TEST_F(RewardGameLegacy, TheOlderSettingsShowTheVersionAndTheIdAndTheirSwitchesFlipByTheMarks) {
    Launch(0);
    VisitRewardMap();
    using Pref = PlayerPrefsEnums;
    // Set before the menu opens, because the popup fills its texts and switches as it opens.
    Preferences::SetString("playfabid", "ABC123");
    PlayerPrefsManager::SetPrefValue(Pref::Sound, 1);
    PlayerPrefsManager::SetPrefValue(Pref::Music, 1);
    LegacyRewardManager& menu = NewObject().Add<LegacyRewardManager>();
    menu.MenuSettings();
    Do("until popup Settings; until ready");
    auto* settings = PopupReferenceHolderRewardMap::Settings()->Content<popups::SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->versionText->Text(), "V " + Application::Version());
    EXPECT_EQ(settings->playFabIDText->Text(), "User Id :  ABC123");

    // A toggle in spite of its name: from 1 the first call gives 0 and shows the off mark, and the
    // second gives 1 and hides it.
    menu.SoundOff();
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::Sound), 0);
    EXPECT_TRUE(settings->soundOffIcon->IsActiveSelf());
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::Music), 1) << "one switch at a time";
    menu.SoundOff();
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::Sound), 1);
    EXPECT_FALSE(settings->soundOffIcon->IsActiveSelf());
    menu.MusicOff();
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::Music), 0);
    EXPECT_TRUE(settings->musicOffIcon->IsActiveSelf());

    menu.Info();
    Do("until popup FollowUs; until ready");
    EXPECT_FALSE(settings->Object().IsActiveSelf()) << "the settings make way";
}

TEST_F(RewardGameLegacy, TheOlderCloseAsksTheRewardMapsPopupsToCloseAndShowsTheLevelsAgain) {
    Launch(0);
    VisitRewardMap();
    SceneObject& levels = NewObject();
    // The close finds the levels by this name. The child starts hidden, so that the call can be
    // seen to show it again.
    levels.name = "LevelsMap";
    SceneObject& shown = levels.AddChild("Levels");
    shown.SetActive(false);
    PopupManager::Instance->OpenPopup(PopupReferenceHolderRewardMap::Settings());
    Do("until popup Settings; until ready");

    SceneObject& close = NewObject();
    close.name = "MenuPlay";
    // The component sits outside the settings popup, so the popup can close only if the call
    // reaches the popup stack.
    close.Add<LegacyRewardManager>().CloseMenu();
    Do("run 1");
    EXPECT_EQ(PopupManager::Instance->ActivePopup(), nullptr);
    EXPECT_TRUE(shown.IsActiveSelf());
}

TEST_F(RewardGameLegacy, TheOlderBackKeyHidesTheUiAndTheSettingsSwitchShowsAndHidesItsPanel) {
    Launch(0);
    VisitRewardMap();
    SceneObject& ui = NewObject();
    // The back key finds what to hide by this tag, not by a reference.
    ui.tag = "UI";
    NewObject().Add<LegacyRewardManager>();
    // The first tenth of a second lets the new component start before the key comes.
    Do("run 0.1; key Escape; run 0.1");
    EXPECT_FALSE(ui.IsActiveSelf());

    SceneObject& panel = NewObject();
    panel.SetActive(false);
    LegacyRewardManager& menu = NewObject().Add<LegacyRewardManager>();
    // The same call shows a hidden panel and hides a shown one.
    menu.ShowSettings(panel);
    EXPECT_TRUE(panel.IsActiveSelf());
    menu.ShowSettings(panel);
    EXPECT_FALSE(panel.IsActiveSelf());

    menu.GotoGame();
    Do("until scene game");
}

/// The older level start on the world map, with both boosters and their locks as the older popup held them.
TEST_F(RewardGameLegacy, TheOlderLevelStartShowsTheGoalAndUnlocksTheBoostersByProgress) {
    using Pref = PlayerPrefsEnums;
    // The two levels differ in number and mode. With 10 completed the level start reads level 11
    // in mode 2, and after 20 it reads level 21 in mode 9, which has no goal.
    UseLevel(11, "MODE 2\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n");
    UseLevel(21, "MODE 9\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n");
    Launch(10);
    Visit();
    // The parts of one level start that the checks look at. The scene owns them; these are plain
    // pointers.
    struct Start {
        SceneObject* aim;
        SceneObject* aimCheck;
        SceneObject* aimLock;
        SceneObject* switchLock;
        StarScore0* script;
    };
    const auto start = [] {
        SceneObject& object = NewObject();
        // Handed out inactive, so that a test can set preferences and texts first; the script
        // begins when the caller switches it on.
        object.SetActive(false);
        auto& script = object.Add<StarScore0>();
        Start parts{&object.AddChild("AimBoost"), nullptr, &object.AddChild("AimLock"), &object.AddChild("SwitchLock"),
                    &script};
        // Filled in only now, because the mark is a child of the aim booster made just above.
        parts.aimCheck = &parts.aim->AddChild("Check");
        parts.aim->SetActive(false);
        // Both lists share their indices: 1 is the aim booster and its lock, 2 the extra switch
        // and its lock. Slot 0 stays empty in both.
        script.boosts = {nullptr, parts.aim, &object.AddChild("ExtraSwitchBallsBoost")};
        script.locksBoosts = {nullptr, parts.aimLock, parts.switchLock};
        script.description = object.AddChild("Goal").Add<Label>();
        script.icon = object.AddChild("Icon").Add<Image>();
        return parts;
    };

    // The older level start's own objects, which the tutorial reaches by their paths.
    SceneObject& canvas = SceneObject::Instantiate({"Canvas", [](SceneObject&) {}});
    // The tutorial's paths begin at this name. If the search found another canvas first, the
    // objects built here would stay untouched and the later checks would mean nothing.
    ASSERT_EQ(Scenes::Find("Canvas"), &canvas);
    SceneObject& next = canvas.AddChild("MenuPlay").AddChild("Image").AddChild("Next");
    Button& nextButton = next.Add<Button>();
    SceneObject& aimInPopup = next.Parent()->AddChild("Boosters").AddChild("AimBoost");
    SceneObject& tutorial = canvas.AddChild("BoostTutorial");
    tutorial.SetActive(false);

    PlayerPrefsManager::SetPrefValue(Pref::LevelStars, 2);
    // An unfinished tutorial step falls back by one when the level start opens: 1 becomes 0 here,
    // and 3 becomes 2 for the second start.
    PlayerPrefsManager::SetPrefValue(Pref::BoostTutorial, 1);
    const Start first = start();
    first.script->Object().SetActive(true);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::LevelStars), 0);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::BoostTutorial), 0) << "the unfinished aim step again";
    EXPECT_FALSE(first.aimCheck->IsActiveSelf());
    EXPECT_TRUE(first.aimLock->IsActiveSelf()) << "not before the delay";
    // Long enough for the delay after which the goal and the locks are set. The tutorial itself
    // appears only in the next wait.
    Do("run 0.3");
    EXPECT_EQ(first.script->modeNumber, 2);
    EXPECT_EQ(first.script->description->Text(), Tr("SAVE THE CUTE ANIMALS"));
    EXPECT_FALSE(first.aimLock->IsActiveSelf());
    EXPECT_TRUE(first.aim->IsActiveSelf());
    EXPECT_TRUE(first.switchLock->IsActiveSelf()) << "the extra switch opens at 16";
    EXPECT_FALSE(nextButton.IsInteractable()) << "the aim booster's tutorial holds the level back";
    Do("run 0.3");
    EXPECT_TRUE(tutorial.IsActiveSelf());
    EXPECT_FALSE(aimInPopup.IsActiveSelf());

    // Past 16 both open; a mode the older screen never knew leaves the goal as it was, with an error.
    Reach(20);
    PlayerPrefsManager::SetPrefValue(Pref::BoostTutorial, 3);
    const Start second = start();
    second.script->description->SetText("as it was");
    // The log covers the whole test, so the new error is counted from this number.
    const int errors = Logged("Mode type not found error");
    second.script->Object().SetActive(true);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(Pref::BoostTutorial), 2);
    Do("run 0.3");
    EXPECT_EQ(second.script->modeNumber, 9);
    EXPECT_EQ(second.script->description->Text(), "as it was");
    EXPECT_EQ(Logged("Mode type not found error"), errors + 1);
    EXPECT_FALSE(second.aimLock->IsActiveSelf());
    EXPECT_FALSE(second.switchLock->IsActiveSelf());
}

TEST(OlderLevelStartGoals, EachOlderModeHasItsGoalAndOthersNone) {
    for (const auto [mode, goal] : {std::pair(0, "RELEASE THE EGGS"), std::pair(3, "Take out the eggs"),
                                    std::pair(7, "SAVE THE CUTE ANIMALS"), std::pair(8, "RELEASE THE EGGS")}) {
        // Stops here when there is no goal, since the next line reads through the pointer.
        ASSERT_NE(StarScore0::GoalOf(mode), nullptr) << mode;
        EXPECT_EQ(StarScore0::GoalOf(mode)->key, goal) << mode;
    }
    EXPECT_EQ(StarScore0::GoalOf(9), nullptr);
    // A negative mode gives null as well, so callers need only the null check.
    EXPECT_EQ(StarScore0::GoalOf(-1), nullptr);
}

TEST_F(RewardGameLegacy, TheFacebookBadgeShowsTheGiftUntilItIsReceived) {
    Launch(0);
    const auto badge = [] {
        SceneObject& object = NewObject();
        // The badge acts as it is switched on, so its text has to be bound before that.
        object.SetActive(false);
        Label& text = object.AddChild("Coins").Add<Label>();
        object.Add<StarCloseFacebook>().coinText = &text;
        object.SetActive(true);
        return std::pair(&object, &text);
    };
    const auto [shown, text] = badge();
    EXPECT_TRUE(shown->IsActiveSelf());
    EXPECT_EQ(text->Text(), fmt::format("+{}", economy::GameEconomyInitializer::Current().facebookGift.amount));
    Preferences::SetInt("FaceGift", 1);
    // Makes a new badge, as the preference is read when one is switched on.
    EXPECT_FALSE(badge().first->IsActiveSelf());
}

TEST(RewardGameDresses, OddRoundsAlternateUpToTheLastDressedOnes) {
    // Rounds that leave 1 when divided by four take the first dress, those that leave 3 the
    // second: 89 = 4 * 22 + 1 and 91 = 4 * 22 + 3. From 93 on there is neither, although 93 leaves
    // 1, and even rounds and 0 have none.
    for (const auto [round, first, second] :
         {std::tuple(1, true, false), std::tuple(3, false, true), std::tuple(89, true, false),
          std::tuple(91, false, true), std::tuple(93, false, false), std::tuple(95, false, false),
          std::tuple(2, false, false), std::tuple(0, false, false)}) {
        EXPECT_EQ(IsFirstDress(round), first) << round;
        EXPECT_EQ(IsSecondDress(round), second) << round;
    }
}

TEST(RewardGameGifts, AKindThatComesTwiceKeepsItsLastAmount) {
    // The later entry for unlimited life replaces the earlier, giving 90 and not 120. A kind that
    // the set does not name stays at 0.
    const RewardGameGift gift = RewardGameGift::Of({{{GiftType::UnlimitedLife, 30},
                                                     {GiftType::Unlimited_MenuplayBooster_AimBoost, 15},
                                                     {GiftType::UnlimitedLife, 90}}});
    EXPECT_EQ(gift.unlimitedLife, 90);
    EXPECT_EQ(gift.unlimitedAimMinutes, 15);
    EXPECT_EQ(gift.coin, 0);
}

}  // namespace
}  // namespace glimmer::ui::legacy
