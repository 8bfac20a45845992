/*
 * Plays levels through to a win or a loss and checks what is saved: progress, stars, lives, fail
 * counts, crowns and reported events. A typical test starts a level, then changes the saved state
 * to set up its situation, and finishes with Win or a forced loss. The order matters, because the
 * state after Play stands for what the player had on entering. The same win is run as a new level,
 * a replay and a reward map level, and the differences between the results are the point.
 */
#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "features/crown/crown_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/ending/level_ending.h"
#include "gameplay/ending/tick_game_level_cleared_screen.h"
#include "gameplay/ending/tick_game_win_actions.h"
#include "gameplay/ending/win_record.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/storage/preferences.h"
#include "tests/gameplay/level_test.h"
#include "ui/popup_stack/popup_catalogue.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::gameplay {
namespace {

using economy::LifeManager;

class EndingTest : public LevelTest {
protected:
    /// One shot straight up clears it, and leaves two moves.
    const TestLevel easy{.rows = {". . . . b b b"}, .moves = 3, .extraLines = "REVISION 3\n"};

    /// Until the banner has gone and the player has been handed on.
    void Win() { Do("shoot 0; until status Win; until log \"Game Win Tick | Level Actions\"; run 0.1"); }

    // Searches the text of all events for the name, so a longer name that contains it would match
    // too.
    bool WasReported(std::string_view name) {
        const std::string events = Do("events").ToString();
        return events.find(name) != events.npos;
    }
};

TEST_F(EndingTest, ANewWinCompletesTheLevelAndGivesTheLifeBack) {
    levelNumber = 20;
    Play(easy);
    // Starts from two fails, so that the zero expected below shows a reset and not just an
    // untouched value.
    SetFrontierFailCount(2);
    features::CrownManager::SetCrownNumber(2);
    std::vector<std::string> heard;
    LevelEnding::Instance->won.push_back([&](const LevelResult& result) {
        // Gives "20.3 with 2, new" for level 20, revision 3, won with one of its three moves.
        heard.push_back(
            fmt::format("{} with {}{}", result.Code(), result.remainingMoves, result.newLevel ? ", new" : ""));
    });
    TickGameLevelClearedScreen::OnLevelClearedDestroy.Subscribe(this, [&] { heard.push_back("banner"); });
    int livesAtWin = 0;
    // Samples the lives as the game loop ends: still 4 there, and 5 only after the win has been
    // handed on. Reading them just at the end would not show that the life was taken and given
    // back.
    GameLooperManager::Instance->OnMainGameLoopEnd.Subscribe(this,
                                                             [&] { livesAtWin = LifeManager::SingleLifeCount(); });

    Win();
    EXPECT_EQ(heard, (std::vector<std::string>{"20.3 with 2, new", "banner"}));
    EXPECT_EQ(livesAtWin, 4);
    EXPECT_EQ(LifeManager::SingleLifeCount(), 5);
    EXPECT_EQ(GameplayDataManager::Instance->RemainingMoves(), 0);
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 20);
    EXPECT_EQ(StaticPlayerPref::FirstTryWin(), 0);
    EXPECT_EQ(FrontierFailCount(), 0);
    EXPECT_EQ(LevelStarController::TryGetLevelStarValue(20), 1);
    EXPECT_EQ(features::CrownManager::CrownNumber(), 3);
    EXPECT_TRUE(WasReported("TW_Level_20_Completed"));
}

TEST_F(EndingTest, AReplayKeepsTheProgressAndTheBetterStars) {
    levelNumber = 20;
    Play(easy);
    // Moves the furthest level past 20, which turns this win into a replay.
    StaticPlayerPref::SetLastOpenedLevel(25);
    // The easy win earns one star in the test above, so a stored three must survive it.
    LevelStarController::UpdateLevelStar(20, 3);
    SetFrontierFailCount(2);

    Win();
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 25);
    EXPECT_EQ(StaticPlayerPref::FirstTryWin(), -1);
    EXPECT_EQ(FrontierFailCount(), 2);
    EXPECT_EQ(LevelStarController::TryGetLevelStarValue(20), 3);
    EXPECT_FALSE(WasReported("TW_Level_20_Completed"));
}

TEST_F(EndingTest, AWinOnTheRewardMapAdvancesOnlyThatMap) {
    levelNumber = 20;
    Play(easy);
    const Ref<features::RewardMapManager> map = features::RewardMapManager::Instance();
    map->OnRewardMap = true;
    // With progress at 2, the selected third level is the next one on the map, and winning it
    // moves progress to 3.
    map->IncreaseProgress(2);
    StaticPlayerPref::SelectedLevel = 3;
    LifeManager::SetSingleLifeCount(2);

    Win();
    EXPECT_EQ(map->RewardMapData().progress, 3);
    EXPECT_EQ(Preferences::GetInt("R_Level.003.StarsCount"), 1);
    // No life comes back here. The main map also stays as it was, with its last level at 19 and no
    // stars for 20.
    EXPECT_EQ(LifeManager::SingleLifeCount(), 2);
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 19);
    EXPECT_EQ(LevelStarController::TryGetLevelStarValue(20), 0);
    EXPECT_FALSE(WasReported("TW_Level_20_Completed"));
}

