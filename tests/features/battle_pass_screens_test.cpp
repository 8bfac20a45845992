/*
 * Plays through the battle pass screens by commands and checks the manager, the wallet, the open
 * popups and the layout after each step. The fixtures launch the game with a chosen track, put the
 * pass into a state through its manager, and then open a popup or walk to it as a player would.
 * Payment is judged by the difference in the wallet's coins, so the balance is read before every
 * claim. The month's-end tests use earlier runs and a moved clock to check that unclaimed rewards
 * are paid once and only then is the track started again. Others measure buttons, texts and pixels
 * on several screen shapes.
 */
#include "features/battle_pass/battle_pass_screens.h"

#include <array>
#include <optional>
#include <string_view>

#include "economy/config/game_economy_initializer.h"
#include "economy/gifts/gift_look.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_popup.h"
#include "features/battle_pass/legacy/previous_claim_screen.h"
#include "features/common/periods.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/animation/animator.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/screen_capture.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/inspection.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using economy::GiftClass;
using economy::LifeManager;
constexpr auto Coin = economy::GiftType::Coin, Fireball = economy::GiftType::GamePlayBooster_Fireball;

class BattlePassScreens : public FeatureTest {
protected:
    static BattlePassManager& Pass() { return *BattlePassManager::Instance; }
    // The actual balance, which a claim changes at once, and not the counter that may still be
    // catching up.
    static int Coins() { return economy::GiftManager::Instance->ActualUserGifts().coin; }
    /// The pass's coins that the earn events since the last look report.
    int ReportedCoins() {
        int coins = 0;
        // Reading the events uses them up, so a test calls this once and ignores the answer to
        // clear older ones before the claim that it wants to measure.
        for (const Json& earned : Sent("earn_virtual_currency")) {
            const bool isPassCoin =
                earned["item_name"].AsString() == "BattlePass" && earned["virtual_currency_name"].AsString() == "Coin";
            if (isPassCoin) coins += earned["value"].AsInt();
        }
        return coins;
    }

    /// Three stages and the chest, for a player past the walk through the track.
    void LaunchWithShortTrack() {
        Launch(40);
        // Each entry holds the keys that the stage needs, its free rewards and its paid rewards;
        // the last entry is the chest. The swap comes before Visit, and the pass's own data then
        // shows these numbers, which the tests below rely on.
        economy::GameEconomyInitializer::Instance->gameEconomy.battlePassStagesData = {
            {5, {{Coin, 100}}, {{Coin, 1}}},
            {5, {{Coin, 50}, {Fireball, 1}}, {{Fireball, 3}}},
            {10, {{Coin, 7}}, {{Coin, 900}}},
            {4, {{Coin, 5}}, {{Coin, 150}, {economy::GiftType::UnlimitedLife, 60}}}};
        Visit();
        // Without this the first opening would start the tutorial, which opens stage one and drops
        // the keys that a test has set.
        Pass().SkipTutorial();
    }
    /// Last month's paid pass ended with 150 coins and an hour of lives unclaimed.
    void LaunchWithLastMonthsRewardsUnpaid() {
        LaunchWithShortTrack();
        BattlePassManager::SetIsPaidBattlePassBought(true);
        // Raised by hand as a bought pass would raise it, so that the return to the standard limit
        // can be seen after the claim.
        LifeManager::maxLifeCount = LifeManager::BattlePassMaxLives;
        Pass().SetLastOpenedLevel(1);
        // These are what last month's screens pay out, whatever the track itself holds: 150 coins
        // and the timed lives.
        Pass().UnclaimedRewards = {{Coin, 150}, {economy::GiftType::UnlimitedLife, 60}};
    }
    void Open(const ui::Popup* popup) {
        ui::PopupManager::Instance->OpenPopup(popup);
        Do("run 1; until ready");
    }
};

