/*
 * Plays the booster buttons of a level and the booster toggle of the menu by scripted commands,
 * then reads back coins, stock, moves and the launcher's queue. Most tests call PlayUnlocked
 * first, set stock and coins next, and only then tap, because the outcome of a tap depends on
 * both. Queue() gives the main ball first, a plain ball as a letter and a booster ball as a
 * number, so "56 b" is a booster in front of a blue ball. Several tests load a second or third
 * level to see what is carried over.
 */
#include "tests/shooting/boosters_test.h"

#include "content/segmentation/segment_data.h"
#include "content/segmentation/segmentation_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "shooting/boosters/boost_variables.h"
#include "shooting/boosters/in_game_rewarded_bomb_button.h"
#include "shooting/boosters/menu_play_boost_icon.h"
#include "shooting/legacy/older_boosters.h"

namespace glimmer::shooting {
namespace {

using enum economy::BoostType;

bool IsDimmed(const Component& button) {
    return button.Object().GetInChildren<WidgetGroup>()->alpha < 1;
}

TEST_F(BoostersTest, EachBallIsBoughtLoadedCancelledAndThrown) {
    PlayUnlocked();
    // Each row holds the booster, the other ball booster, the number its ball shows in Queue(),
    // the pack's price and the pack's size. The size is text because it both ends the button's
    // name, as in "Buy12", and is parsed as a count.
    const std::tuple<BoostType, BoostType, std::string, int, std::string> balls[] = {
        {ColorBallBoost, FireBallBoost, "56", Prices().GamePlayBoosterColorBallx12Cost, "12"},
        {FireBallBoost, ColorBallBoost, "57", Prices().GamePlayBoosterFireBallx3Cost, "3"}};
    for (const auto& [type, other, value, price, pack] : balls) {
        SCOPED_TRACE(EnumName(type));
        // A loaded booster takes the main place and pushes the main ball back: "b g" becomes "56
        // b". The ball pushed out of sight must return on a cancel.
        const std::string queue = Queue(), loaded = value + " " + queue[0];
        const InGameBoostIcon& otherButton = *(other == FireBallBoost ? Bar().FireBallBoost : Bar().ColorBallBoost);
        SetStock(type, 0);
        // One coin short, so the purchase changes nothing and leads to the coin shop, which has to
        // be closed before the second try.
        SetCoins(price - 1);
        Tap(EnumName(type));
        Tap("Buy" + pack);
        EXPECT_EQ(std::tuple(Coins(), Stock(type), Queue()), std::tuple(price - 1, 0, queue));
        LeaveCoinShop();

        SetCoins(price);
        Tap("Buy" + pack);
        Do("run 3");
        // Buying also loads the ball, yet the stock still holds the whole pack, since loading is
        // not charged.
        EXPECT_EQ(std::tuple(Coins(), Stock(type), Queue()), std::tuple(0, std::stoi(pack), loaded));
        EXPECT_TRUE(IsDimmed(otherButton));
        // While a booster is loaded, neither a swap nor the other booster's button may alter the
        // queue.
        Swap();
        Tap(EnumName(other));
        EXPECT_EQ(Queue(), loaded);

        // A second tap on the same button cancels: the old queue is back and no stock is used.
        Tap(EnumName(type));
        EXPECT_EQ(std::tuple(Stock(type), Queue()), std::tuple(std::stoi(pack), queue));
        EXPECT_FALSE(IsDimmed(otherButton));

        Tap(EnumName(type));
        Throw();
        // The throw is what takes one from the stock, 12 to 11 or 3 to 2. It costs no move, so all
        // 20 remain, and the ball that was pushed back is the main one again.
        EXPECT_EQ(std::tuple(Stock(type), Moves(), Queue()[0]), std::tuple(std::stoi(pack) - 1, 20, queue[0]));
        EXPECT_FALSE(IsDimmed(otherButton));
    }
    // One event for each of the two completed purchases; the refused ones add none.
    EXPECT_EQ(CountEvents("analytics", "spend_virtual_currency"), 2);
}

TEST_F(BoostersTest, CancellingRestoresAQueueOfAnyLength) {
    Do("start; run 0.1");
    BoostVariables::SetExtraSwitchBallsBoost(true);
    // The extra switch lets three balls show. With three moves "b g r" turns into "57 b g", while
    // with one or two moves only "57 b" is left to show.
    for (const auto& [moves, loaded] : {std::pair{1, "57 b"}, {2, "57 b"}, {3, "57 b g"}}) {
        PlayUnlocked({.rows = DeepField(), .moves = moves, .firstBalls = "b g r"});
        SetStock(FireBallBoost, 1);
        const std::string queue = Queue();
        Tap("FireBallBoost");
        EXPECT_EQ(Queue(), loaded);
        Tap("FireBallBoost");
        EXPECT_EQ(Queue(), queue);
        // Counts the ball objects themselves, so one left over from loading or cancelling is
        // noticed even when the queue's text is right.
        EXPECT_EQ(std::ssize(Launcher().Object().GetAllInChildren<gameplay::BallBase>()), moves);
    }
}

TEST_F(BoostersTest, FiveBallsAreFreeOnceThenEmptyTheStockOrCostCoins) {
    PlayUnlocked();
    SetCoins(0);
    // With no coins the first use still adds five moves, 20 to 25, and takes the button off the
    // bar.
    Tap("FiveBallsBoost");
    EXPECT_EQ(Moves(), 25);
    EXPECT_FALSE(Bar().ExtraFiveBallBoost->Object().IsActive());

    PlayUnlocked();
    SetStock(FiveBallsBoost, 3);
    Tap("FiveBallsBoost");
    // One tap uses up all three in stock but adds five moves only once: 25, not 35.
    EXPECT_EQ(std::pair(Moves(), Stock(FiveBallsBoost)), std::pair(25, 0));

    PlayUnlocked();
    const int price = Prices().GamePlayBoosterExtraFiveBallsx1Cost;
    SetCoins(price - 1);
    Tap("FiveBallsBoost");
    Tap("Buy1");
    EXPECT_EQ(std::pair(Moves(), Coins()), std::pair(20, price - 1));
    LeaveCoinShop();
    SetCoins(price);
    Tap("Buy1");
    // The bought booster is used at once, so its stock is back at 0 when the moves reach 25.
    EXPECT_EQ(std::tuple(Moves(), Coins(), Stock(FiveBallsBoost)), std::tuple(25, 0, 0));
    EXPECT_TRUE(Launcher().isBallSwapAllowed);
}

TEST_F(BoostersTest, LockedButtonsAndAShotInFlightTakeNoBooster) {
    Play({.rows = DeepField()});
    EXPECT_FALSE(Try("tap ColorBallBoost")["ok"].AsBool());

    PlayUnlocked({.rows = Stripe()});
    SetStock(ColorBallBoost, 1);
    Shoot(0);
    // Sent as one command, because Tap would wait until the shot had landed. A working five-ball
    // booster would give 24 moves instead of 19, and a loaded colour ball would fill the empty
    // main place.
    Do("tap FiveBallsBoost; tap ColorBallBoost");
    EXPECT_FALSE(Launcher().MainCatapultBall());
    EXPECT_EQ(Moves(), 19);
}

TEST_F(BoostersTest, AGivenBoosterIsFreeAndIsForgottenWithItsLevel) {
    PlayUnlocked();
    SetStock(ColorBallBoost, 2);
    BoosterManager::Instance->LockCatapultAndGiveBooster(ColorBallBoost);
    Do("run 0.1");
    Tap("ColorBallBoost");
    Tap("FiveBallsBoost");
    EXPECT_EQ(Queue(), "56 g");
    Throw();
    EXPECT_EQ(Stock(ColorBallBoost), 2);

    // This gift is left unused. Loading the next level drops it, so the colour ball thrown there
    // is paid from the stock, 2 to 1, unlike the given one above.
    BoosterManager::Instance->LockCatapultAndGiveBooster(FireBallBoost);
    Do("run 0.1");
    PlayUnlocked();
    Tap("ColorBallBoost");
    Throw();
    EXPECT_EQ(Stock(ColorBallBoost), 1);
}

TEST_F(BoostersTest, DynamiteComesForAWatchedVideoAfterItsCooldown) {
    PlayUnlocked();
    const Button& watch = *Bar().RewardedBombBoost->Object().GetInChildren<Button>();
    const double cooldown = Bar().RewardedBombBoost->RemainingCooldown().TotalSeconds();
    ASSERT_GT(cooldown, 2);
    EXPECT_FALSE(watch.IsInteractable());

    SetStock(ColorBallBoost, 1);
    // A loaded booster keeps the video button off even after the cooldown has run out; the button
    // can be tapped only after the cancel.
    Tap("ColorBallBoost");
    Do(fmt::format("run {}", cooldown + 1));
    EXPECT_FALSE(watch.IsInteractable());
    Tap("ColorBallBoost");
    // The video is closed early here and earns nothing, so the queue stays "b g". The second one
    // is left to run and brings the dynamite.
    Do("run 1.1; tap Watch; until button Close; tap Close; until ready; run 2");
    EXPECT_EQ(Queue(), "b g");

    Tap("Watch");
    EXPECT_EQ(Queue(), "63 b");
    EXPECT_TRUE(IsDimmed(*Bar().FireBallBoost));
    Throw();
    // Unlike the bought booster balls, the dynamite costs a move, 20 to 19, and its cooldown
    // starts again after the throw.
    EXPECT_EQ(Moves(), 19);
    EXPECT_FALSE(IsDimmed(*Bar().FireBallBoost));
    EXPECT_FALSE(watch.IsInteractable());
}

// A segment may give the dynamite no cooldown: it is ready, and full, once the level's first slow update has run.
TEST_F(BoostersTest, DynamiteWithNoCooldownIsReadyAtTheFirstSlowUpdate) {
    content::GamePlayData rules;
    rules.InGameRewardedBombCooldown = 0;
    const content::SegmentDataSetByLevelAndID data{
        .SegmentDataByLevel = {{.MinimumLevel = 0, .DataBySegmentID = {{.SegmentID = 1, .SegmentData = {rules}}}}}};
    // Must be set before the first PlayUnlocked, as that starts the game and with it the fetch.
    options.game.standIns.remoteConfig.Set("SegmentationData",
                                           Json::Object({{"version", 99}, {"data", ToJsonValue(data)}}));
    // The first start fetches the segment's data; the level read again after it takes it.
    PlayUnlocked();
    // Stops here if the rule did not arrive, since the checks below would then measure some other
    // cooldown.
    ASSERT_EQ(content::SegmentationController::CurrentSegmentData().GamePlayData.InGameRewardedBombCooldown, 0);
    PlayUnlocked();
    const InGameRewardedBombButton& dynamite = *Bar().RewardedBombBoost;
    const Button& watch = *dynamite.Object().GetInChildren<Button>();
    Do("run 1.1");
    EXPECT_TRUE(watch.IsInteractable());
    EXPECT_EQ(dynamite.RemainingCooldown().TotalSeconds(), 0);
    const Image* fill = nullptr;
    for (const Image* image : dynamite.Object().GetAllInChildren<Image>()) {
        if (image->fill.method == FillMethod::Clockwise) fill = image;
    }
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->fill.amount, 1) << "a cooldown of nothing shows the button full";
}

TEST_F(BoostersTest, ARefusedTransactionBuysNothing) {
    PlayUnlocked();
    SetCoins(5);
    SetStock(AimBoost, 0);
    BoosterManager::OnBoosterBought.Subscribe(this, [](BoostType, int, int) { ADD_FAILURE(); });
    EXPECT_FALSE(BoosterManager::Instance->BuyBooster(AimBoost, 6, 1));
    EXPECT_EQ(std::tuple(Coins(), Stock(AimBoost), BoostVariables::AimBoost()), std::tuple(5, 0, false));
    // This type has no stock to ask for, so the lookup throws instead of returning 0.
    EXPECT_THROW(Stock(RewardedDynamite), std::out_of_range);
}

TEST_F(BoostersTest, TheTutorialStepIsOnlyRaisedAtStart) {
    // The preferences are written before the start so that the start-up code sees them: level 16
    // leaves step 3 alone, while OnStart with level 18 moves it to 4.
    Do("set lastOpenedLevel int 16; set BoostTutorial int 3; start; run 0.1");
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BoostTutorial), 3);
    StaticPlayerPref::SetLastOpenedLevel(18);
    BoosterManager::Instance->OnStart();
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BoostTutorial), 4);
}

