/*
 * Drives the screens around lives and coins in the running game: the bars at the top, the shop
 * popup that sells lives, the tray for boosters and some older displays. The helpers seed a purse,
 * start the game and go to the map, then tests act by commands or directly on the objects and read
 * the labels back. Many of them turn on the wallet's auto update: while it is off, actual amounts
 * change at once but the shown ones wait, as they do when rewards are flying.
 */
#include "economy/bars/bottom_gift_bar_controller.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/economy_setup.h"
#include "economy/legacy/life_displays.h"
#include "economy/lives/life_manager.h"
#include "economy/lives/live_rewarded.h"
#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/canvas.h"
#include "tests/support/game_test.h"
#include "ui/bars/player_statics.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::economy {
namespace {

using enum GiftType;

class LivesScreensTest : public GameTest {
protected:
    static GiftManager& Wallet() { return *GiftManager::Instance; }
    static int Price() { return GameEconomyInitializer::Current().LifeFillCost; }

    // Stores the amounts before the start, so the game loads them as a saved state. The zeroed
    // regeneration time gives a missing life a full interval to wait.
    void OpenMap(int lives, int coins) {
        Do(fmt::format("set Lifes int {}; set Gems int {}; set SingleRegenerationTimeSpan int 0", lives, coins));
        Do("start; until ready");
        ui::SceneController::Instance->GoToMap(ui::SceneNames::Map, true, true);
        Do("until scene Map; until ready");
    }
    // Needs fewer than 5 lives, since the plus beside a full heart cannot be tapped.
    void OpenPopup(int lives, int coins) {
        OpenMap(lives, coins);
        Do("tap MoreLives; until popup LifeShop; until ready");
    }
    bool IsPopupOpen() { return State()["popups"].Size() > 0; }

    /// What the label at this path under the scene object says.
    static std::string TextAt(std::string_view object, std::string_view path) {
        return Scenes::Find(object)->Find(path)->GetInChildren<Label>()->Text();
    }
    static std::string HeartTime() { return TextAt("Wallet", "WalletBars/LifeBar/Value"); }
    static std::string HeartCount() { return TextAt("Wallet", "WalletBars/LifeBar/Target/Count"); }
    static std::string Coins() { return TextAt("Wallet", "WalletBars/GemBar/Value"); }