TEST_F(BattlePassScreens, OpeningCompletesEveryStageThatTheKeysCoverOneAfterAnother) {
    LaunchWithShortTrack();
    // Stages one and two take 5 keys each, which leaves 2 of the 10 that the third needs. That is
    // the 2/10 in the bar.
    Pass().SetCurrentKeyAmount(12);
    Open(ui::PopupReferenceHolderMap::BattlePass());
    // The stages open one after another with animation, so the test gives them ample time before
    // it looks at the result.
    Do("run 20");
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 2);
    EXPECT_EQ(BattlePassPopup::GetProgressBarText(), "2/10");
    EXPECT_TRUE(Do("until text 2/10 1")["ok"].AsBool());
    EXPECT_FALSE(BattlePassPopup::isAnimating);

    // A completed stage's free reward is claimed by a tap, and a paid one stays locked without the pass.
    const int coins = Coins();
    // By now the list has moved on to the current stage, so the wheel brings the first row back
    // within reach of the tap.
    Do("move 270 500; wheel 10; run 1; tap FreeReward1; run 2");
    EXPECT_EQ(Coins(), coins + 100);
    // The manager counts stages from 0 and the buttons count from 1, so FreeReward1 is stage 0
    // here. The second argument picks the free reward when true and the paid one when false.
    EXPECT_TRUE(Pass().IsStageClaimed(0, true));
    Do("tap PaidReward2; run 1");
    EXPECT_FALSE(Pass().IsStageClaimed(1, false));
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(BattlePassScreens, TheChestIsSpentOnlyOnceItsRewardsAreCredited) {
    LaunchWithShortTrack();
    BattlePassManager::SetIsPaidBattlePassBought(true);
    // All three stages are open, so the chest at index 3 is next.
    Pass().SetLastOpenedLevel(3);
    // The popup pays what stands in claimRewards, so a test that opens it directly has to fill
    // this first.
    Pass().claimRewards = Pass().battlePassData.back().paidBattlePass;
    const int coins = Coins();

    Open(ui::PopupReferenceHolderMap::BattlePassChestClaim());
    Do("key Escape; run 1");
    EXPECT_EQ(TopPopup(), "BattlePassChestClaim") << "nothing is paid yet, so it stays";
    EXPECT_FALSE(Pass().IsStageClaimed(3, false));

    Do("until button Open; tap Open; until button Claim; tap Claim; until ready 30; run 2");
    EXPECT_EQ(Coins(), coins + 150);
    // Both halves of the chest count as claimed, though only the rewards handed over were paid:
    // 150 coins, without the 5 of the free half.
    EXPECT_TRUE(Pass().IsStageClaimed(3, true));
    EXPECT_TRUE(Pass().IsStageClaimed(3, false));
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(BattlePassScreens, TheChestGoesOnWhereItStoodWhenAPopupCoveredItsScreen) {
    LaunchWithShortTrack();
    BattlePassManager::SetIsPaidBattlePassBought(true);
    // As it opens, as its gifts spread, and once they lie waiting.
    for (const double covered : {0.3, 1.2, 3.0}) {
        // The round before has paid and closed its chest, so each round sets the stage and the
        // rewards up again.
        Pass().SetLastOpenedLevel(3);
        Pass().claimRewards = Pass().battlePassData.back().paidBattlePass;
        const int coins = Coins();
        // Clears the earn events of the rounds before, so that the later call reports this claim
        // alone.
        ReportedCoins();
        Open(ui::PopupReferenceHolderMap::BattlePassChestClaim());
        Do(fmt::format("until button Open; tap Open; run {}", covered));
        ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::Get(ui::PopupRole::Crown));
        // Longer than the latest of the three moments, so a chest that kept running or started
        // afresh under the cover would show it afterwards.
        Do("run 3");
        CloseTop();
        EXPECT_FALSE(Try("until button Open 3")["ok"].AsBool()) << covered << ": it is open already";
        Do("until button Claim 10; tap Claim; until ready 30; run 2");
        EXPECT_EQ(Coins(), coins + 150) << covered;
        // The wallet and the reported events are checked separately, as a resumed chest could pay
        // once and still report twice.
        EXPECT_EQ(ReportedCoins(), 150) << covered;
        EXPECT_EQ(TopPopup(), "") << covered;
    }
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(BattlePassScreens, LastMonthsChestPaysItsRewardsBeforeTheTrackStartsAgain) {
    LaunchWithLastMonthsRewardsUnpaid();
    const int coins = Coins();

    Open(ui::PopupReferenceHolderMap::BattlePassPreviousRewards());
    Do("until button Open; key Escape; run 1");
    EXPECT_EQ(TopPopup(), "BattlePassPreviousRewards") << "nothing is paid yet, so it stays";
    // The reset has to wait for the payment: stage 1 and the unclaimed rewards are still in place
    // while the chest is merely shown.
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 1) << "nor is the track started again";
    EXPECT_TRUE(Pass().HasAnyUnclaimedGift());

    Do("tap Open; until button Claim; key Escape; run 1");
    EXPECT_EQ(TopPopup(), "BattlePassPreviousRewards") << "open, but still not paid";
    EXPECT_EQ(Coins(), coins);
    // Drops earlier events, so that the 150 below can come only from this claim.
    ReportedCoins();
    Do("tap Claim; until ready 30; run 2");
    EXPECT_EQ(Coins(), coins + 150);
    EXPECT_EQ(ReportedCoins(), 150) << "the month's coins are reported as they are paid";
    EXPECT_TRUE(LifeManager::UnlimitedLifeActive());
    // Only after the payment do the stages go back to zero, the pass lapse and the limit on lives
    // return to standard.
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 0);
    EXPECT_FALSE(BattlePassManager::IsPaidBattlePassBought());
    EXPECT_EQ(LifeManager::maxLifeCount, LifeManager::StandardMaxLives);
    EXPECT_EQ(TopPopup(), "");
}

