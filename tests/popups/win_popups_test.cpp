/*
 * Wins levels that one shot clears, with a chosen number of stars, and follows the win popup to
 * the map or the next level. Two coin counts run side by side: the wallet is paid at the win,
 * while the shown amount catches up as the popup plays its animation. Level type and reward
 * multiplier are set once a level is running and before it is won. Whether ads are available
 * decides between the normal buttons and the offer to watch a video.
 */
#include "ads/ads_manager.h"
#include "content/levels/level_system_finder.h"
#include "features/crown/crown_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "popups/win/menucomptuto.h"
#include "tests/popups/level_popups_test.h"

namespace glimmer::popups {
namespace {

using features::PiggyBankManager;

class WinPopupTest : public LevelPopupsTest {
protected:
    /// With no ad to offer, the popup has its normal buttons.
    void PlayWithoutAds(int level) {
        // Number and ad service are both set before the level starts, so the popup finds no ad
        // when it opens.
        levelNumber = level;
        Do("service ads fail");
        Play(easy);
    }

    static menucomptuto& Content() { return *Game::MenuComplete()->Content<menucomptuto>(); }

    /// The coins that the earn events since the last look report.
    int ReportedCoins() {
        // Other currencies are skipped. Calling this once and dropping the result makes the next
        // call count from that point.
        int coins = 0;
        for (const Json& earned : Sent("earn_virtual_currency")) {
            if (earned["virtual_currency_name"].AsString() == "Coin") coins += earned["value"].AsInt();
        }
        return coins;
    }
};

TEST_F(WinPopupTest, NewStarsPayCoinsAndFillThePiggyAndNextLeadsToTheMap) {
    PlayWithoutAds(22);
    // With one star already stored, a win with three has two new ones, and so pays 2 coins.
    LevelStarController::UpdateLevelStar(22, 1);
    const int coins = Wallet().coin;
    Win(3);
    EXPECT_EQ(Wallet().coin, coins + 2);
    // The frame in which the popup opens still shows the old amount, although the wallet has been
    // paid.
    EXPECT_EQ(ShownCoins(), coins);
    Do("run 1; key Escape");
    // One second in, the animation still holds the buttons back, and Escape does not cut it short.
    EXPECT_FALSE(Try("tap Play")["ok"].AsBool());

    Do("until button Close");
    EXPECT_EQ(ShownCoins(), coins + 2);
    // Each new star adds 12 to the piggy bank, so two give 24.
    EXPECT_EQ(PiggyBankManager::Instance->CurrentProgress(), 24);
    EXPECT_TRUE(Sees("HIGH SCORE!"));
    EXPECT_TRUE(Sees(GroupThousands(Preferences::GetInt("Score22"))));
    Do("tap Play; until scene Map");
    EXPECT_EQ(Preferences::GetInt("openMenuPlay"), 1);
}

TEST_F(WinPopupTest, TheScoreIsGroupedAsThePlayersLanguageWritesNumbers) {
    // A score of 1234 reads 1.234 in German and 1,234 in English.
    for (const auto& [language, separator] : {std::pair("German", "."), {"Russian", " "}, {"English", ","}}) {
        Localization::SetCurrentLanguage(language);
        PlayWithoutAds(22);
        Win(3);
        Do("until button Close; run 1");
        EXPECT_TRUE(Sees(GroupThousands(gameplay::ScoreManager::Instance->totalScore, separator))) << language;
    }
}

TEST_F(WinPopupTest, NothingIsPaidTwiceAndAnInterruptionLocksNoButton) {
    PlayWithoutAds(22);
    const int coins = Wallet().coin;
    Win(3);
    // The other popup covers the win popup twice, at different points of its animation. A restart
    // and a reopening follow, and after all of it the three stars must have paid 3 coins and 3 x
    // 12 = 36 of piggy progress just once.
    for (const char* pause : {"run 0.2", "run 2.5"}) {
        Do(pause);
        Open(Game::FollowUs());
        Do("tap Close; run 0.3");
    }
    Do("until button Play");
    Content().RestartMenuComplete();
    Do("until button Close");
    Content().Close();
    Do("run 1");
    Open(Game::MenuComplete());
    Do("until button Close");

    EXPECT_EQ(Wallet().coin, coins + 3);
    EXPECT_EQ(ShownCoins(), coins + 3);
    EXPECT_EQ(PiggyBankManager::Instance->CurrentProgress(), 36);
    Do("tap Close; until scene Map");
}

TEST_F(WinPopupTest, AFullPiggyBouncesItsStarsAndIsShownOnlyTwice) {
    PlayWithoutAds(22);
    // The flag says whether the full piggy is still shown. In the first two rounds its animation
    // keeps Replay locked one second in; in the third Replay can be tapped by then.
    for (const bool isShown : {true, true, false}) {
        PiggyBankManager::Instance->SetProgressSafely(PiggyBankManager::Instance->currentBank.HardReward());
        Win(1);
        Do("run 1");
        EXPECT_EQ(Try("tap Replay")["ok"].AsBool(), !isShown);
        if (isShown) Do("until button Close");
        // Without stored stars the next win counts as a first one and brings a new star again.
        LevelStarController::SaveLevelStars({});
        Play(easy);
    }
}

TEST_F(WinPopupTest, AReplayPaysOnlyForFurtherStarsTimesTheMultiplier) {
    PlayWithoutAds(5);
    const int coins = Wallet().coin;
    Win(1);
    Do("run 3; tap Replay; until popup GameWinSelectBooster; run 0.5; tap Play; until status Playing; until ready");
    Win(1);
    // The second win also has one star, which was already paid, so the total stays at 1.
    EXPECT_EQ(Wallet().coin, coins + 1);

    Do("run 1; tap Replay; until popup GameWinSelectBooster; run 0.5; tap Play; until status Playing; until ready");
    // Set after the level has started, so that loading it cannot replace these values before the
    // win.
    content::LevelSystemFinder::LevelTypeEnum = ui::LevelType::Hard;
    content::LevelSystemFinder::RewardMultiplier = 3;
    Win(3, "HardLevelMenuComplete");
    // Three stars against the stored one make two new ones, and 2 x 3 = 6 comes on top of the
    // earlier 1.
    EXPECT_EQ(Wallet().coin, coins + 1 + 6);
    Do("run 1; tap Replay; until popup HardLevelGameWinSelectBooster; run 0.5; key Escape; until scene Map");
    EXPECT_EQ(ShownCoins(), coins + 7);
}

TEST_F(WinPopupTest, TheFirstLevelsGoStraightOn) {
    PlayWithoutAds(2);
    StaticPlayerPref::SetLastOpenedLevel(2);
    // Starting from a single life makes the refill to 5 visible when play goes on to level 3.
    economy::LifeManager::SetSingleLifeCount(1);
    Open(Game::MenuComplete());
    Do("tap Play; run 4; until ready");
    EXPECT_EQ(State()["level"].AsInt(), 3);
    EXPECT_EQ(Wallet().singleLife, 5);
}

TEST_F(WinPopupTest, AnAdPaysWhatTheArrowPointsAt) {
    for (const int multiplier : {1, 3}) {
        levelNumber = 20 + multiplier;
        Play(easy);
        const bool isHard = multiplier > 1;
        content::LevelSystemFinder::LevelTypeEnum = isHard ? ui::LevelType::Hard : ui::LevelType::Normal;
        content::LevelSystemFinder::RewardMultiplier = multiplier;
        // Two stars pay 2 coins on the normal level and 6 on the hard one. The ad's extra is not
        // multiplied: the label moves from `won + 5` to `won + 2`, and the tap at 0.9 seconds pays
        // `won + 3`. For the normal level that is 7, then 4, then 5 paid.
        const int coins = Wallet().coin, won = 2 * multiplier;
        Win(2, isHard ? "HardLevelMenuComplete" : "MenuComplete");
        Do("until button WatchAd");
        // The shown amount waits until the player has chosen between the ad and going without it.
        EXPECT_EQ(ShownCoins(), coins);
        EXPECT_TRUE(Sees(fmt::format("+ {}", won + 5))) << multiplier;
        Do("run 0.55");
        EXPECT_TRUE(Sees(fmt::format("+ {}", won + 2))) << multiplier;
        Do("run 0.35; tap WatchAd; until scene Map");
        EXPECT_EQ(Wallet().coin, coins + won + 3);
        EXPECT_EQ(ShownCoins(), Wallet().coin);
    }
}

TEST_F(WinPopupTest, EveryCoinThatAWinPaysIsReportedOnceWithItsAmount) {
    // One of the first levels, which go straight on to the next.
    PlayWithoutAds(1);
    int coins = Wallet().coin;
    ReportedCoins();
    // Scores the stars by hand instead of calling `Win`, which would wait for a popup that these
    // levels pass without.
    for (int star = 1; star < 3; ++star) gameplay::ScoreManager::Instance->ChangeScore(1000, {}, false);
    Do("shoot 0; until status Win; run 4; until ready 60");
    ASSERT_EQ(State()["level"].AsInt(), 2);
    EXPECT_EQ(Wallet().coin - coins, 3);
    EXPECT_EQ(ReportedCoins(), 3);

    // A very hard level pays five coins a star.
    PlayWithoutAds(35);
    content::LevelSystemFinder::LevelTypeEnum = ui::LevelType::VeryHard;
    content::LevelSystemFinder::RewardMultiplier = 5;
    coins = Wallet().coin;
    // Drops the events of the level before, so the next count belongs to this win alone.
    ReportedCoins();
    Win(2, "VeryHardLevelMenuComplete");
    Do("until button Close");
    EXPECT_EQ(Wallet().coin - coins, 10);
    EXPECT_EQ(ReportedCoins(), 10);

    // The ad's extra comes on top of the win.
    levelNumber = 36;
    Do("service ads ok");
    Play(easy);
    content::LevelSystemFinder::LevelTypeEnum = ui::LevelType::Normal;
    content::LevelSystemFinder::RewardMultiplier = 1;
    coins = Wallet().coin;
    ReportedCoins();
    Win(2);
    Do("until button WatchAd; run 0.9; tap WatchAd; until scene Map");
    // What the ad adds depends on where the arrow stands, so the check asks for more than the
    // win's own 2 and for reports that match the wallet.
    EXPECT_GT(Wallet().coin - coins, 2);
    EXPECT_EQ(ReportedCoins(), Wallet().coin - coins);
}

TEST_F(WinPopupTest, ASkippedAdLeavesOnlyNoThanks) {
    Play(easy);
    const int coins = Wallet().coin;
    Win(2);
    // The ad is closed after two seconds, before it has earned its reward. The offer cannot be
    // tapped a second time, and the two coins of the win are still paid.
    Do("until button WatchAd; tap WatchAd; run 2; tap Close; run 1");
    EXPECT_FALSE(Try("tap WatchAd")["ok"].AsBool());
    Do("tap NoThanks; run 2.3");
    EXPECT_EQ(ShownCoins(), coins + 2);
    EXPECT_EQ(Popups(), "MenuComplete");
    // No further tap is needed: the popup leaves for the map by itself after NoThanks.
    Do("until scene Map");
    EXPECT_EQ(Wallet().coin, coins + 2);
}

TEST_F(WinPopupTest, TheMultiplierCanBeSwitchedOffRemotely) {
    // Ads are left available here, so it is this flag that brings back the plain Play button.
    options.game.standIns.remoteConfig = Json::Object(
        {{"RewardedGameWinData", R"({"version": 9, "data": {"RewardedGameWin": {"isUsingRewardedGameWin": false}}})"}});
    Play(easy);
    Win(2);
    Do("run 3; tap Play; until scene Map");
}

TEST_F(WinPopupTest, FromTheMapThroughAWinToTheNextLevel) {
    UseLevel(22, easy.Text());
    // With 21 as the last opened level, 22 is the next one on the map, and it holds the one-shot
    // field set above.
    Do("set lastOpenedLevel int 21; start; until ready; tap Play; until scene Map; until ready");
    while (!Popups().empty()) Do("key Escape; run 1; until ready");
    Do("tap Level22; until popup MenuPlay; run 0.5; tap Play; until status Playing; until ready");
    Win(1);
    // The waits also fix the order after the win: chest, crown, piggy introduction, piggy popup,
    // and then the next level.
    Do("until button NoThanks; tap NoThanks; until popup ChestClaim; until ready; tap Open; until button Claim; tap "
       "Claim");
    Do("until popup Crown; run 1.5; tap Continue");
    Do("until popup PiggyInfo; run 3; tap Continue; until popup PiggyPopup; until ready; tap Close");
    Do("until text \"LEVEL 23\"");
    EXPECT_EQ(PiggyBankManager::Instance->CurrentProgress(), 12);
}

TEST_F(WinPopupTest, ClosingReachesTheMapWhetherTheInterstitialShowsOrFails) {
    levelNumber = 19;
    UseLevel(levelNumber, easy.Text());
    for (const char* ads : {"ok", "fail"}) {
        Do(std::string("service ads ") + ads);
        Play(easy);
        content::LevelSystemFinder::LoadDataFromLocal();
        Win(1);
        Do("run 3");
        // A long play time and a count of zero make an interstitial due. Clearing the type
        // afterwards ensures that the value checked below was set by this round's exit.
        store::AdsManager::Instance->SetGameTimerCount(100'000);
        StaticPlayerPref::SetInterstitialAdCount(0);
        store::AdsManager::Instance->currentInterstitialType = {};
        Do("tap Close; until scene Map; until ready");
        EXPECT_EQ(store::AdsManager::Instance->currentInterstitialType, store::InterstitialType::GameWinExit) << ads;
    }
}

TEST_F(WinPopupTest, TheRatingIsAskedForUntilFiveStarsAreGiven) {
    PlayWithoutAds(10);
    Win(1, "RateUs");
    Do("run 1");
    // On this first request the dialog cannot be closed; a rating has to be given. Four stars let
    // the player go on, but the question comes back.
    EXPECT_FALSE(Try("tap Close")["ok"].AsBool());
    Do("tap Rate4; until popup MenuComplete");

    levelNumber = 26;
    // The first two answers leave the question open, so it returns after the next win. Five stars
    // settle it, and the win after the loop goes straight to the level-complete popup.
    for (const char* answer : {"tap Close", "key Escape", "tap Rate5"}) {
        // A streak would open the level with the crown's bomb in the launcher.
        features::CrownManager::SetCrownNumber(features::CrownManager::NoCrown);
        Play(easy);
        Win(1, "RateUs");
        Do(std::string("run 1; ") + answer + "; until popup MenuComplete");
    }
    EXPECT_TRUE(Contains(Do("events").ToString(), "store/rate"));
    features::CrownManager::SetCrownNumber(features::CrownManager::NoCrown);
    Play(easy);
    Win(1);

    // A change of scene under the dialog opens nothing.
    Play(easy);
    Open(Game::RateUs());
    Play(easy);
    EXPECT_EQ(Popups(), "");
}

}  // namespace
}  // namespace glimmer::popups