    // Searches the whole text of each event, so a match may be in its name or in a parameter. An
    // event counts once however often the text occurs in it.
    int Reported(std::string_view text) {
        int count = 0;
        const Json answer = Do("events");
        for (const Json& event : answer["events"].Items()) count += event.ToString().find(text) != std::string::npos;
        return count;
    }
};

TEST_F(LivesScreensTest, TheHeartShowsFullThenTheCountdownThenUnlimitedTime) {
    OpenMap(5, 120);
    EXPECT_EQ(HeartTime(), "FULL");
    EXPECT_EQ(Coins(), "120");
    EXPECT_FALSE(Try("tap MoreLives")["ok"].AsBool());

    LifeManager::Instance->SpendLife();
    Do("run 2.5");
    EXPECT_EQ(HeartCount(), "4");
    // After 2.5 seconds 897.5 remain, shown rounded up as 14:58.
    EXPECT_EQ(HeartTime(), "14:58");

    LifeManager::Instance->AddHours(49);
    // Hours run on past a day instead of turning into days, and the label follows at once without
    // a run in between. The count is blank while lives are unlimited.
    EXPECT_EQ(HeartTime(), "49:00:00");
    EXPECT_EQ(HeartCount(), "");

    // 180000 seconds are 50 hours, one more than the unlimited period.
    Do("clock 180000; pause; resume; run 3");
    EXPECT_EQ(HeartTime(), "FULL");
    EXPECT_EQ(HeartCount(), "5");
}

TEST_F(LivesScreensTest, ARefillIsPaidForOnceHoweverOftenItIsTapped) {
    OpenPopup(0, 500);
    Do("tap Buy");
    // Uses Try because the tap may be refused; what matters is that the price is taken once.
    Try("tap Buy");
    Do("run 4");
    EXPECT_FALSE(IsPopupOpen());
    EXPECT_EQ(Coins(), std::to_string(500 - Price()));
    EXPECT_EQ(HeartCount(), "5");
    EXPECT_EQ(HeartTime(), "FULL");
    EXPECT_GT(Reported("Lives5"), 0);
}

TEST_F(LivesScreensTest, LeavingInMidFlightFreezesNoCounter) {
    OpenPopup(0, 500);
    // Clicks the button directly, so that the scene can be replaced while the purchase is still on
    // its way to the bars.
    Scenes::Find("Buy")->Require<Button>().Click();
    // Proves that the counters are frozen at this point. Without it, the test could pass with no
    // flight to interrupt.
    ASSERT_FALSE(Wallet().AutoUpdateEnabled());
    Scenes::LoadNow(ui::SceneNames::Map);
    Do("run 4");
    // The scene that froze the counters is gone, so the release must not depend on its animation
    // reaching the end. The purchase itself stands.
    EXPECT_TRUE(Wallet().AutoUpdateEnabled());
    EXPECT_EQ(Coins(), std::to_string(500 - Price()));
    EXPECT_EQ(HeartCount(), "5");
}

TEST_F(LivesScreensTest, TooFewCoinsBuyNothing) {
    OpenPopup(0, 0);
    // One coin short, the nearest amount that must still be refused.
    Wallet().SetGiftData(Coin, Price() - 1);
    Do("tap Buy; run 2");
    EXPECT_EQ(Wallet().ActualUserGifts().coin, Price() - 1);
    EXPECT_EQ(Wallet().ActualUserGifts().singleLife, 0);
    EXPECT_TRUE(Wallet().AutoUpdateEnabled());
}

TEST_F(LivesScreensTest, LivesAreSoldOnlyAtZeroAndThePopupLeavesWhenTheyAreFull) {
    OpenPopup(0, 500);
    // One interval brings one life: buying is over, but the popup stays because the lives are not
    // yet full.
    Do("pause; clock 900; resume; run 3");
    EXPECT_FALSE(Try("tap Buy")["ok"].AsBool());
    EXPECT_TRUE(IsPopupOpen());
    // Four more intervals raise 1 life to 5, and the popup closes by itself.
    Do("pause; clock 3600; resume; run 4");
    EXPECT_FALSE(IsPopupOpen());
}

TEST_F(LivesScreensTest, ThePassIsNamedOnlyWhileItsOfferIsOpen) {
    const auto namesThePass = [this] { return Do("ui").ToString().find("Battle Pass") != std::string::npos; };
    Do("set lastOpenedLevel int 40");
    OpenPopup(0, 0);
    EXPECT_FALSE(namesThePass());
    Do("tap Close; run 1");

    auto& pass = *features::BattlePassManager::Instance;
    // Two conditions open the offer here: the pass is available and its tutorial has been shown.
    pass.IsBattlePassAvailable = true;
    pass.SetIsTutorialShown(true);
    Do("tap MoreLives; until popup LifeShop; until ready");
    EXPECT_TRUE(namesThePass());
    Do("tap Close; run 1");

    features::BattlePassManager::SetIsPaidBattlePassBought(true);
    // Empties the lives again so that the plus can be tapped and the popup opens for the last
    // check.
    LifeManager::SetSingleLifeCount(0);
    Do("tap MoreLives; until popup LifeShop; until ready");
    EXPECT_FALSE(namesThePass());
}

TEST_F(LivesScreensTest, ThePopupClosesAtOnceInUnlimitedTime) {
    OpenMap(0, 0);
    // The unlimited time is running before the popup opens, so it has nothing to sell from its
    // first moment.
    LifeManager::Instance->AddMinutes(30);
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::LifeShop());
    Do("run 1");
    EXPECT_FALSE(IsPopupOpen());
}