/// The screen without a chest, which no flow opens now.
TEST_F(BattlePassScreens, TheChestlessScreenPaysLastMonthsRewardsInOneGoAndThenStartsTheTrackAgain) {
    LaunchWithLastMonthsRewardsUnpaid();
    const int coins = Coins();

    // Laid out before it is shown, as a popup is.
    SceneObject& canvas = Canvas::Create("PreviousRewards", SortingLayer::Popup);
    canvas.SetActive(false);
    auto& screen = canvas.Add<BattlePassPreviousClaimScreen>();
    screen.Layout().AddTo(canvas);
    canvas.SetActive(true);
    Do("run 1");
    // One entry for the coins and one for the timed lives.
    EXPECT_EQ(screen.Rewards.size(), 2U);
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 1) << "nothing is started again before the claim";

    Do("until button Claim; tap Claim");
    // No time is run between the tap and this check, so a payment that waited for the flying gifts
    // would fail here.
    EXPECT_EQ(Coins(), coins + 150) << "paid in the frame of the tap";
    EXPECT_TRUE(LifeManager::UnlimitedLifeActive());
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 0);
    EXPECT_FALSE(BattlePassManager::IsPaidBattlePassBought());
    EXPECT_EQ(LifeManager::maxLifeCount, LifeManager::StandardMaxLives);
    EXPECT_FALSE(Try("tap Claim")["ok"].AsBool()) << "its button has gone";
    Do("run 3");
    EXPECT_EQ(Coins(), coins + 150) << "once";
    EXPECT_TRUE(economy::GiftManager::Instance->AutoUpdateEnabled()) << "the counters follow the wallet again";
}

TEST_F(BattlePassScreens, TheChestFallsInSettlesAndItsClipsRunTheScreen) {
    LaunchWithShortTrack();
    BattlePassManager::SetIsPaidBattlePassBought(true);
    Pass().SetLastOpenedLevel(3);
    Pass().claimRewards = Pass().battlePassData.back().paidBattlePass;
    std::vector<std::string> events;
    // Opened directly and not through Open, which would run a whole second: the first clip events
    // would pass before the handler below is subscribed.
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::BattlePassChestClaim());
    const std::vector<BattlePassChestEvents*> chests = Scenes::FindAll<BattlePassChestEvents>();
    // Must hold before front() is used, and it also shows that a single chest was built.
    ASSERT_EQ(chests.size(), 1U);
    SceneObject& chest = chests.front()->Object();
    chest.Require<Animator>().EventRaised.Subscribe(&chest,
                                                    [&events](const std::string& name) { events.push_back(name); });
    Do("until button Open; tap Open; until button Claim; tap Claim; until ready 30; run 2");

    const std::vector<std::string> expected{"ChestFallAudio", "ChestIdleAudio", "ActivateOpenElements",
                                            "ChestOpenAudio", "Burst",          "SpawnRewards",
                                            "Slam",           "ChestCloseAudio"};
    // The whole list is compared, so an event that is missing, repeated or out of order fails the
    // test.
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(Pass().IsStageClaimed(3, false));
    EXPECT_EQ(TopPopup(), "");
}

