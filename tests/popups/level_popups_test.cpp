/*
 * Walks through the popups around a level: the offer on the map, the pause menu, quitting, losing
 * and retrying, along with the reading of a level's goal from its text. Tests of the offer start
 * on a map cleared of popups, the others mostly inside the easy level. Scripted taps and keys
 * drive the game, and the checks read the popup stack, the game status, the wallet and the
 * preferences. A script has to let enough time pass for a popup to come or go before the next
 * check.
 */
#include "tests/popups/level_popups_test.h"

#include "content/levels/level_system_finder.h"
#include "features/crown/crown_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/piggy_bank/piggy_map_button.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/storage/preferences.h"
#include "popups/legacy/menu_game_over_popup.h"
#include "popups/legacy/small_popups.h"
#include "popups/level/level_goal.h"
#include "popups/level/menu_play_popup.h"
#include "popups/lose/menugameover.h"
#include "ui/kit/kit.h"

namespace glimmer::popups {
namespace {

using economy::LifeManager;
using gameplay::GameStatus;
using gameplay::ModeGame;

TEST(LevelGoal, ARoundLevelShowsTheMushroomUnlessItsCentrePieceIsInPlace) {
    // Each filler row is followed by an empty line, as the level text has it. With 11 fillers the
    // centre row is the twelfth row of pieces.
    const auto level = [](const std::string& header, int fillers, const std::string& centreRow) {
        std::string text = header;
        for (int line = 0; line < fillers; ++line) text += "1 1 1 1 1 1\n\n";
        return text + centreRow;
    };
    // A round level stays Rounded when the sixth piece of the twelfth row is 7, and turns to Egg
    // otherwise, as in the second case, where the 7 stands fifth. A double space adds no piece,
    // extra header lines do not shift the rows, and a level too short to have that piece stays
    // Rounded. The later of two MODE lines decides, and an unreadable mode gives Vertical.
    const std::pair<std::string, ModeGame> cases[] = {
        {level("MODE 1\n", 11, "1 1  1 1 1 7 1"), ModeGame::Rounded},
        {level("MODE 1\r\n", 11, "1 1 1 1 7 1 1"), ModeGame::Egg},
        {level("MODE 1\nREVISION 2\nLEVEL TYPE Hard\n", 11, "1 1 1 1 1 7"), ModeGame::Rounded},
        {level("MODE 1\n", 3, ""), ModeGame::Rounded},
        {level("MODE 1\n", 11, "1 1"), ModeGame::Rounded},
        {level("MODE 1\nMODE 8\n", 11, "1 1 1 1 1 1"), ModeGame::Key},
        {"MODE x", ModeGame::Vertical},
    };
    for (const auto& [text, mode] : cases) EXPECT_EQ(ProcessGameDataFromString(text), mode) << text;
}

class PreLevelTest : public LevelPopupsTest {
protected:
    // The player is placed just short of the level, and the level data is loaded before the popup
    // is chosen. The getter may choose something other than the usual offer, such as the
    // connection notice, so callers check which popup came.
    void Offer(int level) {
        StaticPlayerPref::SetLastOpenedLevel(level - 1);
        StaticPlayerPref::SetOpenLevel(level);
        content::LevelSystemFinder::LoadDataFromLocal();
        Open(MenuPlayPopup::GetMenuPlayOrNoConnectionForLevel(level));
    }