TEST_F(BoostersTest, AToggleSellsSelectsAndCountsDown) {
    PlayUnlocked();
    SetStock(AimBoost, 0);
    SceneObject& toggle = BoosterToggle(AimBoost).At(Anchor::Center).AddTo(Canvas::Create("Toggles"));
    const int price = Prices().MenuPlayBoosterAimBoostCost;
    SetCoins(price - 1);
    Tap("AimBoost");
    Tap("Buy");
    EXPECT_EQ(std::pair(Coins(), BoostVariables::AimBoost()), std::pair(price - 1, false));
    LeaveCoinShop();
    SetCoins(price);
    Tap("Buy");
    // Buying adds one to the stock and selects it; the tap that follows deselects it and keeps the
    // one in stock.
    EXPECT_EQ(std::tuple(Coins(), Stock(AimBoost), BoostVariables::AimBoost()), std::tuple(0, 1, true));
    Tap("AimBoost");
    EXPECT_EQ(std::pair(Stock(AimBoost), BoostVariables::AimBoost()), std::pair(1, false));

    BoosterManager::SaveUnlimitedBoosterTimer(61, economy::GiftType::Unlimited_MenuplayBooster_AimBoost);
    toggle.Require<MenuPlayBoostIcon>().SetVisuals();
    Tap("AimBoost");
    EXPECT_TRUE(BoostVariables::AimBoost());
    // The 61 minutes count down from 01:01:00. Moving the clock by 60 seconds during the pause
    // takes 01:00:58 to 59:58, and a further 3600 uses up the rest, which also ends the selection.
    Do("until text 01:00:58; pause; clock 60; resume; until text 59:55");
    Do("pause; clock 3600; resume; run 2");
    EXPECT_FALSE(BoostVariables::AimBoost());
}

