/*
 * Checks the gifts and chosen boosters that are placed in a level before play: where they land,
 * what they cost and when they are withheld. Boosters are chosen first and the level played
 * afterwards, since they are handed out as it starts; Give instead runs a list of gifts in a level
 * already under way. Results are read from the ball kinds on the field, the launcher's queue and
 * the stock.
 */
#include "shooting/boosters/boost_variables.h"
#include "shooting/gifts/pre_play_gift_setter.h"
#include "shooting/gifts/rewarded_boost.h"
#include "shooting/gifts/swapp_ball_manager.h"
#include "tests/shooting/boosters_test.h"

namespace glimmer::shooting {
namespace {

using enum economy::BoostType;

class PrePlayGiftsTest : public BoostersTest {
protected:
    static int OnField(BallColor kind) {
        return static_cast<int>(std::ranges::count(Grid().GetGameBalls().Balls(), kind, &gameplay::BallBase::Color));
    }
    void Choose(BoostType type) {
        // The game is started only once, so several boosters can be chosen in a row.
        if (!Drive().HasStarted()) Do("start; run 0.1");
        // Two in stock, so that spending one leaves 1 and spending none leaves 2.
        SetStock(type, 2);
        BoostVariables::Select(type, true);
    }
    void Give(std::vector<PreGiftEnums> kinds) {
        const PrePlayGiftSetter lists{{kinds}};
        Launcher().StartRoutine(GiveInTurn(lists.ConvertGiftEnumsToPreGameGift(0), [](PreGiftEnums) {}));
        // Gifts come one after another, so the time allowed grows with their number: eleven get
        // 12.1 seconds.
        Do(fmt::format("run {}", kinds.size() * 1.1));
    }
};

TEST_F(PrePlayGiftsTest, ChosenBoostersArriveBeforePlayAndLeaveTheStock) {
    Choose(AimBoost);
    Choose(ExtraSwitchBallsBoost);
    Play({.rows = DeepField(), .firstBalls = "b g r"});
    // The third ball shows that the extra switch opened its slot.
    EXPECT_EQ(Queue(), "b g r");
    EXPECT_EQ(OnField(BallColor::extra3Ball), 1);
    EXPECT_EQ(std::pair(Stock(AimBoost), Stock(ExtraSwitchBallsBoost)), std::pair(1, 1));
    EXPECT_EQ(CountEvents("analytics", "booster_usage"), 2);
    ExpectSoundField();
}

TEST_F(PrePlayGiftsTest, TheExtraSwitchBoughtOnTheMapOpensTheThirdSlot) {
    Do("set lastOpenedLevel int 24; start; until ready; tap Play; until scene Map; until ready");
    // Closes at most five popups, so one that keeps coming back cannot hold the test up for ever.
    for (int popup = 0; popup < 5 && State()["popups"].Size() > 0; ++popup) Tap("Close");
    SetStock(ExtraSwitchBallsBoost, 0);
    const int price = Prices().MenuPlayBoosterExtraSwitchBallCost;
    // The one coin over shows that exactly the price was taken.
    SetCoins(price + 1);
    for (const char* button : {"Level25", "ExtraSwitchBallsBoost", "Buy"}) Tap(button);
    EXPECT_EQ(std::pair(Coins(), Stock(ExtraSwitchBallsBoost)), std::pair(1, 1));

    Do("tap Play; until scene game; until status Playing");
    EXPECT_EQ(State()["launcher"].Size(), 3);
    // The booster bought on the map is spent when the level begins, not when it is bought.
    EXPECT_EQ(Stock(ExtraSwitchBallsBoost), 0);
}

TEST_F(PrePlayGiftsTest, NothingIsSpentWithoutATargetOrWhileUnlimited) {
    Choose(AimBoost);
    Choose(ExtraSwitchBallsBoost);
    BoosterManager::SaveUnlimitedBoosterTimer(5, economy::GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall);
    Play({.rows = Stripe()});
    EXPECT_EQ(Logged("PrePlayGift: ExtraBall3 | Target ball not found !"), 1);
    // Both stocks stay at 2 for different reasons: the aim booster found no target ball, and the
    // extra switch is free while its unlimited time lasts.
    EXPECT_EQ(std::pair(Stock(AimBoost), Stock(ExtraSwitchBallsBoost)), std::pair(2, 2));
}

TEST_F(PrePlayGiftsTest, EveryKindTakesEffect) {
    using enum PreGiftEnums;
    PlayUnlocked();
    SetStock(FireBallBoost, 1);
    Give({ExtraBall2, ExtraBall2, ExtraBall3, Dynamite1, PreGiftEnums{42}, Dynamite2, Dynamite3, LightBall, ExtraBall1,
          PreGiftEnums::AimBoost, FireBall});
    for (const auto& [value, count] : {std::pair{52, 2}, {60, 1}, {24, 2}, {58, 1}, {59, 1}, {13, 1}}) {
        EXPECT_EQ(OnField(BallColor{value}), count) << value;
    }
    // One gift adds a move, 20 to 21, and another loads the fire ball. Throwing it leaves the
    // stock at 1, as a gift is not paid for.
    EXPECT_EQ(std::pair(Moves(), Queue()), std::pair(21, std::string("57 b")));
    EXPECT_EQ(Do("get EagleActive")["value"].AsInt(), 5);
    ExpectSoundField();
    Throw();
    EXPECT_EQ(Stock(FireBallBoost), 1);
}

TEST_F(PrePlayGiftsTest, TargetsComeFromBelowAndSpareTheTopRows) {
    Play({.rows = std::vector<std::string>(15, "b")});
    std::vector<int> rows;
    // Each call has to hand out a ball not given before, or this loop would not end.
    while (SwappBallManager::Instance->IsThereAnySwappableBall()) {
        rows.push_back(SwappBallManager::Instance->GetSwappableBall()->Index.y);
    }
    ASSERT_EQ(rows.size(), 13);
    // The order among the first nine is left open, so they are sorted: they must be the lowest
    // nine rows, -14 to -6. The last four must come in exact order, and rows -1 and 0 are never
    // offered.
    std::sort(rows.begin(), rows.begin() + 9);
    EXPECT_THAT(rows, testing::ElementsAre(-14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2));
}

TEST_F(PrePlayGiftsTest, TheOfferedBombComesOnlyForAWatchedVideo) {
    Play({.rows = DeepField()});
    RewardedBoost& offer = *RewardedBoost::Instance;
    // Rolls on both sides of each border: 60 and 61, then 90 and 91. The last one leaves group 2
    // chosen, which the tutorial reveals below.
    for (const auto& [roll, group] : {std::pair{60, 0}, {61, 1}, {90, 1}, {91, 2}}) {
        offer.TakeRoll(roll);
        EXPECT_EQ(offer.rewardedGiftIndex, group);
    }
    int finished = 0, revealed = -1;
    offer.OnFinished.Subscribe(this, [&] { ++finished; });
    RewardedBoost::PreTutorialAnimation.Subscribe(this, [&](int group) { revealed = group; });

    offer.OnClickRewardedBoost();
    Do("until button Close; tap Close; run 5");
    // Closing the video early still finishes the offer but places no bomb.
    EXPECT_EQ(std::pair(finished, OnField(BallColor::Bomb3)), std::pair(1, 0));
    offer.OnClickRewardedBoost();
    Do("run 10");
    EXPECT_EQ(std::tuple(finished, OnField(BallColor::Bomb3), revealed), std::tuple(2, 1, -1));

    // In the tutorial a click only reveals the group. The bomb and the finish wait for
    // GiftFlyAnimation.
    offer.SetTutorialPopup(true);
    offer.OnClickRewardedBoost();
    Do("run 10");
    EXPECT_EQ(std::tuple(finished, OnField(BallColor::Bomb3), revealed), std::tuple(2, 1, 2));
    offer.GiftFlyAnimation();
    Do("run 1.2");
    EXPECT_EQ(std::pair(finished, OnField(BallColor::Bomb3)), std::pair(3, 2));
}

}  // namespace
}  // namespace glimmer::shooting