/// Last month: the pass bought, two stages done with the first's free reward claimed, and three keys toward the third.
/// This month has begun since.
class BattlePassMonthEnd : public BattlePassScreens {
protected:
    void EndAMonthOfPlay() {
        // Everything here happens in a run of its own, which ends before the clock is moved. The
        // next start therefore finds this state only as it was saved.
        EarlierRun([this] {
            Launch(40);
            Pass().SkipTutorial();
            BattlePassManager::SetIsPaidBattlePassBought(true);
            Pass().SetLastOpenedLevel(2);
            Pass().SetKeyProgress(3);
            // Claims the free reward of the first stage, which is why OwedCoins leaves that one
            // out.
            Pass().ClaimReward(0, true, false);
            Do("run 1");
        });
        // No month has 32 days, so the next start is sure to fall in a later one.
        options.now += std::chrono::days(32);
    }
    void ReachTheEndedPopup() {
        Do("start; until button Play; tap Play; until scene Map");
        GetThroughTo("BattlePassEnded");
    }
    /// The second stage's free reward, and the paid ones of both.
    static int OwedCoins() {
        int coins = 0;
        // Pairs of stage index and whether the free side is meant. Two stages have four sides, and
        // the first one's free side is already claimed, which leaves these three.
        for (const auto& [stage, isFree] : {std::pair{0, false}, std::pair{1, false}, std::pair{1, true}}) {
            const auto& data = Pass().battlePassData.at(stage);
            for (const GiftClass& gift : isFree ? data.freeBattlePass : data.paidBattlePass) {
                // Other gifts may be owed as well, but only coins are added up, to match the
                // balance that Coins reads.
                coins += gift.giftType == Coin ? gift.amount : 0;
            }
        }
        return coins;
    }
    /// Through the ended popup and last month's chest, which pays what was owed and starts the track again.
    void ClaimLastMonth() {
        // Both are read before the claim, which changes the balance and starts the track again.
        const int coins = Coins(), owed = OwedCoins();
        Do("tap Continue; until popup BattlePassPreviousRewards; until button Open; tap Open; until button Claim");
        Do("tap Claim; until ready 30; run 2");
        EXPECT_EQ(Coins(), coins + owed);
        // Compared as a pair, so that a failure prints the stage and the keys together.
        EXPECT_EQ(std::pair(Pass().LastOpenedStageLevel(), Pass().CurrentKeyAmount()), std::pair(0, 0));
        EXPECT_FALSE(BattlePassManager::IsPaidBattlePassBought());
        EXPECT_EQ(LifeManager::maxLifeCount, LifeManager::StandardMaxLives);
        EXPECT_FALSE(Pass().HasAnyUnclaimedGift());
        // The expiry is now the end of the new month, so the wind-up has also begun a new period.
        EXPECT_EQ(ReadStamp(PlayerPrefsEnums::BattlePassExpireTimeStamp), DateTime(2026, 3, 1));
        // Once settled, the old month must not announce its end a second time.
        EXPECT_NE(TopPopup(), "BattlePassEnded");
        EXPECT_EQ(State()["faults"].AsInt(), 0);
    }
};

TEST_F(BattlePassMonthEnd, TheEndedPopupHandsOverWhatWasLeftUnclaimed) {
    EndAMonthOfPlay();
    ReachTheEndedPopup();
    // The popup has to say that there is something to claim; its Continue button then leads on to
    // the chest.
    EXPECT_TRUE(Do("until text CLAIM 1")["ok"].AsBool());
    ClaimLastMonth();
}

/// Where the player leaves the end of the month, and whether by quitting or killed.
struct Leaving {
    // The name becomes the case's name in the test report. The commands run once the ended popup
    // is open, and killed goes to EarlierRun to choose how that run stops.
    const char* name;
    const char* commands;
    bool killed;
};

// The base is already a test fixture, so only the parameter interface is added to it.
class BattlePassMonthEndLeft : public BattlePassMonthEnd, public testing::WithParamInterface<Leaving> {};

TEST_P(BattlePassMonthEndLeft, TheNextStartStillWindsUpTheOldMonthAndPaysItOnce) {
    EndAMonthOfPlay();
    EarlierRun(
        [this] {
            // This run gets as far as the given point and leaves without claiming, even where the
            // chest is already open with its Claim button showing.
            ReachTheEndedPopup();
            Do(GetParam().commands);
        },
        GetParam().killed);

    // The clock has not moved since the run before, so the popup must come from the unsettled
    // month itself and not from another change of month.
    ReachTheEndedPopup();
    EXPECT_EQ(std::pair(Pass().LastOpenedStageLevel(), Pass().CurrentKeyAmount()), std::pair(2, 3))
        << "the old month, still to be wound up";
    EXPECT_TRUE(BattlePassManager::IsPaidBattlePassBought());
    // Checks the exact sum as well, so a payment already made by the abandoned run would show up
    // as a difference.
    ClaimLastMonth();
}

