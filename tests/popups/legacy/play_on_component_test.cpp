/*
 * Checks the oldest continue bar, a component placed straight on a canvas instead of being opened
 * as a popup, and its daily limit on videos. The limit lives in preferences: the day of the last
 * video, the number watched and a flag for the form in which the day is stored. One test plays a
 * video through the bar, the other writes these values by hand and asks the static check.
 */
#include "popups/continue/legacy/play_on_component.h"

#include "ads/ads_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "foundation/time/network_time_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/storage/preferences.h"
#include "popups/continue/legacy/bar_play_on_popup.h"
#include "tests/popups/level_popups_test.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

class OldestContinueBar : public LevelPopupsTest {
protected:
    PlayOn& Place() {
        SceneObject& canvas = SceneObject::Create("Canvas");
        PlayOn::Make().AddTo(canvas);
        return *canvas.GetInChildren<PlayOn>();
    }
    static int Moves() { return gameplay::GameplayDataManager::Instance->RemainingMoves(); }
    // The day is kept as the Unix seconds of its UTC midnight, written as text. Every moment of
    // one day gives the same string, and the day before is exactly 86400 less.
    static std::string Today() {
        return std::to_string(NetworkTimeManager::Instance()->UtcNow().Date().ToUnixSeconds());
    }
};

TEST_F(OldestContinueBar, ShowsItsCoinsAndLockedButtonsAndAVideoGivesThreeMovesAndClosesTheBarOnTop) {
    Play(easy);
    Do("until ready");
    // The free continue counts as used, so the paid button has to take its place.
    Preferences::SetInt("PlayOnFirst", 1);
    Preferences::DeleteKey("RewardedVideoDay");
    // The newer bar is opened first because the video's reward closes the popup on top, and there
    // must be one to close.
    RegisterContinueBar();
    gameplay::GameplayDataManager::Instance->SetRemainingMoves(0);
    gameplay::GameplayDataManager::Instance->PlayOnFailCount = 1;
    Open(Game::PlayOnBar());

    PlayOn& bar = Place();
    bar.Object().SetActive(true);
    Do("run 1");
    ASSERT_TRUE(store::AdsManager::IsRewardedVideoReady());
    EXPECT_TRUE(bar.coinBar->IsActiveSelf());
    EXPECT_TRUE(bar.rewardedPlayOn->IsActiveSelf());
    EXPECT_FALSE(bar.noRewardedPlayOn->IsActiveSelf());
    EXPECT_TRUE(bar.PayButtonRewarded->IsActiveSelf()) << "the free continue is used up";
    EXPECT_FALSE(bar.FreeButtonRewarded->IsActiveSelf());
    EXPECT_FALSE(bar.PayButtonRewarded->Get<Button>()->IsInteractable()) << "shown locked";

    // The layout changes within this call, so it is checked before any time runs.
    bar.ShowRewarded();
    EXPECT_TRUE(bar.noRewardedPlayOn->IsActiveSelf()) << "the plain layout while the video plays";
    Do("until log RewardedShow_PlayOn3Ball 60; run 2");
    // The moves were set to 0 above, so the total is the reward alone.
    EXPECT_EQ(Moves(), PlayOn::RewardedMoves);
    EXPECT_EQ(Popups(), "") << "the continue bar on top was closed";
    EXPECT_EQ(Preferences::GetString("RewardedVideoDay"), Today());

    // The coin bar is a separate object, so closing has to hide it as well as the bar itself.
    bar.CloseBar();
    EXPECT_FALSE(bar.coinBar->IsActiveSelf());
    EXPECT_FALSE(bar.Object().IsActiveSelf());
}

TEST_F(OldestContinueBar, CountsTodaysVideosByTheUtcDateAndForgetsThemTheNextDay) {
    Play(easy);
    const int allowed = economy::GameEconomyInitializer::Current().PlayOnRewardedCount;
    Preferences::DeleteKey("RewardedVideoDay");
    EXPECT_TRUE(PlayOn::RewardedVideoCheck()) << "never watched";

    Preferences::SetString("RewardedVideoDay", Today());
    // The flag says that the day is already in Unix seconds, so the check compares it as it
    // stands.
    Preferences::SetInt("IsPlayOnDateTimeConvertedToUNIX", 1);
    Preferences::SetInt("PlayOnRewardedWatchedCount", allowed);
    EXPECT_FALSE(PlayOn::RewardedVideoCheck()) << "all of today's used";
    Preferences::SetInt("PlayOnRewardedWatchedCount", allowed + 1);
    EXPECT_TRUE(PlayOn::RewardedVideoCheck()) << "only the very count stops it";

    // A day other than today makes the check clear the count as well as say yes: it falls from
    // allowed + 1 to 0.
    Preferences::SetString("RewardedVideoDay", std::to_string(std::stoll(Today()) - 86400));
    EXPECT_TRUE(PlayOn::RewardedVideoCheck()) << "yesterday's";
    EXPECT_EQ(Preferences::GetInt("PlayOnRewardedWatchedCount"), 0);

    // A day in the older date form is converted first, once; an unreadable one is taken for now.
    Preferences::SetInt("IsPlayOnDateTimeConvertedToUNIX", 0);
    Preferences::SetString("RewardedVideoDay", "not a date");
    Preferences::SetInt("PlayOnRewardedWatchedCount", allowed);
    EXPECT_FALSE(PlayOn::RewardedVideoCheck());
    EXPECT_EQ(Preferences::GetInt("IsPlayOnDateTimeConvertedToUNIX"), 1);
}

}  // namespace
}  // namespace glimmer::popups