TEST_F(BoostersTest, ResetsRespectTheTutorials) {
    Do("start; run 0.1");
    const auto chooseBoth = [] {
        buyboost::buyaim();
        buyboost::buyswitchball();
        // Coins go to zero after the purchases, so whatever outcome() reports is the refund alone.
        SetCoins(0);
    };
    const auto outcome = [] {
        return std::tuple(BoostVariables::AimBoost(), BoostVariables::ExtraSwitchBallsBoost(), Coins());
    };
    StaticPlayerPref::SetLastOpenedLevel(10);
    chooseBoth();
    BoostVariables::ResetMenuPlayBoosters();
    // At level 10 the extra switch stays selected through these resets, even when its price is
    // paid back as below.
    EXPECT_EQ(outcome(), std::tuple(false, true, 0));
    chooseBoth();
    BoostVariables::ResetAim();
    BoostVariables::ResetChange();
    EXPECT_EQ(
        outcome(),
        std::tuple(false, true, Prices().MenuPlayBoosterAimBoostCost + Prices().MenuPlayBoosterExtraSwitchBallCost));

    // The tutorial step decides the refund: step 2 gives 38, the sum of the 20 and the 18 that
    // steps 1 and 3 give. Both boosters are deselected each time.
    for (const auto& [step, refund] : {std::pair{2, 38}, {1, 20}, {3, 18}}) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::BoostTutorial, step);
        chooseBoth();
        BoostVariables::ResetBoostsExitFromGame();
        EXPECT_EQ(outcome(), std::tuple(false, false, refund));
    }
}

TEST_F(BoostersTest, OlderHelpersStillWork) {
    Do("start; run 0.1; set AimBoostSavedTime text soon");
    OlderBoosters::ResetUnlimetedBoosterTimer(AimBoost);
    EXPECT_TRUE(Do("get AimBoostSavedTime")["value"].IsNull());
    OlderBoosters::ForceSet(7);
    EXPECT_EQ(Stock(AimBoost), 7);

    Ref<Image> ball, other;
    // Two children that differ in name: only "ball2" may take the colour, and "image2" has to stay
    // white.
    Box({Icon("icons/aim").Named("ball2").Bind(&ball), Icon("icons/aim").Named("image2").Bind(&other)})
        .Named("5BallsBoost")
        .AddTo(OlderBoosters::GetCanvasTransform() ? *OlderBoosters::GetCanvasTransform() : Canvas::Create("Canvas"));
    OlderBoosters::SetBoostColor("5BallsBoost", Color::Hex(0x808080));
    EXPECT_EQ(ball->color, Color::Hex(0x808080));
    EXPECT_EQ(other->color, Color::White());
}

}  // namespace
}  // namespace glimmer::shooting