// The cases cover the popup, the closed chest and the open chest, the last both by quitting and by
// being killed. The function at the end turns each name into the case's suffix, so the names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, BattlePassMonthEndLeft,
    testing::Values(Leaving{"QuitAtTheEndedPopup", "run 1", false},
                    Leaving{"QuitAtTheChest", "tap Continue; until popup BattlePassPreviousRewards; until ready",
                            false},
                    Leaving{"QuitAtTheOpenChest",
                            "tap Continue; until popup BattlePassPreviousRewards; until button Open; tap Open; "
                            "until button Claim",
                            false},
                    Leaving{"KilledAtTheOpenChest",
                            "tap Continue; until popup BattlePassPreviousRewards; until button Open; tap Open; "
                            "until button Claim",
                            true}),
    [](const testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

TEST_F(BattlePassScreens, ThePassIsBoughtFromItsPopupAndItsPaidRewardsAreThenClaimed) {
    LaunchWithShortTrack();
    // Two stages are open from the start, so the second paid reward can be claimed as soon as the
    // pass is bought.
    Pass().SetLastOpenedLevel(2);
    Open(ui::PopupReferenceHolderMap::BattlePass());
    Do("run 3; until ready; tap Activate; until popup BattlePassPurchase; until ready");

    // Offline the button still names a price, and a tap buys nothing.
    CloseTop();
    // Time is run after each switch of the network, so that the game can notice the change before
    // the shop is used.
    Do("network off; run 15");
    Open(ui::PopupReferenceHolderMap::BattlePassPurchase());
    // With no store to ask, the label falls back to the manager's default price.
    EXPECT_TRUE(Do(fmt::format("until text \"{}\" 1", Pass().defaultPrice))["ok"].AsBool());
    Do("tap Buy; until popup NoConnection; until ready; tap Close; run 1");
    EXPECT_FALSE(BattlePassManager::IsPaidBattlePassBought());
    EXPECT_EQ(TopPopup(), "BattlePassPurchase");

    // The store accepts the order and never answers, so the purchase must end by itself in the
    // failure popup and must not grant the pass.
    Do("network on; run 15; service store hang; tap Buy; until button Confirm; run 1; tap Confirm");
    Do("until popup PurchaseFail 60; run 1; tap Continue; run 1");
    EXPECT_FALSE(BattlePassManager::IsPaidBattlePassBought());

    Do("service store ok; tap Buy; until button Confirm; run 1; tap Confirm; until popup BattlePassPurchaseClaim");
    Do("until ready; tap Continue; run 1");
    // The purchase popup and its claim have both closed, leaving only the track that was open
    // underneath.
    EXPECT_EQ(State()["popups"].ToString(), R"(["BattlePass"])") << "back to the track";
    EXPECT_TRUE(BattlePassManager::IsPaidBattlePassBought());
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive());
    EXPECT_EQ(LifeManager::maxLifeCount, LifeManager::BattlePassMaxLives);

    // The first paid reward is the pass itself; the second is three fireballs.
    EXPECT_TRUE(Pass().IsStageClaimed(0, false));
    // Read after the purchase, so that the difference of 3 belongs to the claim of the second
    // stage alone.
    const int fireballs = economy::GiftManager::Instance->ActualUserGifts().gamePlayBoosterFireball;
    Do("run 3; until ready; tap PaidReward2; run 2");
    EXPECT_TRUE(Pass().IsStageClaimed(1, false));
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().gamePlayBoosterFireball, fireballs + 3);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

// The parameter is the number of keys held before the first visit.
class BattlePassTutorial : public BattlePassScreens, public testing::WithParamInterface<int> {};

TEST_P(BattlePassTutorial, TheFirstVisitOpensStageOneAndWalksThroughItsSteps) {
    Launch(40);
    economy::GameEconomyInitializer::Instance->gameEconomy.battlePassStagesData = {
        {5, {{Coin, 100}}, {{Coin, 1}}}, {5, {{Coin, 50}}, {{Fireball, 3}}}, {4, {{Coin, 5}}, {{Coin, 150}}}};
    Visit();
    // Neither 0 nor 3 covers the 5 keys of stage one, so the stage can open only as the tutorial's
    // gift.
    Pass().SetCurrentKeyAmount(GetParam());
    Open(ui::PopupReferenceHolderMap::BattlePass());
    EXPECT_TRUE(Do("until text \"Your first stage is open. Claim its free reward!\" 20")["ok"].AsBool());
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 1);
    EXPECT_EQ(Pass().CurrentKeyAmount(), 0) << "keys held before are dropped";

    const int coins = Coins();
    Do("until ready; tap FreeReward1; run 2");
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_TRUE(Do("until text \"Win levels to earn keys. Keys open the stages one after another.\" 5")["ok"].AsBool());
    // This Next opens the information popup, and closing that returns to the track for the last
    // step.
    Do("until ready; tap Next; until popup BattlePassInfo; run 3; until ready; tap Continue; run 1");
    EXPECT_EQ(TopPopup(), "BattlePass");
    // Not stored as shown yet: that happens with the last Next, so the walk is not finished while
    // this step remains.
    EXPECT_FALSE(Pass().IsTutorialShown());
    Do("until ready; tap Next; run 1");
    EXPECT_TRUE(Pass().IsTutorialShown());
    EXPECT_TRUE(Pass().ObjectCanOpen()) << "its map button shows from now on";
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