    void CalmMap() {
        OpenMap();
        ui::PopupManager::Instance->CloseAllPopups();
        // The booster tutorial is stored as well advanced. PlayNeedsALife sets it back to 1 to
        // watch it move on.
        Preferences::SetInt("BoostTutorial", 4);
        Do("run 1");
    }
};

TEST_F(PreLevelTest, TheBoostersOpenAtTheirLevels) {
    CalmMap();
    // The levels sit on both sides of each threshold: the first booster opens at 7 and the second
    // at 17.
    for (const auto& [level, boosters] : {std::pair(6, 0), {7, 1}, {16, 1}, {17, 2}}) {
        Offer(level);
        EXPECT_TRUE(Sees(fmt::format("LEVEL {}", level)));
        // Each answer counts as 0 or 1, so the sum is the number of boosters shown.
        EXPECT_EQ(Sees("AimBoost") + Sees("ExtraSwitchBallsBoost"), boosters) << level;
        // Even levels are closed by the button and odd ones by the key, so both ways are covered.
        Do(level % 2 == 0 ? "tap Close; run 1" : "key Escape; run 1");
        EXPECT_EQ(Popups(), "");
    }
}

TEST_F(PreLevelTest, PlayNeedsALife) {
    UseLevel(5, easy.Text());
    CalmMap();
    LifeManager::SetSingleLifeCount(0);
    Offer(5);
    EXPECT_TRUE(Sees("Clear all bubbles"));
    Do("tap Play; run 1");
    // The shop opens over the offer and leaves it in place.
    EXPECT_EQ(Popups(), "MenuPlay LifeShop");

    LifeManager::SetSingleLifeCount(1);
    Preferences::SetInt("BoostTutorial", 1);
    // Close removes only the shop, so the same offer's Play can then spend the new life.
    Do("tap Close; run 1; tap Play; until scene game; until status Playing");
    EXPECT_EQ(State()["level"].AsInt(), 5);
    EXPECT_EQ(Preferences::GetInt("BoostTutorial"), 2);
}

TEST_F(PreLevelTest, ALevelOutOfReachSaysWhy) {
    using Map = ui::PopupReferenceHolderMap;
    CalmMap();
    StaticPlayerPref::SetOpenLevel(99'999);
    // This only asks for the popup and does not open it, yet the events already name the store.
    EXPECT_EQ(MenuPlayPopup::GetMenuPlayOrNoConnectionForLevel(99'999), Map::UpdateGame());
    EXPECT_TRUE(Contains(Do("events").ToString(), "example/store"));

    Do("network off; run 1");
    // A level far ahead needs the network, while level 2 is still offered without it.
    Offer(5000);
    EXPECT_EQ(Popups(), "NoConnection");
    Do("tap Close; run 1");
    Offer(2);
    EXPECT_EQ(Popups(), "MenuPlay");
}

TEST_F(PreLevelTest, AHardLevelExplainsItsMultiplier) {
    // The line has to be added before Text is called, since the level is handed over as finished
    // text.
    easy.extraLines = "LEVEL TYPE VeryHard\n";
    UseLevel(5, easy.Text());
    CalmMap();
    Offer(5);
    EXPECT_EQ(Popups(), "VeryHardLevelMenuPlay");
    Do("tap HardInfo; until text \"Rewards in events and tournaments are x 5\" 1; run 1");
    EXPECT_FALSE(Sees("PiggyBank/"));
    // A press away from the button dismisses the explanation, and the offer beneath still takes
    // its Play tap.
    Do("press 20 900; release; run 0.1");
    EXPECT_FALSE(Sees("Rewards in events"));
    Do("tap Play; until scene game");
}

TEST_F(PreLevelTest, ThePiggyInfoTakesNoTapUntilItIsComplete) {
    CalmMap();
    Open(ui::PopupReferenceHolderMap::PiggyInfo());
    // Both inputs arrive too early and must be dropped, not kept for later. The run that follows
    // outlasts the opening, and only then does a tap count.
    Do("tap Continue; key Escape; run 1.5");
    EXPECT_FALSE(features::PiggyBankManager::Instance->IsTutorialShown());
    Do("tap Continue; run 1");
    EXPECT_TRUE(features::PiggyBankManager::Instance->IsTutorialShown());
    EXPECT_FALSE(Contains(Popups(), "PiggyInfo"));
}

TEST_F(PreLevelTest, ThePiggysBarWaitsForTheStarsThatAreStillToFlyIn) {
    CalmMap();
    features::PiggyBankManager& bank = *features::PiggyBankManager::Instance;
    const int capacity = bank.currentBank.HardReward();
    bank.SetProgressSafely(capacity / 2);
    // The bar leaves out the stars still on their way: a half minus a quarter shows 0.25. UpdateUI
    // then brings it to the full half. The divisions are whole-number ones, so the exact
    // comparison relies on a capacity divisible by four.
    bank.IncreasedProgressAmount = capacity / 4;
    SceneObject& button = features::PiggyMapButton::Face().AddTo(Canvas::Create("Test"));
    Do("run 1");
    EXPECT_FLOAT_EQ(button.GetInChildren<ui::ProgressView>()->Value(), 0.25f);
    bank.UpdateUI.Raise();
    Do("run 1");
    EXPECT_FLOAT_EQ(button.GetInChildren<ui::ProgressView>()->Value(), 0.5f);
}

TEST_F(LevelPopupsTest, ARetryNeedsALife) {
    Play(easy);
    // The loss is set by hand, which spares the test from playing the level out.
    gameplay::InGameManager::Instance->SetCurrentGameState(GameStatus::Lose);
    LifeManager::SetSingleLifeCount(0);
    Open(Game::GameOverSelectBooster());
    Do("tap Play; run 1");
    EXPECT_EQ(Popups(), "GameOverSelectBooster LiveShop");
    // The key closes only the popup on top, so the retry is still there for the next tap.
    Do("key Escape; run 1");
    EXPECT_EQ(Popups(), "GameOverSelectBooster");

    LifeManager::SetSingleLifeCount(1);
    Do("tap Play; until status Playing");
    EXPECT_EQ(Popups(), "");
}

TEST_F(LevelPopupsTest, GameOverLeadsToTheMap) {
    levelNumber = 7;
    for (const char* way : {"tap Close", "key Escape"}) {
        // The way before ended on the map, so the level has to be started again.
        Play(easy);
        gameplay::InGameManager::Instance->SetCurrentGameState(GameStatus::Lose);
        Open(Game::GameOverSelectBooster());
        Do(std::string(way) + "; until scene Map; until ready");
    }
}

TEST_F(LevelPopupsTest, ARetryOffersTheBoostersThatTheMapOffered) {
    // These are the same thresholds as on the map, and the level number must be set before Play
    // starts the level.
    for (const auto& [level, boosters] : {std::pair(6, 0), {7, 1}, {16, 1}, {17, 2}}) {
        levelNumber = level;
        Play(easy);
        gameplay::InGameManager::Instance->SetCurrentGameState(GameStatus::Lose);
        Open(Game::GameOverSelectBooster());
        EXPECT_EQ(Sees("AimBoost") + Sees("ExtraSwitchBallsBoost"), boosters) << level;
    }
}

TEST_F(LevelPopupsTest, QuittingCostsOneLifeAndTheCrown) {
    easy = {.rows = {"b r r r r r r r r", "r r r r r r r r"}};
    // Quitting costs the same before the first shot as after it.
    for (const bool throws : {false, true}) {
        Play(easy);
        // The lives are read after the level has started, so the difference covers quitting alone.
        const int lives = Wallet().singleLife;
        features::CrownManager::SetCrownNumber(3);
        if (throws) Do("shoot 0; until ready");
        // The menu is opened, left and opened again, to show that resuming once does not lose the
        // crown warning.
        Do("key Escape; run 1; tap Play; until status Playing; key Escape; run 1");
        EXPECT_TRUE(Sees("You will lose your crown!")) << throws;
        Do("tap Quit");
        // A second tap may find no button, which Try allows. If it does land, it must not cost
        // another life.
        Try("tap Quit");
        Do("until scene Map; until ready");
        EXPECT_EQ(Wallet().singleLife, lives - 1);
        // The crown falls from 3 to 1, not just by one step.
        EXPECT_EQ(features::CrownManager::CrownNumber(), 1);
        EXPECT_EQ(Preferences::GetInt("Level_4_FirstTry"), 1);
    }
}

TEST_F(LevelPopupsTest, ThePauseMenuHoldsTheLevelUntilEveryPopupHasGone) {
    Play(easy);
    // From the quit question, Play and Close clear both popups at once, while the key goes back
    // one popup at a time and so is pressed twice.
    for (const char* way : {"tap Play", "tap Close", "key Escape", "tap Quit; run 1; tap Play",
                            "tap Quit; run 1; tap Close", "tap Quit; run 1; key Escape; run 1; key Escape"}) {
        Do("tap Settings; run 1");
        EXPECT_EQ(Status(), GameStatus::Paused);
        Do(std::string(way) + "; run 1");
        EXPECT_EQ(Popups(), "") << way;
        EXPECT_EQ(Status(), GameStatus::Playing) << way;
    }
    // The question keeps the level paused just as the menu does.
    Do("tap Settings; run 1; tap Quit; run 1");
    EXPECT_EQ(Status(), GameStatus::Paused);
    Do("tap Play; run 1; shoot 0; until status Win");
    // Once the level is won the settings must not open, whether or not the button can still be
    // tapped.
    Try("tap Settings");
    EXPECT_EQ(Popups(), "");
}

TEST_F(LevelPopupsTest, TheSwitchesHoldAcrossARestart) {
    // This script runs as a game of its own before the one under test, so the values must come
    // from storage. Music is tapped once and ends off, sound twice and ends on again.
    EarlierRun(
        "start; until button Play; tap Play; until status Playing; until ready; tap Settings; run 1; tap Music; "
        "tap Sound; tap Sound; run 0.1",
        true);
    OpenMap();
    // The default of -1 tells a value that was never saved from one saved as off.
    EXPECT_EQ(Preferences::GetInt("Music", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 1);

    ui::PopupManager::Instance->CloseAllPopups();
    Do("run 1");
    Open(ui::PopupReferenceHolderMap::MapSettings());
    // The key closes the story and returns to the settings, and a second key is needed to leave
    // those.
    Do("tap Music; tap Info; run 1; tap Story; key Escape; run 1");
    EXPECT_EQ(Preferences::GetInt("Music"), 1);
    EXPECT_EQ(Popups(), "MapSettings");
    Do("key Escape; run 1");
    EXPECT_EQ(Popups(), "");
}

TEST_F(LevelPopupsTest, TheOlderPopupsLeadOnToGameOver) {
    Play(easy);
    Open(Game::LiveReward());
    Do("tap Close; until popup PreGameOver; run 1; tap Play; until popup GameOverSelectBooster");

    Play(easy);
    // Having no life is logged when this popup opens, but its Play still leads to the booster
    // popup and not to a shop.
    LifeManager::SetSingleLifeCount(0);
    Open(Game::GameOver());
    EXPECT_TRUE(Contains(Do("events").ToString(), "No_Heart"));
    Do("tap Play; run 1");
    EXPECT_EQ(Popups(), "GameOverSelectBooster");

    Play(easy);
    Open(Game::GameOver());
    Do("tap Close; until scene Map");
}

TEST_F(LevelPopupsTest, TheOlderComponentsStillWork) {
    Play(easy);
    SceneObject& object = SceneObject::Create("Older");
    auto& settings = object.Add<GameSettingsManager>();
    settings.musicOffIcon = object.AddChild("Off");
    // The first call switches the music off and the second on again, and the icon shows only while
    // it is off.
    for (const int music : {0, 1}) {
        settings.MusicControl();
        EXPECT_EQ(Preferences::GetInt("Music"), music);
        EXPECT_EQ(settings.musicOffIcon->IsActiveSelf(), music == 0);
    }
    object.Add<MenuGameOverPopup>();
    // Adding the component is enough to log the event; no button is needed.
    EXPECT_TRUE(Contains(Do("events").ToString(), "Total_Stars"));

    Image& mask = object.Add<Image>();
    mask.fill.amount = 0;
    object.Add<OpenCloseTimed>().timerMask = mask;
    Do("run 3");
    // The mask has gone from empty to half in 3, and the next 3.1 brings the total just past 6, by
    // which time the object is switched off.
    EXPECT_NEAR(mask.fill.amount, 0.5f, 0.01f);
    object.Add<MenuSharePopup>();
    Do("run 3.1");
    EXPECT_FALSE(object.IsActiveSelf());
    object.Destroy();
    // The level's end popup still comes after the object that carried these components is gone.
    Do("until popup MenuComplete 1");
}

}  // namespace
}  // namespace glimmer::popups