TEST_F(LivesScreensTest, AVideoGivesItsLivesAndClosesThePopup) {
    OpenPopup(2, 0);
    auto& popup = *ui::PopupReferenceHolderMap::LifeShop()->Content<LiveRewarded>();
    // Runs the reward steps directly instead of tapping through a video. The 2 lives become 3.
    popup.StartRoutine(popup.RewardedActions());
    Do("run 4");
    EXPECT_EQ(HeartCount(), "3");
    EXPECT_FALSE(IsPopupOpen());
    EXPECT_GT(Reported("RewardedShow_LiveShop"), 0);
}

TEST_F(LivesScreensTest, ALevelShowsTheBarsOnlyWhileRewardsFly) {
    Do("start; until ready");
    // Builds the level's bars on their own, without entering a level.
    SceneObject::Instantiate(Template{"Level", AddLevelWalletBars});
    const auto opacity = [] { return Scenes::Find("WalletBars")->Require<WidgetGroup>().alpha; };
    Do("run 0.5");
    EXPECT_EQ(opacity(), 0);
    // Freezing the counters stands for rewards in flight: the bars fade in at once, and fade out
    // after the release, which is given more time.
    Wallet().SetAutoUpdateEnabled(false);
    Do("run 0.5");
    EXPECT_EQ(opacity(), 1);
    Wallet().SetAutoUpdateEnabled(true);
    Do("run 1.5");
    EXPECT_EQ(opacity(), 0);
}

TEST_F(LivesScreensTest, APopupsWalletHidesTheLevelsBarButLiesOverTheMaps) {
    // The plate may be missing or merely inactive; both count as not plated.
    const auto plated = [] {
        const SceneObject* plate = Scenes::Find("WalletPlate");
        return plate && plate->IsActive();
    };
    OpenPopup(2, 100);
    EXPECT_FALSE(plated());

    Do("tap Close; until ready; tap Level1; until popup MenuPlay; tap Play; until scene game; until ready");
    // The same wallet in a popup over a level needs the plate, since the level has bars of its own
    // underneath.
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderGame::LiveShop());
    Do("until popup LiveShop; until ready");
    EXPECT_TRUE(plated());
}

// The parameter is the locale, set before the start because it decides the direction of the
// layout.
class PopupsWallet : public LivesScreensTest, public testing::WithParamInterface<const char*> {};

TEST_P(PopupsWallet, CoversTheMapsBarsPlusesAndAll) {
    options.locale = GetParam();
    OpenPopup(2, 100);
    const auto spanOf = [](SceneObject& object) {
        const Rect rect = RectTransform::Of(object).ScreenRect();
        // Dividing by the pixels per canvas unit makes the tolerance below independent of the
        // screen's resolution. x is the left edge and y the right.
        return Vec2(rect.min.x, rect.max.x) / Screen::PixelsPerCanvasUnit();
    };
    SceneObject& own = ui::PopupManager::Instance->ActivePopup()->Content<ui::PlayerStatics>()->Object();
    SceneObject& map = Scenes::Find("Wallet")->GetInChildren<ui::PlayerStatics>()->Object();
    for (const auto& [bar, plus] : {std::pair{"LifeBar", "MoreLives"}, std::pair{"GemBar", "MoreCoins"}}) {
        const Vec2 plate = spanOf(*own.Find(fmt::format("{}/Plate", bar)));
        const Vec2 under = spanOf(*map.Find(fmt::format("{}/{}", bar, plus)));
        // The plate's round end lies a little short of the bar's end, as the plus does.
        EXPECT_LE(std::max(plate.x - under.x, under.y - plate.y), 12.5f) << bar << "'s plus peeks out beside the plate";
    }
}
// Arabic is written from right to left, so the second locale covers the mirrored bars.
INSTANTIATE_TEST_SUITE_P(LivesScreensTest, PopupsWallet, testing::Values("en_US", "ar_SA"));