// With no keys the popup opens stage one itself; with keys the tutorial does, and slides through the track first.
INSTANTIATE_TEST_SUITE_P(KeysHeld, BattlePassTutorial, testing::Values(0, 3));

/// The button of that name, or with `list` "texts" the text that reads so, in the `ui` answer, as its top, bottom,
/// left and right in pixels from the top left.
std::optional<std::array<float, 4>> Edges(const Json& ui, std::string_view name, const char* list = "buttons") {
    // The first match wins, and no match gives an empty result that callers check before use. The
    // rectangle comes as x, y, width and height with y growing downwards: 10, 20, 100, 40 becomes
    // top 20, bottom 60, left 10, right 110.
    for (const Json& item : ui[list].Items()) {
        // Texts are looked up by what they read and buttons by their name. The string_view makes
        // this compare characters, where two plain pointers would compare addresses.
        if (item[list == std::string_view("texts") ? "text" : "name"].AsString() != name) continue;
        const Json rect = item["rect"];
        const float x = rect[0].AsFloat(), y = rect[1].AsFloat();
        return std::array{y, y + rect[3].AsFloat(), x, x + rect[2].AsFloat()};
    }
    return std::nullopt;
}

class BattlePassTutorialLook : public BattlePassScreens, public testing::WithParamInterface<Vec2i> {};

TEST_P(BattlePassTutorialLook, EachStepsWordsSitUnderWhatTheyTellOfAndClearOfThePasssButton) {
    // Set before Launch, so that the game starts and lays itself out at this size.
    options.size = GetParam();
    Launch(40);
    Visit();
    Open(ui::PopupReferenceHolderMap::BattlePass());
    ASSERT_TRUE(Do("until text \"Your first stage is open. Claim its free reward!\" 20")["ok"].AsBool());
    Do("until ready");
    {
        const Json ui = Do("ui");
        const auto claim = Edges(ui, "Claim");
        const auto amount =
            Edges(ui, economy::GiftAmountText(Pass().battlePassData.at(0).freeBattlePass.at(0)), "texts");
        // Stops here if either is missing, as the next line reads through both.
        ASSERT_TRUE(claim && amount);
        EXPECT_LT((*amount)[1], (*claim)[0]) << "the reward's amount stands clear of its claim button";
    }
    // Its green button, below the card, is in sight and takes the tap.
    Do("tap Claim; run 2; until ready");
    // The later steps appear only after this claim, so there is no point in going on without it.
    ASSERT_TRUE(Pass().IsStageClaimed(0, true));
    const std::string keysWords = "Win levels to earn keys. Keys open the stages one after another.";
    // Step one was the claim above. The layout is read anew for each step, because the words and
    // the Next button move between them.
    for (const int step : {2, 3}) {
        const Json ui = Do("ui");
        const auto next = Edges(ui, "Next"), activate = Edges(ui, "Activate");
        const auto free = Edges(ui, "FreeReward1");
        ASSERT_TRUE(next && activate && free) << "step " << step;
        EXPECT_LE((*next)[1], (*activate)[0]) << "step " << step << ": above the pass's own button";
        // In step two the words speak of the key bar, so they must start below it and still above
        // the first row's reward. In step three the Next button must lie below that row.
        if (step == 2) {
            const auto words = Edges(ui, keysWords, "texts");
            const auto bar = Edges(ui, BattlePassPopup::GetProgressBarText(), "texts");
            ASSERT_TRUE(words && bar);
            EXPECT_GT((*words)[0], (*bar)[1]) << "under the key bar";
            EXPECT_LT((*words)[0], (*free)[0]) << "and not under the first row";
        } else {
            EXPECT_GE((*next)[0], (*free)[1]) << "step " << step << ": under the first row";
        }
        // The second step's Next passes through the information popup before the third step
        // appears; the third's ends the tutorial.
        Do(step == 2 ? "tap Next; until popup BattlePassInfo; run 3; until ready; tap Continue; run 1; until ready"
                     : "tap Next; run 1");
    }
    EXPECT_TRUE(Pass().IsTutorialShown());
}

