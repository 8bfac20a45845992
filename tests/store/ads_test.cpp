#include "ads/ads_manager.h"
#include "ads/interstitial_pacing.h"
#include "platform/audio/audio.h"
#include "platform/runtime/time.h"
#include "platform/services/ad_network.h"
#include "platform/storage/preferences.h"
#include "popups/tutorials/game_tutorial.h"
#include "store/remove_ads/remove_ads_controller.h"
#include "tests/store/store_test.h"

namespace glimmer::store {
namespace {

class Ads : public StoreTest {
protected:
    static AdsManager& Manager() { return *AdsManager::Instance; }

    // Wraps the record as "data" beside a version number and stores it as text under the key, so
    // the game parses it the way it parses a served value.
    template <class Record>
    void Serve(std::string_view key, const Record& record) {
        options.game.standIns.remoteConfig.Set(
            key, Json::Object({{"data", ToJsonValue(record)}, {"version", 99}}).ToString());
    }
    // The leading true turns on the rules by time. PaceByLevel sends a default record instead,
    // which leaves the pacing to the level rules.
    void PaceByTime(InterstitialPerTime rules) {
        Serve("AdsPerTimeData", InterstitialPerData{true, std::move(rules), {}});
    }
    void PaceByLevel() { Serve("AdsPerTimeData", InterstitialPerData{}); }

    // An ad sets the time scale to 0 and pauses the audio, so both must be back once it has ended.
    void ExpectGameRunning() {
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(Audio::IsPaused());
    }

