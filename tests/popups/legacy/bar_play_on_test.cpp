/*
 * Plays the easy level and opens the legacy continue bar over it, then checks the moves it grants,
 * the popups it leads to and the preferences it leaves behind. The bar decides what to offer from
 * stored preferences and shared managers, so a test sets the free continue, the day's videos, the
 * pass or the gems before the bar opens. Buttons are mostly tapped through scripted commands,
 * which also let time run so that a popup can finish opening or closing before the next check.
 */
#include <gmock/gmock.h>

#include "economy/wallet/gem_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/storage/preferences.h"
#include "popups/continue/legacy/bar_play_on_popup.h"
#include "shooting/camera/camera_zoom_manager.h"
#include "tests/popups/level_popups_test.h"

namespace glimmer::popups {
namespace {

class ContinueBar : public LevelPopupsTest {
protected:
    // The moves and the fail count are written before Open, so the bar already finds a level with
    // no moves left when it sets itself up. The result refers to the live popup content, not to a
    // copy.
    BarPlayOnPopup& OpenBar() {
        RegisterContinueBar();
        gameplay::GameplayDataManager::Instance->SetRemainingMoves(0);
        gameplay::GameplayDataManager::Instance->PlayOnFailCount = 1;
        Open(Game::PlayOnBar());
        return *Game::PlayOnBar()->Content<BarPlayOnPopup>();
    }
    // The old bar gets time to close before the same popup is opened again. OpenBar then puts the
    // moves back to 0 and the fail count to 1.
    BarPlayOnPopup& OpenBarAgain() {
        ui::PopupManager::Instance->ClosePopup(Game::PlayOnBar());
        Do("run 1");
        return OpenBar();
    }
};

TEST_F(ContinueBar, TheFirstContinueIsFreeAndGivesFiveMoves) {
    Play(easy);
    // Zero means that the free continue is still unused. Taking it stores 1, the value from which
    // the paid test starts.
    Preferences::SetInt("PlayOnFirst", 0);
    BarPlayOnPopup& bar = OpenBar();
    // Which layout shows depends on whether a video is on offer, and this test does not fix that.
    // It reads the answer once and uses the matching button names from there on.
    const bool plain = bar.noRewardedPlayOn->IsActiveSelf();
    EXPECT_NE(plain, bar.rewardedPlayOn->IsActiveSelf()) << "one layout at a time";
    EXPECT_TRUE((plain ? bar.FreeButton : bar.FreeButtonRewarded)->IsActiveSelf());
    EXPECT_FALSE((plain ? bar.PayButton : bar.PayButtonRewarded)->IsActiveSelf());
    // The bar's buttons wait for the camera to step back.
    bar.ButtonLockAndUnlock(false);
    // Raising the event by hand keeps the check independent of how long a real zoom takes.
    shooting::CameraZoomManager::Instance->OnZoomFinished.Raise();
    EXPECT_TRUE(bar._keepButtonEnabled);
    Do(plain ? "tap Free; run 1" : "tap FreeRewarded; run 1");
    // OpenBar left 0 moves, so the total equals the grant.
    EXPECT_EQ(gameplay::GameplayDataManager::Instance->RemainingMoves(), 5);
    EXPECT_EQ(Preferences::GetInt("PlayOnFirst"), 1);
    EXPECT_EQ(Popups(), "");
}

TEST_F(ContinueBar, AVideoGivesThreeMovesOnceALevelAndSpendsTodaysAllowance) {
    Play(easy);
    // With no stored day the bar takes today as new and allows one video, hence the 1 in the text
    // checked below.
    Preferences::DeleteKey("LastPlayedDay");
    BarPlayOnPopup& bar = OpenBar();
    ASSERT_TRUE(bar.rewardedPlayOn->IsActiveSelf()) << "an ad is ready and none was watched today";
    EXPECT_EQ(bar.PlayOnCount->Text(), Tr("Continues with a video today: {0}", 1));
    // The script waits for the show's log entry and then runs on, so the reward is paid and the
    // bar is gone before the moves are read.
    Do("until ready; tap Rewarded; until log RewardedShow_PlayOn3Ball 60; run 2");
    EXPECT_EQ(gameplay::GameplayDataManager::Instance->RemainingMoves(), BarPlayOnPopup::RewardedMoves);
    EXPECT_EQ(Popups(), "");
    EXPECT_EQ(Preferences::GetInt("PlayOnRemainingCount"), 0);
    EXPECT_EQ(Preferences::GetInt("LastLevelIdUsedPlayOn"), StaticPlayerPref::OpenLevel());

    // The count is at 0 and this level is stored as the last one used. Either would refuse a
    // second video, so this check does not tell them apart.
    BarPlayOnPopup& again = OpenBar();
    EXPECT_FALSE(again.rewardedPlayOn->IsActiveSelf()) << "none left today";
    EXPECT_TRUE(again.noRewardedPlayOn->IsActiveSelf());
}

TEST_F(ContinueBar, OffersThePassWhoseClosedPurchaseBringsTheBarBack) {
    Play(easy);
    const auto& pass = features::BattlePassManager::Instance;
    ASSERT_TRUE(pass);
    // The pass is offered only once its own conditions hold, so the level is raised and the
    // tutorial skipped first. The assertion after them stops the test early if something else
    // still blocks the offer.
    StaticPlayerPref::SetLastOpenedLevel(StaticGameVariables::BattlePassOpeningLevel());
    pass->SkipTutorial();
    ASSERT_TRUE(pass->BarCondition()) << "available: " << pass->IsBattlePassAvailable;
    BarPlayOnPopup& bar = OpenBar();
    EXPECT_TRUE(bar.BattlePassActivatePopover->IsActiveSelf());
    Do("until ready; tap ActivatePass; until popup BattlePassPurchase; until ready");
    EXPECT_EQ(Popups(), "BattlePassPurchase");
    // This state marks the bar as the place the purchase was opened from, and closing the purchase
    // then leads back there.
    EXPECT_EQ(pass->purchaseState, features::BattlePassPurchaseState::PlayOnBar);
    Do("tap Close; until popup PlayOnBar; run 1");
    EXPECT_EQ(Popups(), "PlayOnBar");

    features::BattlePassManager::SetIsPaidBattlePassBought(true);
    EXPECT_FALSE(OpenBarAgain().BattlePassActivatePopover->IsActiveSelf()) << "a bought pass is offered no more";
}

TEST_F(ContinueBar, ItsCloseButtonWithMovesLeftDoesNothingAndThenNothingAgain) {
    Play(easy);
    BarPlayOnPopup& bar = OpenBar();
    // Two moves are put back while the bar is open, so the first tap on the close button leaves
    // the bar where it is.
    gameplay::GameplayDataManager::Instance->SetRemainingMoves(2);
    Do("tap NoThanks; run 1");
    EXPECT_EQ(Popups(), "PlayOnBar");
    // With 0 moves again the count can no longer be what holds the second tap back: the first tap
    // has used up the listeners.
    gameplay::GameplayDataManager::Instance->SetRemainingMoves(0);
    Do("tap NoThanks; run 1");
    EXPECT_EQ(Popups(), "PlayOnBar") << "the close buttons have no listeners left";
    // The button is dead by now, so the step to the continue popup is called directly.
    bar.ContinueToPlayOnPopup();
    Do("run 1");
    EXPECT_EQ(Popups(), "PlayOnPopup");
    EXPECT_FALSE(gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Playing))
        << "no shot while the continue popup asks";
}

TEST_F(ContinueBar, TheDailyAllowanceFollowsTheWeekdayAndTheLevel) {
    Play(easy);
    Preferences::DeleteKey("LastPlayedDay");
    // The check is more than a query. Finding no stored day, it also writes the remaining count
    // that is read next.
    EXPECT_TRUE(BarPlayOnPopup::RewardedVideoCheck()) << "a new day without a segment gives one";
    EXPECT_EQ(Preferences::GetInt("PlayOnRemainingCount"), 1);
    // This does the bookkeeping of a watched video: the count goes from 1 to 0 and today is
    // stored.
    BarPlayOnPopup::UpdatePlayOnCounter();
    EXPECT_TRUE(BarPlayOnPopup::IsTheSameDay());
    EXPECT_EQ(Preferences::GetInt("PlayOnRemainingCount"), 0);
    EXPECT_FALSE(BarPlayOnPopup::RewardedVideoCheck()) << "none left today";

    // A week later is the same weekday: still none.
    Do("clock 604800");
    EXPECT_FALSE(BarPlayOnPopup::RewardedVideoCheck());
    // A date written by the lottery offer never matches, and starts a new day; but not on the level just used.
    Preferences::SetString("LastPlayedDay", "05.01.2026");
    // The check answers no and still refills the count to 1, because the refusal now comes from
    // the level and not from the allowance.
    EXPECT_FALSE(BarPlayOnPopup::RewardedVideoCheck());
    EXPECT_EQ(Preferences::GetInt("PlayOnRemainingCount"), 1);
    // Storing any level other than the open one lifts the last refusal.
    Preferences::SetInt("LastLevelIdUsedPlayOn", StaticPlayerPref::OpenLevel() + 1);
    EXPECT_TRUE(BarPlayOnPopup::RewardedVideoCheck());
}

TEST_F(ContinueBar, ThePaidContinueWantsTheCoins) {
    Play(easy);
    Preferences::SetInt("PlayOnFirst", 1);
    // Without gems the purchase cannot go through, so PlayGame has to lead to the shop and leave
    // the bar usable.
    economy::GemManager::SetGems(0);
    BarPlayOnPopup& bar = OpenBar();
    bar.PlayGame();
    Do("run 1");
    EXPECT_TRUE(bar._keepButtonEnabled);
    EXPECT_THAT(Popups(), testing::HasSubstr("GemsShopOnlyCoinBar"));
}

}  // namespace
}  // namespace glimmer::popups