// A 9:16 phone, a wider 3:4 screen and a tall, narrow 3:7 one.
INSTANTIATE_TEST_SUITE_P(Screens, BattlePassTutorialLook,
                         testing::Values(Vec2i{540, 960}, Vec2i{768, 1024}, Vec2i{450, 1050}));

class BattlePassListLook : public BattlePassScreens, public testing::WithParamInterface<Vec2i> {};

TEST_P(BattlePassListLook, ItOpensOnWholeRowsWithTheCurrentStageAmongThem) {
    options.size = GetParam();
    Launch(40);
    Visit();
    // Stages from the start, the middle and far along the track, as the list has to scroll a
    // different distance for each.
    for (const int stage : {1, 4, 5, 12, 29}) {
        Pass().IsBattlePassAvailable = true;
        Pass().SkipTutorial();
        // Set while the popup is closed, so that the list has to find its position as it opens.
        Pass().SetBattlePassStage(stage);
        Pass().SetCurrentKeyAmount(0);
        Open(ui::PopupReferenceHolderMap::BattlePass());
        Do("run 2; until ready");

        // The stage being worked on follows the last opened one, so stage 4 looks for FreeReward5.
        const std::string current = fmt::format("FreeReward{}", Pass().LastOpenedStageLevel() + 1);
        std::vector<float> heights;
        bool currentInSight = false;
        for (const SeenButton& button : Inspection::VisibleButtons()) {
            if (!button.name.starts_with("FreeReward")) continue;
            // Rows are equally tall, so a cut one shows as a smaller visible part. Heights of 120,
            // 120 and 70 differ by 50 and fail, while less than a pixel is allowed for rounding.
            heights.push_back(button.rect.Size().y);
            currentInSight |= button.name == current;
        }
        // The largest and smallest below need at least one element.
        ASSERT_FALSE(heights.empty()) << "stage " << stage;
        EXPECT_TRUE(currentInSight) << "stage " << stage << ": " << current;
        EXPECT_LT(std::ranges::max(heights) - std::ranges::min(heights), 1.0f) << "stage " << stage << ": a row is cut";
        // Closes the popup so that the next stage gets a fresh opening.
        ui::PopupManager::Instance->CloseAllPopups();
        Do("run 1");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BattlePassListLook,
                         testing::Values(Vec2i{540, 960}, Vec2i{768, 1024}, Vec2i{450, 1050}));

TEST_F(BattlePassScreens, TheMapButtonGlowsAroundItsTicketAndNotOverItWhileRewardsWait) {
    LaunchWithShortTrack();
    SceneObject& map = Canvas::Create("Map");
    // The button is built alone on an empty canvas, so nothing else from the map can colour the
    // sampled pixels.
    BattlePassMapButton::Face().At(Anchor::Center).AddTo(map);
    Do("run 1");
    const auto pictureNamed = [&map](std::string_view art) -> Image& {
        const auto images = map.GetAllInChildren<Image>();
        const auto found = std::ranges::find(images, art, [](const Image* image) { return image->Sprite().Name(); });
        // Throws because it returns a reference and has nothing to refer to when the picture is
        // missing.
        if (found == images.end()) throw std::logic_error(fmt::format("no {} on the button", art));
        return **found;
    };
    Image& ticket = pictureNamed("rewards/pass_ticket");
    Image& glow = pictureNamed("kit/glow");
    // The ticket's middle, and a point beside the ticket that the glow reaches.
    const Vec2 middle = View::Current().WorldToScreen(ticket.Object().Position());
    // The distance is given in canvas units and turned into pixels, so that the point stays beside
    // the ticket at any resolution.
    const Vec2 beside = middle - Vec2(110 * Screen::PixelsPerCanvasUnit(), 0);
    const auto colourAt = [](Vec2 point) {
        const Bitmap screen = ScreenCapture::Take().value();
        // Screen points count y from the bottom and the picture's rows count from the top, so y is
        // turned over: in a height of 960, y 0 reads row 959.
        const Pixel pixel = screen.At(static_cast<int>(point.x), screen.size.y - 1 - static_cast<int>(point.y));
        return std::array<int, 3>{pixel.r, pixel.g, pixel.b};
    };
    const auto unlike = [](std::array<int, 3> a, std::array<int, 3> b) {
        // Adds up the differences of the three channels: 200, 180, 40 against 203, 181, 40 gives
        // 4.
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    // The reference colours on the next line are only right while the glow is hidden.
    ASSERT_FALSE(glow.Object().IsActive());
    const auto ticketAlone = colourAt(middle), besideAlone = colourAt(beside);

    // The first stage is passed, and its reward waits.
    Pass().SetLastOpenedLevel(1);
    // Raised by hand after the stage is set, so that the button looks at the manager's state
    // again.
    BattlePassManager::OnDataChanged.Raise();
    // Looks at four moments 0.3 seconds apart, so that one lucky frame of a changing glow is not
    // enough.
    for (int frame = 0; frame < 4; ++frame) {
        Do("run 0.3");
        ASSERT_TRUE(glow.Object().IsActive());
        EXPECT_GT(unlike(colourAt(beside), besideAlone), 15) << "the glow shows around the ticket";
        EXPECT_LT(unlike(colourAt(middle), ticketAlone), 6) << "and leaves the ticket as bright as it was";
    }
}

TEST_F(BattlePassScreens, TheLivesPopupOffersThePassUntilItIsBought) {
    LaunchWithShortTrack();
    economy::GiftManager::Instance->SetGiftData(economy::GiftType::SingleLife, 2);
    // The offer hangs on this condition, so the test stops here if the setup does not meet it.
    ASSERT_TRUE(Pass().BarCondition());
    Open(ui::PopupReferenceHolderMap::LifeShop());
    EXPECT_TRUE(Do("until text \"With the Battle Pass you can hold 8 lives.\" 1")["ok"].AsBool());
    Do("tap ActivatePass; until popup BattlePassPurchase; until ready");
    EXPECT_EQ(State()["popups"].ToString(), R"(["LifeShop","BattlePassPurchase"])");
    // The manager keeps where the purchase was started from, here the lives popup.
    EXPECT_EQ(Pass().purchaseState, BattlePassPurchaseState::LifeShop);
    // One call for the purchase popup and one for the lives popup beneath it.
    CloseTop();
    CloseTop();

    BattlePassManager::SetIsPaidBattlePassBought(true);
    Open(ui::PopupReferenceHolderMap::LifeShop());
    EXPECT_FALSE(Try("tap ActivatePass")["ok"].AsBool()) << "a bought pass is offered no more";
}

TEST_F(BattlePassScreens, TheTestersPopupDrivesTheManager) {
    LaunchWithShortTrack();
    const ui::Popup* tester = ui::FindPopup(ui::PopupRole::BattlePassTest, ui::In::Map);
    ASSERT_NE(tester, nullptr);
    Open(tester);
    // The popup's own input, filled directly by the test; the buttons then read it when tapped.
    TextInput& field = *tester->Content<BattlePassTestPopup>()->inputField;

    field.SetText("7");
    Do("tap SetKey; run 0.2");
    EXPECT_EQ(Pass().CurrentKeyAmount(), 7);
    // A value that was accepted empties the field.
    EXPECT_EQ(field.Text(), "");
    field.SetText("2");
    Do("tap SetStage; run 0.2");
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 2);
    for (const char* button : {"SetKey", "SetStage"}) {
        field.SetText("seven");
        // The log command comes first so that the count below covers this tap alone; both buttons
        // give the same message.
        Do(fmt::format("log; tap {}; run 0.2", button));
        EXPECT_EQ(Logged("input value can not parse to integer."), 1) << button;
    }
    // The rejected words have left the earlier 7 keys and stage 2 as they were.
    EXPECT_EQ(Pass().CurrentKeyAmount(), 7);
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 2);

    // The pass comes first, because the next check is on a paid reward, which stays locked without
    // it.
    Do("tap ToggleVip; run 0.2");
    EXPECT_TRUE(BattlePassManager::IsPaidBattlePassBought());
    Do("tap ClaimAll; run 0.2");
    EXPECT_TRUE(Pass().IsStageClaimed(1, false));
    Do("tap UnclaimAll; run 0.2");
    EXPECT_FALSE(Pass().IsStageClaimed(1, false));
    Do("tap Complete; run 0.2");
    EXPECT_EQ(Pass().LastOpenedStageLevel(), Pass().StageCount());
    Do("tap FreshStart; run 0.2");
    // A fresh start takes back the stages, the pass and the finished tutorial together.
    EXPECT_EQ(Pass().LastOpenedStageLevel(), 0);
    EXPECT_FALSE(BattlePassManager::IsPaidBattlePassBought());
    EXPECT_FALSE(Pass().IsTutorialShown());
    Do("tap SkipTutorial; run 0.2");
    EXPECT_TRUE(Pass().IsTutorialShown());
}

}  // namespace
}  // namespace glimmer::features