TEST_F(LivesScreensTest, TheTrayRisesOnlyForBoostersAndCountsThemAsTheyLand) {
    OpenMap(5, 0);
    BottomGiftBarController& tray = *BottomGiftBarController::Instance();
    // Coins, unlimited life and single lives have their place in the top bars, so they must not
    // raise the tray, whether passed as a list or as a collection.
    const GiftClassList noBooster{{{Coin, 5}, {UnlimitedLife, 30}, {SingleLife, 1}}};
    EXPECT_FALSE(tray.ShowIfRequired(noBooster));
    EXPECT_FALSE(tray.ShowIfRequired(GiftCollection(noBooster)));
    EXPECT_THROW(tray.ShowIfRequired(GiftClassList{{{PlayOn_ExtraMove1, 1}}}), std::out_of_range);

    const GiftCollection reward(
        GiftClassList{{{GamePlayBooster_Fireball, 4}, {Unlimited_MenuplayBooster_AimBoost, 30}}});
    // Frozen before the gift is added, so the tray opens showing the old amounts: 0 fireballs and
    // no unlimited badge.
    Wallet().SetAutoUpdateEnabled(false);
    Wallet().AddGiftData(reward);
    EXPECT_TRUE(tray.ShowIfRequired(reward));
    Do("run 0.5");
    ASSERT_TRUE(tray.IsBarVisible());
    const auto fireballs = [] { return TextAt("BottomGiftBar", "Tray/GamePlayBooster_Fireball/Badge"); };
    const SceneObject& badge = *tray.Object().Find("Tray/MenuPlayBooster_AimBoost/Unlimited");
    EXPECT_EQ(fireballs(), "0");
    EXPECT_FALSE(badge.IsActiveSelf());

    // Half of the way from 0 to 4 fireballs is 2. The label changes on the update call that
    // follows.
    Wallet().InterpolateGifts(GamePlayBooster_Fireball, 0.5f);
    Wallet().CallDisplayValuesUpdated();
    EXPECT_EQ(fireballs(), "2");
    // Releasing the display brings the shown values up to the actual ones, and the badge appears.
    Wallet().SetAutoUpdateEnabled(true);
    EXPECT_TRUE(badge.IsActiveSelf());

    tray.HideBottomBar();
    Do("run 0.5");
    // The tray must both finish moving and switch itself off.
    EXPECT_FALSE(tray.IsAnimating() || tray.Object().Find("Tray")->IsActiveSelf());
}

TEST_F(LivesScreensTest, ADestroyedTrayTakesOnlyItselfOffTheStack) {
    OpenMap(5, 0);
    // Held as a Ref because a second tray is about to take over Instance.
    const Ref<BottomGiftBarController> older = BottomGiftBarController::Instance();
    SceneObject::Instantiate(Template{"Second", AddBottomGiftBar});
    const Ref<BottomGiftBarController> newer = BottomGiftBarController::Instance();
    older->ShowBottomBar();
    // Destroyed while it is still rising and no longer the current one. The newer tray must stay
    // the current one, and a gift added afterwards must find it in order.
    older->Object().Destroy();
    Do("run 0.1");
    Wallet().AddGiftData(GamePlayBooster_Fireball, 1);
    ASSERT_TRUE(newer);
    EXPECT_EQ(BottomGiftBarController::Instance(), newer);
}

TEST_F(LivesScreensTest, TheOlderDisplaysTellTheLivesOnce) {
    OpenMap(4, 0);
    // Still empty here and filled as the column is built, which is why the lambda below captures
    // them by reference.
    Ref<Label> countdown, amount, duration;
    Column({Text(&countdown, {}), Text(&amount, {}),
            Text(&duration, {}).Add<UnLimitedLifeLocalizer>().Set<UnLimitedLifeLocalizer>([](auto& text) {
                text.amount = 2;
            })})
        .Add<LifeObjectsPlaceholder>()
        .Set<LifeObjectsPlaceholder>([&](LifeObjectsPlaceholder& picture) {
            picture.lifeCountdownTexts = {countdown};
            picture.lifeAmountTexts = {amount};
        })
        .AddTo(*Scenes::Find("Wallet"));
    // Read before the 3 seconds pass. The older countdown must still show this text afterwards, as
    // it is written once and does not follow the clock.
    const std::string then = HeartTime();
    Do("run 3");
    EXPECT_EQ(countdown->Text(), then);
    EXPECT_EQ(amount->Text(), "4");
    EXPECT_EQ(duration->Text(), "2h");
}

}  // namespace
}  // namespace glimmer::economy