TEST_F(EndingTest, WhatIsLeftOnTheFieldFallsIntoThePotsBeforeTheStarsAreCounted) {
    // Eighty balls and a single move cannot be cleared by shooting, so the mission is completed by
    // hand and the field is still nearly full when the win comes.
    Play({.mode = ModeGame::Vertical, .rows = std::vector<std::string>(8, "b r g y v b r g y v"), .moves = 1});
    MissionManager::Instance->DebugCompleteMission();

    Win();
    EXPECT_TRUE(Rows().empty());
    // The points for two stars have to come from the balls falling into the pots, so counting the
    // stars before they land would fail here.
    EXPECT_GE(LevelStarController::TryGetLevelStarValue(levelNumber), 2);
    EXPECT_EQ(LevelStarController::TryGetLevelStarValue(levelNumber), ScoreManager::Instance->passedThreshold);
}

TEST_F(EndingTest, TheSecondLevelLeadsStraightToTheThirdWhichDoesNot) {
    levelNumber = 2;
    Play(easy);
    const int coins = economy::GemManager::Gems();
    Win();
    EXPECT_EQ(economy::GemManager::Gems(), coins + 1);
    // No input is given between the levels, so reaching Playing again shows that the game moved on
    // by itself.
    Do("until status Playing; until ready");
    EXPECT_EQ(GameplayDataManager::Instance->CurrentLevel, 3);

    Win();
    // Leaves time for a further level to start, which must not happen after the third.
    Do("run 3");
    EXPECT_EQ(Status(), GameStatus::Win);
    EXPECT_EQ(StaticPlayerPref::OpenLevel(), 3);
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 3);
}

TEST_F(EndingTest, RunningOutOfMovesCountsAFailAndCostsOnlyTheOneLife) {
    // The red shot finds only one red ball, so nothing bursts and the only move is gone.
    Play({.rows = {". . . . r g y"}, .moves = 1, .firstBalls = "r"});
    Do("shoot 0; until text \"OUT OF MOVES!\"; run 2.5");
    EXPECT_EQ(Status(), GameStatus::Lose);
    EXPECT_EQ(LifeManager::SingleLifeCount(), 4);
    EXPECT_EQ(FrontierFailCount(), 1);
    EXPECT_EQ(StaticPlayerPref::FirstTryWin(), 0);
    EXPECT_EQ(GameplayDataManager::Instance->PlayOnFailCount, 1);

    // One fail is already counted, so three more losses would make four. The expected 3 shows that
    // the count stops there.
    for (int again = 0; again < 3; ++again) {
        GameLooperManager::Instance->StartLoseActions();
        Do("run 2.5");
    }
    EXPECT_EQ(GameplayDataManager::Instance->PlayOnFailCount, 3);
}

TEST_F(EndingTest, ALossBeforeTheFirstThrowCostsALifeButIsNoFail) {
    Play(easy);
    // Forces the loss before a shot is made. The life goes from 5 to 4, but the fail count stays
    // at 0 and no popup is left open.
    GameLooperManager::Instance->StartLoseActions();
    Do("run 2.5");
    EXPECT_EQ(LifeManager::SingleLifeCount(), 4);
    EXPECT_EQ(FrontierFailCount(), 0);
    EXPECT_EQ(State()["popups"].Size(), 0);
}

TEST_F(EndingTest, GoingOnClosesThePreGameOverPopupAndResumesPlay) {
    Play(easy);
    const ui::Popup* popup = ui::PopupReferenceHolderGame::PreGameOver();
    // Registers an empty popup in that role if the catalogue has none, so there is something to
    // open.
    if (!popup) popup = ui::PopupCatalogue::Add(ui::PopupRole::PreGameOver, ui::In::Game, {}, [](SceneObject&) {});
    InGameManager::Instance->SetCurrentGameState(GameStatus::Lose);
    ui::PopupManager::Instance->OpenPopup(popup);
    Do("run 1");
    // Stops the test here if the popup did not open, since closing it would otherwise prove
    // nothing.
    ASSERT_EQ(ui::PopupManager::Instance->ActivePopup(), popup);

    GameUIManager::Instance->ClosePopupBasedOnActivePopup();
    Do("run 1");
    EXPECT_FALSE(popup->ObjectInScene);
    EXPECT_EQ(Status(), GameStatus::Playing);
}

TEST(Milestones, AreTheFirstFewAndThenEveryFiftieth) {
    for (const int level : {1, 10, 20, 30, 50, 100, 150}) EXPECT_TRUE(IsMilestoneLevel(level)) << level;
    // Zero is a multiple of fifty and still no milestone, and 40 shows that the early steps of ten
    // end at 30.
    for (const int level : {0, 2, 40, 60, 125}) EXPECT_FALSE(IsMilestoneLevel(level)) << level;
}

}  // namespace
}  // namespace glimmer::gameplay
