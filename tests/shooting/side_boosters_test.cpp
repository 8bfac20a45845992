#include "shooting/side_boosters/side_booster_manager.h"
#include "shooting/side_boosters/side_character.h"
#include "tests/shooting/boosters_test.h"

namespace glimmer::shooting {
namespace {

using enum gameplay::BallColor;

class SideBoostersTest : public BoostersTest {
protected:
    void PlayWith(const std::string& flags, const std::string& counts, std::vector<std::string> rows = DeepField()) {
        Play({.rows = rows,
              .firstBalls = "b g",
              .extraLines = "POWERUPS " + flags + "\nPOWERUPSCOUNT " + counts + "\n"});
    }
    static SideBooster& Meter(BallColor color) { return SideBoosterManager::Instance->Of(color); }
    static bool IsOnScreen(BallColor color) {
        return SideCharacterManager::Instance->sideCharacterDictionary.at(color)->Object().IsActive();
    }
};

TEST_F(SideBoostersTest, TheLevelsLinesSetTheMeters) {
    const std::tuple<const char*, const char*, std::vector<int>> cases[] = {
        {"1/0/1/1", "12/15/20/0", {12, 0, 20, 0}}, {"1/1/1/1", "5/5/5", {0, 0, 0, 0}}, {"1/1", "3/4", {3, 4, 0, 0}}};
    for (const auto& [flags, counts, expected] : cases) {
        PlayWith(flags, counts);
        std::vector<int> sizes;
        for (const BallColor color : {red, green, blue, yellow}) sizes.push_back(Meter(color).MaxProgress());
        EXPECT_EQ(sizes, expected);
        EXPECT_EQ(Try("until button redMeter 0.1")["ok"].AsBool(), expected[0] > 0);
    }
}

TEST_F(SideBoostersTest, PoppedAndPottedBallsFillTheirMeterUpToItsSize) {
    PlayWith("1/1/1/1", "2/9/9/9", {"r r b b v v y y b b y", "g . . . . . . . . ."});
    Land(red, {1, -1});
    Land(violet, {4, -1});
    Do("run 4");
    EXPECT_EQ(Meter(red).CurrentProgress(), 2);
    EXPECT_EQ(Meter(green).CurrentProgress(), 1);
    EXPECT_EQ(Meter(blue).CurrentProgress(), 0);
    EXPECT_EQ(Do("get SideBoosterTutorial_Red")["value"].AsInt(), 1);
    EXPECT_TRUE(Do("get SideBoosterTutorial_Green")["value"].IsNull());
}

TEST_F(SideBoostersTest, BoughtBoostersMergeAndAreThrownAsOne) {
    PlayWith("1/1/1/1", "9/9/9/9");
    SetCoins(44);
    Tap("redMeter");
    Tap("Buy");
    EXPECT_EQ(std::pair(Coins(), Meter(red).IsFull()), std::pair(44, false));
    LeaveCoinShop();
    SetCoins(100);
    Tap("Buy");
    EXPECT_EQ(std::pair(Coins(), Meter(red).IsFull()), std::pair(55, true));

    Do("tap redMeter");
    EXPECT_EQ(Status(), gameplay::GameStatus::Paused);
    Do("until ready");
    EXPECT_EQ(Queue(), "109 g");
    EXPECT_TRUE(IsOnScreen(red));

    Meter(red).GainProgress(9);
    Tap("redMeter");
    EXPECT_TRUE(Meter(red).IsFull());
    EXPECT_EQ(State()["popups"].Size(), 0);

    Meter(yellow).GainProgress(9);
    Tap("yellowMeter");
    Swap();
    EXPECT_EQ(Queue(), "115 g");
    EXPECT_EQ(std::pair(IsOnScreen(red), IsOnScreen(yellow)), std::pair(false, true));

    int songRestarts = 0;
    SideBooster_Snail::OnSnailAnimationFinished.Subscribe(this, [&](float) { ++songRestarts; });
    Throw();
    Do("run 1");
    EXPECT_EQ(std::tuple(Moves(), IsOnScreen(yellow), songRestarts), std::tuple(19, false, 1));
    EXPECT_FALSE(SideBoosterManager::Instance->CanSideBoosterIncrease(yellow));
    Tap("redMeter");
    EXPECT_EQ(Launcher().MainCatapultBall()->Color, SideBoosterRed);
}

TEST(SideBoosterKindsTest, MergingUnitesTheColours) {
    const auto merge = SideBoosterManager::GetMergedBoosterType;
    for (int value = 109; value <= 123; ++value) {
        BallColor merged = green;
        std::string name = "SideBooster";
        for (const BallColor part : SideBoosterManager::SideBoosterContainedBalls(BallColor{value})) {
            merged = merge(merged, part);
            name += EnumName(part).substr(std::string("SideBooster").size());
        }
        EXPECT_EQ(merged, BallColor{value});
        EXPECT_EQ(name, EnumName(merged));
    }
    EXPECT_THROW(merge(SideBoosterRedGreen, SideBoosterRed), std::out_of_range);
    EXPECT_EQ(merge(SideBoosterRedGreenBlueYellow, SideBoosterGreen), SideBoosterGreen);
    EXPECT_TRUE(SideBoosterManager::SideBoosterContainedBalls(yellow).empty());
}

}  // namespace
}  // namespace glimmer::shooting