    /// Plays a level for some seconds, wins it, and tells whether the win had an ad.
    bool WinShowsAd(int level, int seconds = 0) {
        levelNumber = level;
        Play({.rows = {"b b"}});
        // The fixture loads its scene past the controller.
        ui::SceneController::OnSceneLoaded.Raise();
        Do(fmt::format("run {}; log", seconds));
        // Read after the level has run and just before the winning shot, so an ad shown earlier is
        // not taken for one that the win brought.
        const int before = StaticPlayerPref::InterstitialAdCount();
        StartLanding(gameplay::BallColor::blue, {2, 0});
        Do("until log \"Game Win Tick | Level Actions\" 60; run 1");
        // Here the ad comes later, just before the new booster is announced.
        if (popups::GameTutorial::IsBottomBososterTutorialLevel()) Do("until ready");
        ExpectGameRunning();
        return StaticPlayerPref::InterstitialAdCount() > before;
    }
    // All twenty wins happen in one game without a restart, so the time or wins counted since the
    // last ad carry over from level to level.
    std::vector<int> AdsOverTwentyLevels(int secondsEach) {
        std::vector<int> levels;
        for (int level = 1; level <= 20; ++level) {
            if (WinShowsAd(level, secondsEach)) levels.push_back(level);
        }
        return levels;
    }
};

// After the ad at 7 every second counted win has one: 8 passes and 9 shows, 10 is left out, so 11
// passes and 12 shows.
TEST_F(Ads, ByLevelTheyFollowTheStartingLevelAndThenEverySecondWin) {
    PaceByLevel();
    Start();
    Do("run 2");
    // Level 10 asks for a rating instead, and isn't counted.
    EXPECT_EQ(AdsOverTwentyLevels(0), (std::vector{7, 9, 12, 14, 16, 18, 20}));
}

TEST_F(Ads, ByTimeTheyFollowTheRangesAndSkipBlockedLevels) {
    // Levels last 25 seconds here, so a wait of 70 is over on the third level and one of 45 on the
    // second. Levels 5, 6 and 7 lead to the first ad. Level 8 is blocked and brings the next no
    // closer, so 9, 10 and 11 lead to the second. From 13 on an ad comes every second level, also
    // past 16, where the last range ends.
    PaceByTime({true, {8}, {{5, 12, 70}, {13, 16, 45}}, false, 5});
    Start();
    EXPECT_EQ(AdsOverTwentyLevels(25), (std::vector{7, 11, 13, 15, 17, 19}));
}

// The parameter chooses the pacing: true is by level, false is by time.
class AdsRemoved : public Ads, public testing::WithParamInterface<bool> {};

TEST_P(AdsRemoved, NeitherPacingShowsAny) {
    // The time rules ask for a wait of 0 seconds on levels 1 to 20, so the pacing itself gives no
    // reason to hold an ad back.
    GetParam() ? PaceByLevel() : PaceByTime({true, {}, {{1, 20, 0}}, true, 1});
    Do("set remove_ads int 5");
    Start();
    Do("run 2");
    EXPECT_TRUE(AdsOverTwentyLevels(0).empty());
    // Coming back to the game can show an ad too, which the wins above would not reveal, so the
    // displayed events are counted as well.
    Do("pause; resume; run 1");
    EXPECT_EQ(CountEvents("ads", "displayed"), 0);
}

INSTANTIATE_TEST_SUITE_P(Pacing, AdsRemoved, testing::Bool());

TEST_F(Ads, TheLevelRulesKeepTheirOddities) {
    Start();
    // Each row asks one new pacing four times in a row, and "answers" has an x for a yes and a dot
    // for a no. So ".x.x" is a yes to every second request, and "..x." a yes to the third only.
    const struct {
        InterstitalFirebaseCheck rules;
        int level;
        const char *tag, *event, *answers;
    } cases[] = {
        {{}, 6, "GameOver", "failed", "...."},
        {{}, 7, "GameOver", "failed", ".x.x"},
        {{.ShowInterstitial = false}, 7, "GameWin", "win", "xxxx"},
        {{.ShowInterstitial = false}, 8, "GameWin", "win", "...."},
        {{}, 8, "GameWin", "winExit", "...."},
        {{.ShowInterstitialOnWinExit = true}, 8, "GameWin", "winExit", ".x.x"},
        {{.ShowInterstitialOnFailExit = true}, 8, "GameOver", "failed", "...."},
        {{.ShowInterstitialPerAction = 0}, 8, "GameWin", "win", "...."},
        {{.ShowInterstitialPerAction = -1}, 8, "GameWin", "win", "xxxx"},
        {{.ShowInterstitialPerAction = -3}, 8, "Other", "", "..x."},
    };
    for (const auto& [rules, level, tag, event, expected] : cases) {
        // The pacing takes its level from this preference, not from an argument, so it has to be
        // set before the questions are asked.
        StaticPlayerPref::SetLastOpenedLevel(level);
        InterstitialShowPerLevel pacing(rules);
        std::string answers;
        for (int i = 0; i < 4; ++i) answers += pacing.CanShowInterstitial(tag, 0, event, true) ? 'x' : '.';
        EXPECT_EQ(answers, expected) << ToJson(rules) << " at " << level << ", " << event;
    }
    // The saved level is still 8 from the last row. With true as the last argument the same rules
    // refused four times there; with false they agree at once.
    EXPECT_TRUE(
        InterstitialShowPerLevel({.ShowInterstitialPerAction = 0}).CanShowInterstitial("GameWin", 0, "win", false));
}

TEST_F(Ads, EveryEndingRunsOneCallbackAndRestartsTheGame) {
    PaceByTime({true, {}, {{0, 1, 0}}, false, 0});
    Start();
    // The last two columns hold the expected calls, + for success and - for failure. Closing early
    // still counts as success for an interstitial but as failure for a rewarded video.
    const struct {
        const char *mode, *ending;
        const char *interstitial, *rewarded;
    } cases[] = {
        {"ok", "run 6", "+", "+"},
        {"ok", "run 1; tap Close", "+", "-"},
        {"ok", "run 1; key Escape", "+", "-"},
        {"ok", "run 1; pause; resume; tap Poster; run 5", "+", "+"},
        {"fail", "run 1", "-", "-"},
        {"hang", "run 3", "-", "-"},
        {"garbage", "run 1", "-", "-"},
    };
    for (const auto& [mode, ending, interstitial, rewarded] : cases) {
        for (const bool isRewarded : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {}, rewarded: {}", mode, ending, isRewarded));
            // The service works for twenty seconds before each case, so that the failures of the
            // case before do not reach into this one.
            Do(fmt::format("service ads ok; run 20; service ads {}", mode));
            std::string calls;
            const auto succeed = [&] { calls += '+'; };
            const auto fail = [&] { calls += '-'; };
            if (isRewarded) {
                Manager().ShowRewardedVideo(this, succeed, fail, "Test");
            } else {
                // The two calls take their callbacks in opposite order: failure comes first here,
                // success comes first for the rewarded video.
                ASSERT_TRUE(
                    Manager().TryShowInterstitial("GameWin", "win", true, InterstitialType::GameWin, fail, succeed));
            }
            // The game is halted within the call itself, also in the modes where no ad will
            // appear, so each failure has to start it again.
            EXPECT_EQ(Time::Scale(), 0);
            EXPECT_TRUE(Audio::IsPaused());
            Do(fmt::format("{}; run 0.1", ending));
            // Comparing the whole string catches a missing callback as well as a second one.
            EXPECT_EQ(calls, isRewarded ? rewarded : interstitial);
            EXPECT_EQ(Popups(), "");
            ExpectGameRunning();
        }
    }
    // Two of the endings complete a rewarded video. The four "ok" rows show an ad of each kind,
    // which makes 8, and the failing modes add none. The list names "Test" once although it was
    // completed twice.
    EXPECT_EQ(Preferences::GetInt("rewardedSeen"), 2);
    EXPECT_EQ(Preferences::GetInt("adCount"), 8);
    EXPECT_EQ(Preferences::GetString("CompletedRewardedVideoList"), "Test,");
}

TEST_F(Ads, FailedLoadsAreRetriedEverMoreSlowly) {
    std::vector<int> gaps;
    double last = 0;
    // Subscribed before the game starts, so the very first failure is recorded too and gives the
    // gap of 0.
    AdNetwork::Rewarded.LoadFailed.Subscribe(this, [&](const std::string&, AdError) {
        gaps.push_back(static_cast<int>(std::lround(Time::Scaled() - std::exchange(last, Time::Scaled()))));
    });
    Do("service ads nofill; start; run 200");
    // The wait doubles from 2 up to 64 and then stays there. The gaps add up to 190 seconds, and
    // the next attempt would come at 254, after the 200 that are run.
    EXPECT_EQ(gaps, (std::vector{0, 2, 4, 8, 16, 32, 64, 64}));
    // 64 seconds is the longest wait, so at least one new attempt falls within this run.
    Do("service ads ok; run 64");
    EXPECT_TRUE(AdsManager::IsRewardedVideoReady());
}

TEST_F(Ads, AReturnShowsAnAdOutsideShopsAndCooldownsAndRunsNoOldCallback) {
    PaceByTime({true, {}, {{0, 1, 0}}, true, 0});
    OpenMap();
    int successes = 0;
    // This ad's success callback must run once only. The later ad on return must not call it
    // again, which the last check of successes proves.
    Manager().TryShowInterstitial("GameWin", "win", true, InterstitialType::GameWin, {}, [&] { ++successes; });
    // The first return comes five seconds after the ad and the second while the shop is open.
    // Neither may show another, so the count stays at 1.
    Do("run 5; pause; resume; run 125");
    OpenShop();
    Do("pause; resume; run 1; tap Close; run 1");
    EXPECT_EQ(StaticPlayerPref::InterstitialAdCount(), 1);

    Do("pause; resume; run 5");
    EXPECT_EQ(StaticPlayerPref::InterstitialAdCount(), 2);
    EXPECT_EQ(LastEvent("ads", "hidden")["placement"], "passive");
    EXPECT_EQ(successes, 1);
    ExpectGameRunning();
}

TEST_F(Ads, EngagementIsReportedOnceAfterTheFifthVideo) {
    Do("set EngagementTime float 6779.5; set RewardedCompleteCount int 4");
    Start();
    Do("run 3");
    // The saved time stops at 6780.5 although three seconds run. Likewise two videos from a count
    // of 4 leave it at 5, and the event is sent once.
    EXPECT_EQ(Preferences::GetFloat("EngagementTime"), 6780.5f);
    for (int video = 0; video < 2; ++video) {
        Manager().ShowRewardedVideo("Test");
        Do("run 6");
    }
    EXPECT_EQ(CountEvents("attribution", "5Rewarded113SessionLength"), 1);
    EXPECT_EQ(Preferences::GetInt("RewardedCompleteCount"), 5);
}

TEST_F(Ads, TheLivesPopupsVideoGivesALife) {
    Do("set Lifes int 1; set SingleRegenerationTimeSpan int 0");
    OpenMap();
    Do("tap MoreLives; until ready; tap WatchAd; run 12");
    EXPECT_EQ(Wallet().singleLife, 2);
}

TEST(RemoveAdsRule, IsDueAtTheListedNumbersAndThenRepeats) {
    const auto due = [](std::vector<int> listed, int repeat) {
        std::vector<int> numbers;
        for (int n = 0; n <= 14; ++n) {
            if (CanOpenRemoveAdsPopup(n, listed, repeat)) numbers.push_back(n);
        }
        return numbers;
    };
    // The list need not be sorted. The repeat counts on from its largest number, so 10 and a step
    // of 4 give 14.
    EXPECT_EQ(due({10, 3, 5}, 4), (std::vector{3, 5, 10, 14}));
    // A repeat of 0 means no repeat, and -1 below works like a step of 1. With an empty list
    // nothing is ever due, whatever the repeat.
    EXPECT_EQ(due({3}, 0), std::vector{3});
    EXPECT_EQ(due({12}, -1), (std::vector{12, 13, 14}));
    EXPECT_TRUE(due({}, 1).empty());
}

TEST_F(Ads, TheOfferAfterAnExitAdLeadsOnToTheMap) {
    PaceByLevel();
    // This record is stored bare, without the data and version that Serve wraps around the others.
    options.game.standIns.remoteConfig.Set(
        "InterstitalFirebaseCheck",
        ToJson(InterstitalFirebaseCheck{.StartingLevelToShowInterstitial = 6, .ShowInterstitialOnWinExit = true}));
    Serve("RemoveAdsData", RemoveAdsData{{{1}, 0, true}, {}});
    Start();
    ASSERT_FALSE(WinShowsAd(6));
    // Closing the win screen is the exit that brings the ad. The offer comes after that ad, and
    // closing it must still finish the way to the map.
    Do("until popup MenuComplete; run 6; tap Close; until popup RemoveAds; until ready");
    EXPECT_EQ(StaticPlayerPref::InterstitialAdCount(), 1);
    Do("tap Close; until scene Map");
    ExpectGameRunning();
}

TEST_F(Ads, TheOfferByLevelsComesWithoutAnAdAndLeavesTheWinScreen) {
    // The second group of the record goes by level, where the first goes by the number of ads.
    // Listing 6 alone means level 5 must pass without an offer.
    Serve("RemoveAdsData", RemoveAdsData{{}, {{6}, 0}});
    Start();
    for (const int level : {5, 6}) {
        ASSERT_FALSE(WinShowsAd(level));
        Do("run 6");
        EXPECT_EQ(Contains(Popups(), "RemoveAds"), level == 6) << Popups();
    }
    Do("tap Close; run 2");
    EXPECT_EQ(Popups(), "MenuComplete");
}

// The parameter is the script that leaves the offer: closing it, pressing Escape, cancelling a
// purchase or completing one.
class RemoveAdsOffer : public Ads, public testing::WithParamInterface<const char*> {};

TEST_P(RemoveAdsOffer, FollowsAnAdAndThenLetsTheWinGoOn) {
    PaceByTime({true, {}, {{0, 1, 0}}, false, 0});
    Serve("RemoveAdsData", RemoveAdsData{{{1}, 0, true}, {}});
    Start();
    ASSERT_TRUE(WinShowsAd(6));
    EXPECT_EQ(Popups(), "RemoveAds");
    Do(fmt::format("{}; run 8", GetParam()));
    EXPECT_EQ(Popups(), "MenuComplete");
    // Only the script that confirms the purchase may leave ads removed. A cancelled one leads back
    // to the offer, which then still has to be closed.
    EXPECT_EQ(StaticPlayerPref::RemoveAdsActive(), Contains(GetParam(), "Confirm"));
}

INSTANTIATE_TEST_SUITE_P(
    Left, RemoveAdsOffer,
    testing::Values("tap Close", "key Escape",
                    "tap Buy; until button Cancel; tap Cancel; run 2; tap Continue; run 2; tap Close",
                    "tap Buy; until button Confirm; tap Confirm; until button Claim; until ready; tap Claim"));

}  // namespace
}  // namespace glimmer::store
