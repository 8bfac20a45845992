/*
 * Drives the piggy bank through a running game: the manager's rules for stars, claims, payments
 * and weeks first, then the map step and the popups built on them. Many tests start from
 * LaunchWithTwoBanks, which swaps the shipped chain for a short one, and then call the manager
 * directly or send Do commands that tap buttons and let time pass. The manager is one shared
 * instance, so what a tap or a purchase event changes is read back from it. Tests choose a bank's
 * level first and add its stars after. A paid bank also needs an answer of 1 in Reward before its
 * claim screen opens.
 */
#include <string>
#include <tuple>

#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gift_manager.h"
#include "features/common/periods.h"
#include "features/piggy_bank/piggy.h"
#include "features/piggy_bank/piggy_bank_popup.h"
#include "features/piggy_bank/piggy_bank_step.h"
#include "features/piggy_bank/piggy_claim_screen.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/inspection.h"
#include "store/purchasing/purchasing_manager.h"
#include "store/purchasing/purchasing_ui_controller.h"
#include "tests/features/feature_test.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::features {
namespace {

class PiggyBank : public FeatureTest {
protected:
    // The paid bank of the short chain carries this id and the purchase events are raised with it,
    // so the two must stay equal. It is also bought in a test that keeps the shipped chain.
    static constexpr const char* Product = "whistle_409_piggy";

    static PiggyBankManager& Piggy() { return *PiggyBankManager::Instance; }

    /// A free bank and a paid one, each with caps of 100 and 300.
    void LaunchWithTwoBanks() {
        // The launch has to come first, because the next lines write through the economy's
        // instance. In the new chain level 0 is the free bank and level 1 the paid one, so level 2
        // means that both have been broken.
        Launch(20);
        const std::vector<economy::GiftClass> caps{{economy::GiftType::Coin, 100}, {economy::GiftType::Coin, 300}};
        economy::GameEconomyInitializer::Instance->gameEconomy.piggyGifts = {{{caps, true}}, {{caps, false, Product}}};
        Piggy().TestChangeDateTime();
        Visit();
    }
    // Runs one claim check for five seconds and tells how it ended: -1 if the routine still waits,
    // otherwise Reward, where 1 lets the bank be broken and 0 refuses. The -1 keeps a check that
    // hangs from passing as a refusal.
    int Attempt() {
        const RoutineHandle attempt = Piggy().StartRoutine(Piggy().CheckForPurchase());
        Do("run 5");
        return attempt.IsRunning() ? -1 : Piggy().Reward;
    }
};

TEST_F(PiggyBank, EveryBankOfTheShippedChainHasALookOfItsOwn) {
    Launch(20);
    Visit();
    // Gathers what tells two banks apart on screen. The body goes in as a std::string, so that the
    // tuples compare its text.
    const auto key = [](const PiggyStage& stage) {
        return std::tuple{std::string(stage.body), stage.tint.r, stage.tint.g, stage.tint.b,
                          stage.Glasses,           stage.Wings,  stage.Star};
    };
    const int banks = Piggy().GetBankCount();
    // With fewer than two banks the loops below would compare nothing and the test would pass
    // without proof.
    ASSERT_GT(banks, 1);
    for (int bank = 0; bank < banks; ++bank) {
        // Stopping below bank takes each pair once and never a bank with itself: three banks give
        // 1 and 0, 2 and 0, 2 and 1.
        for (int other = 0; other < bank; ++other) {
            EXPECT_NE(key(PiggyStage::OfBank(bank)), key(PiggyStage::OfBank(other))) << bank << " and " << other;
        }
    }
}

TEST_F(PiggyBank, FillsToItsCapacityAndPaysItsStars) {
    LaunchWithTwoBanks();
    // 150 is past the first cap of 100 but short of 300, which is enough for a paid bank and not
    // for a free one.
    Piggy().IncreaseProgress(150);
    EXPECT_EQ(Attempt(), 0) << "a free bank must be full";

    // From 150 stars, adding 200 can only bring 150 more before the cap of 300, and the next 200
    // bring nothing. The full event is checked before each increase with the same amount, yet it
    // is sent once, as the second check finds the bank already full.
    for (const int added : {150, 0}) {
        Piggy().CheckPiggyFullEvent(200);
        Piggy().IncreaseProgress(200);
        EXPECT_EQ(Piggy().IncreasedProgressAmount, added);
    }
    EXPECT_EQ(Sent("piggy_bank_full").size(), 1);
    EXPECT_EQ(Attempt(), 1);
    EXPECT_EQ(Piggy().ClaimReward(), 300);

    // The claim moved the chain on to the paid bank. At 150 it is claimable, being past its first
    // cap, but not ready, and a claim pays the 150 it holds, not its cap of 300.
    Piggy().IncreaseProgress(150);
    EXPECT_TRUE(Piggy().IsClaimable());
    EXPECT_FALSE(Piggy().IsReadyToClaim());
    EXPECT_EQ(Piggy().ClaimReward(), 150);
    EXPECT_EQ(Sent("earn_virtual_currency").back()["step"].AsString(), "2");
    // That was the last bank, so the piggy goes inactive until the week is over, and the stored
    // progress reads 300 although 150 were paid out.
    EXPECT_FALSE(Piggy().IsPiggyActive());
    EXPECT_EQ(Preferences::GetInt("PiggyProgress"), 300);

    // Moving the clock is not enough by itself: the manager is told to look at the date again, and
    // the new week then starts empty and active.
    Skip(7 * Day);
    Piggy().TestChangeDateTime();
    EXPECT_TRUE(Piggy().IsPiggyActive());
    EXPECT_EQ(Piggy().CurrentProgress(), 0);
}

TEST_F(PiggyBank, APaidClaimAlwaysEndsAndIsPaidForOnce) {
    LaunchWithTwoBanks();
    Piggy().SetLevelSafely(1);
    Piggy().IncreaseProgress(150);

    // An answer of 0 here, not -1, shows that the check gives up without a connection and doesn't
    // wait for one.
    Do("network off; run 10");
    EXPECT_EQ(Attempt(), 0);
    EXPECT_FALSE(StaticPlayerPref::RemoveAdsActive());

    // The payment arrives while no check is running, so it has to be remembered. The next check
    // takes it, still offline, and uses it up: the one after that is refused, though the bank has
    // not been claimed.
    store::PurchasingUIController::OnPurchaseSuccess.Raise(Product);
    EXPECT_EQ(Attempt(), 1) << "a payment that came late needs no store";
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive());
    EXPECT_EQ(Attempt(), 0) << "and counts once";
}

TEST_F(PiggyBank, AFailureThatCameWithNoClaimWaitingDecidesNothing) {
    LaunchWithTwoBanks();
    Piggy().SetLevelSafely(1);
    Piggy().IncreaseProgress(150);

    // A failure remembered like a payment would refuse the next claim before the store was asked.
    // The check must still be running when the Confirm button shows, and end with 1 after the tap.
    store::PurchasingUIController::OnPurchaseFail.Raise(Product);
    const RoutineHandle attempt = Piggy().StartRoutine(Piggy().CheckForPurchase());
    Do("until button Confirm; run 1");
    EXPECT_TRUE(attempt.IsRunning()) << "the store is asked, and answers";
    Do("tap Confirm; run 5");
    EXPECT_FALSE(attempt.IsRunning());
    EXPECT_EQ(Piggy().Reward, 1);
}

TEST_F(PiggyBank, APaymentOutlivesTheRunUntilItsBankIsBroken) {
    // Levels count from 0, so this is the third bank of the shipped chain, which this test leaves
    // in place.
    constexpr int FirstPaidBank = 2;
    // Plays one earlier run as far as the map and calls onArrival when a scene has loaded. The
    // subscription is taken back afterwards, or the callback would fire again in the runs that
    // follow.
    const auto earlierRunOnTheMap = [&](std::function<void()> onArrival, std::string_view commands) {
        ui::SceneController::OnSceneLoaded.Subscribe(this, std::move(onArrival));
        EarlierRun(fmt::format("set lastOpenedLevel int 4; start; until ready; run 1; tap Play; {}", commands), true);
        ui::SceneController::OnSceneLoaded.Unsubscribe(this);
    };
    // The first run pays while no claim is waiting and ends with the bank unbroken, so the payment
    // has to be carried over to the next run.
    earlierRunOnTheMap([] { store::PurchasingManager::Instance->Buy(Product); },
                       "until scene Map; run 2; tap Confirm; run 3");
    earlierRunOnTheMap(
        [] {
            // The second run fills the paid bank to its upper cap and starts the check. Reward is
            // read straight after StartRoutine with no time given, so the claim goes through only
            // if the carried payment answers at once.
            Piggy().SetLevelSafely(FirstPaidBank);
            Piggy().IncreaseProgress(Piggy().currentBank.HardReward());
            Piggy().StartRoutine(Piggy().CheckForPurchase());
            if (Piggy().Reward == 1) Piggy().ClaimReward();
        },
        "until scene Map; run 2");

    // Level 3 proves that the second run did claim. No purchase is logged in this third run, so a
    // payment whose bank is broken is not delivered again.
    Do("start; until ready; run 1");
    EXPECT_EQ(Piggy().CurrentLevel(), FirstPaidBank + 1);
    EXPECT_EQ(Logged("Purchase Successful"), 0);
}

TEST_F(PiggyBank, AStartWithTheClockAWeekAheadCostsThisWeeksStarsNothing) {
    EarlierRun([this] {
        Launch(20);
        Piggy().IncreaseProgress(60);
    });
    // The skipped week holds for this run alone; the launch after it is back on the first clock.
    // The 20 stars given here belong to the week after.
    EarlierRun([this] {
        Skip(7 * Day);
        Launch(20);
        EXPECT_EQ(Piggy().CurrentProgress(), 0);
        Piggy().IncreaseProgress(20);
    });

    // This week's 60 stars are neither lost nor mixed with the 20. The end, counted from the
    // device clock, must fall on 12 January and not a week later.
    Launch(20);
    EXPECT_EQ(Piggy().CurrentProgress(), 60);
    EXPECT_EQ(DeviceUtcNow() + Piggy().CalculateRemainingTime(), DateTime(2026, 1, 12))
        << "this week ends on its Monday";

    Skip(7 * Day);
    Piggy().TestChangeDateTime();
    EXPECT_EQ(Piggy().CurrentProgress(), 20) << "next week has what it was given when the clock was there";
}

TEST_F(PiggyBank, LoadsAfterAFailedFetchAndClampsWhatWasStored) {
    // The stamp is midnight UTC on 12 January 2026, which keeps the stored week running. Were it
    // over, the progress would be cleared and the clamp never seen: level -4 becomes 0 and 99999
    // stars become the first bank's upper cap.
    Do("set PiggyLevel int -4; set PiggyProgress int 99999; set PiggyExpireTimeStamp text 1768176000");
    Do("service config fail");
    Launch(20);
    EXPECT_EQ(Piggy().CurrentLevel(), 0);
    EXPECT_TRUE(Piggy().IsReadyToClaim());
    EXPECT_EQ(Piggy().CurrentProgress(), Piggy().banks.at(0).HardReward());
    // With the config fetch failed, the multiplier comes from the game's own default.
    EXPECT_EQ(Piggy().StarMultiplierForNormalLevels(), 12);
}

TEST_F(PiggyBank, TakesTheRemoteMultiplierAsItIs) {
    // Served before the launch, so that the value is there when the game fetches its config.
    Serve("PiggyStarMultipliers", R"({"normalMultiplier": 5})");
    Launch(20);
    EXPECT_EQ(Piggy().StarMultiplierForNormalLevels(), 5);
}

TEST_F(PiggyBank, TheMapIntroducesItThenShowsAFullBankOnce) {
    using enum ui::PopupRole;
    LaunchWithTwoBanks();
    Supply({PiggyInfo, PiggyPopup, PiggyClaim});
    auto& step = AddStep<PiggyBankSequenceController>();
    step.PiggyBankSequenceStart();
    EXPECT_EQ(TopPopup(), "PiggyInfo");
    CloseTop();
    // Reading the reports also empties them, so each check sees just what came since the last one.
    EXPECT_EQ(Reports(), "") << "only the piggy popup ends the step";

    Piggy().SetLevelSafely(1);
    // At 299 of 300 the paid bank could already be bought, but the map step passes over it and
    // reports "nothing". The one star added next fills it and brings the popup.
    Piggy().IncreaseProgress(299);
    step.PiggyBankSequenceStart();
    EXPECT_EQ(Reports(), "nothing");

    Piggy().IncreaseProgress(1);
    step.PiggyBankSequenceStart();
    Do("run 1");
    Piggy().OpenClaimScreen();
    Do("run 1");
    EXPECT_EQ(TopPopup(), "PiggyPopup") << "a paid bank's screen waits for its purchase";
    store::PurchasingUIController::OnPurchaseSuccess.Raise(Product);
    // The check has to take the payment before the claim screen is asked for again; the event
    // alone doesn't open it.
    EXPECT_EQ(Attempt(), 1);
    Piggy().OpenClaimScreen();
    Do("run 2");
    EXPECT_EQ(TopPopup(), "PiggyClaim");
    EXPECT_EQ(Reports(), "") << "the last bank's claim screen replaces the popup";
    CloseTop();
    EXPECT_EQ(Reports(), "completed");

    step.PiggyBankSequenceStart();
    EXPECT_EQ(Reports(), "nothing");
}

TEST_F(PiggyBank, ItsClaimScreenPaysAFullBankOnceByTapsAndShutsTheSettingsMeanwhile) {
    LaunchWithTwoBanks();
    std::string claim;
    PiggyBankPopup::OnPiggyBankClaimStart.Subscribe(this, [&] { claim += "start "; });
    PiggyClaimScreen::OnPiggyBankClaimFinished.Subscribe(this, [&] { claim += "finish"; });
    // The tutorial is marked as shown, so that OpenPopup leads to the popup with the Claim button
    // and not to the introduction.
    Piggy().SetIsTutorialShown(true);
    Piggy().IncreaseProgress(300);
    const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;

    Piggy().OpenPopup();
    // The first Continue breaks the piggy and the second pays. Between them the start event has
    // been raised, but the coins and the level must not have moved.
    Do("until ready; tap Claim; until popup PiggyClaim; until ready; tap Continue; until ready");
    EXPECT_EQ(claim, "start ");
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins) << "breaking it pays nothing yet";
    EXPECT_EQ(Piggy().CurrentLevel(), 0);

    Do("tap Continue; until ready; run 3");
    EXPECT_EQ(claim, "start finish");
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + 300);
    EXPECT_EQ(Piggy().CurrentLevel(), 1);
    EXPECT_EQ(TopPopup(), "PiggyPopup") << "back to the next bank";

    // 150 stars would do for a purchase, but none was made, so the claim screen must stay shut and
    // the popup on top.
    Piggy().IncreaseProgress(150);
    Piggy().OpenClaimScreen();
    Do("run 1");
    EXPECT_EQ(TopPopup(), "PiggyPopup") << "the paid bank is not broken for nothing";
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(PiggyBank, ItsClaimScreenAndThePopupAfterItGoOnWhereTheyStoodWhenAPopupCoveredThem) {
    LaunchWithTwoBanks();
    Piggy().SetIsTutorialShown(true);
    // Lets the screen run for the given time, lays another popup over it for three seconds and
    // takes it away again.
    const auto cover = [this](double seconds) {
        Do(fmt::format("run {}", seconds));
        ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::Get(ui::PopupRole::Crown));
        Do("run 3");
        CloseTop();
    };
    const auto claimEnabled = [this] {
        for (const Json& button : Do("ui")["buttons"].Items()) {
            if (button["name"].AsString() == "Claim") return button["enabled"].AsBool();
        }
        return false;
    };
    // Before the piggy breaks, as it breaks, as its coins spread, and once they lie waiting.
    for (const double covered : {0.2, 0.8, 1.2, 3.0}) {
        // Each round goes back to the free bank, fills it and reads the coins afresh, so no round
        // depends on the one before.
        Piggy().SetLevelSafely(0);
        Piggy().IncreaseProgress(300);
        const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
        Piggy().OpenPopup();
        Do("until popup PiggyPopup; until ready; tap Claim; until popup PiggyClaim; until ready; tap Continue");
        cover(covered);
        EXPECT_EQ(TopPopup(), "PiggyClaim") << covered;
        Do("until ready 10; tap Continue; until popup PiggyPopup 10");
        EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + 300) << covered;
        EXPECT_EQ(Piggy().CurrentLevel(), 1) << covered;

        // The popup empties the broken bank and brings in the next, and locks its claim meanwhile.
        cover(1);
        Do("until ready 10");
        EXPECT_EQ(TopPopup(), "PiggyPopup") << covered;
        EXPECT_TRUE(claimEnabled()) << covered;
        CloseTop();
    }
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(PiggyBank, APaidBankIsBrokenByAPurchaseAndOfflineItsButtonStaysUsable) {
    LaunchWithTwoBanks();
    Piggy().SetIsTutorialShown(true);
    Piggy().SetLevelSafely(1);
    Piggy().IncreaseProgress(150);
    const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
    Piggy().OpenPopup();
    Do("until popup PiggyPopup; until ready");
    // Its two caps, under the bar.
    for (const char* cap : {"100", "300"}) EXPECT_TRUE(Do(fmt::format("until text {} 1", cap))["ok"].AsBool()) << cap;
    const auto claimEnabled = [this] {
        const Json ui = Do("ui");
        for (const Json& button : ui["buttons"].Items()) {
            if (button["name"].AsString() == "Claim") return button["enabled"].AsBool();
        }
        return false;
    };

    // The refusal must leave the popup open, its button enabled and the chain where it was, or a
    // lost connection would block the claim for good.
    Do("network off; run 15; tap Claim; until popup NoConnection; until ready; tap Close; run 1; until ready");
    EXPECT_EQ(TopPopup(), "PiggyPopup");
    EXPECT_TRUE(claimEnabled()) << "offline the claim is refused, and can be tried again";
    EXPECT_EQ(Piggy().CurrentLevel(), 1);

    // The same button works once the network is back. The two Continue taps then break the bank
    // and pay its 150 stars, the amount it held when bought.
    Do("network on; run 15; tap Claim; until button Confirm; run 1; tap Confirm; until popup PiggyClaim; until ready");
    Do("tap Continue; until ready; tap Continue; until ready 30; run 3");
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + 150) << "bought, it pays its stars";
    EXPECT_EQ(Piggy().CurrentLevel(), 2) << "and the chain moves on";
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive()) << "a bought bank ends the ads";
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(PiggyBank, ItsClaimButtonIsHalfFadedUntilTheBankCanBeBrokenAndAnswersEveryTap) {
    LaunchWithTwoBanks();
    Piggy().SetIsTutorialShown(true);
    const auto claim = [] {
        for (const SeenButton& button : Inspection::VisibleButtons()) {
            if (button.name == "Claim") return button;
        }
        return SeenButton{};
    };
    // Caps 100 and 300: the free bank breaks when full, the paid one from its soft cap. An empty answer is the claim
    // screen; a paid bank's tap would start a purchase, so it is only looked at.
    for (const auto& [level, stars, alpha, answer] : {std::tuple(0, 50, 0.5f, "Collect more stars..."),
                                                      {0, 150, 0.5f, "Collect more stars..."},
                                                      {1, 50, 0.5f, "Collect more stars..."},
                                                      {1, 150, 1.0f, nullptr},
                                                      {0, 300, 1.0f, ""}}) {
        Piggy().SetLevelSafely(level);
        Piggy().SetProgressSafely(stars);
        Piggy().OpenPopup();
        Do("until popup PiggyPopup; until ready; run 1");
        const SeenButton button = claim();
        // The lambda returns an empty SeenButton when no Claim is in sight; this stops the test
        // before its object is dereferenced below.
        ASSERT_TRUE(button.object) << level << " " << stars;
        EXPECT_TRUE(button.enabled) << level << " " << stars;
        const Image& face = *button.object->Get<Image>();
        EXPECT_EQ(face.color.a, alpha) << level << " " << stars;
        EXPECT_FALSE(face.greyedOut) << "greyed is the look of a button that takes no tap";
        if (!answer) {
            CloseTop();
        } else if (*answer) {
            Do("tap Claim; run 0.5");
            EXPECT_TRUE(Contains(Do("ui").ToString(), answer)) << level << " " << stars;
            CloseTop();
        } else {
            Do("tap Claim; run 0.5; until popup PiggyClaim");
        }
        Do("run 1");
    }
}

TEST_F(PiggyBank, ItsButtonRolesOpenItsScreensAndOnlyTheClaimScreenPays) {
    using ui::Buttons;
    LaunchWithTwoBanks();
    Supply({ui::PopupRole::MenuPlay});
    Piggy().SetIsTutorialShown(true);
    // Above every popup, as a role's button may stand on any of them.
    SceneObject& canvas = Canvas::Create("Roles", SortingLayer::Popup, 90);
    Row({ui::SmallButton("53").Named("Role53").Add<ui::ButtonListeners>(Buttons::Button_PiggyBank_Claim),
         ui::SmallButton("55").Named("Role55").Add<ui::ButtonListeners>(Buttons::Button_PiggyBank_Continue),
         ui::SmallButton("62").Named("Role62").Add<ui::ButtonListeners>(Buttons::Button_PiggyBank_OpenPopup)},
        20)
        .At(Anchor::Top, {0, -200})
        .AddTo(canvas);

    Do("run 1; tap Role62; until popup PiggyPopup; until ready");
    Do("tap Role55; until popup MenuPlay; run 1");
    // The whole list is compared, so the piggy popup must have closed and not merely be covered by
    // MenuPlay.
    EXPECT_EQ(State()["popups"].ToString(), R"(["MenuPlay"])");
    CloseTop();

    Do("tap Role53; run 1");
    EXPECT_EQ(TopPopup(), "") << "a bank that isn't full can't be broken";
    Piggy().IncreaseProgress(300);
    const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
    Do("tap Role53; until popup PiggyClaim");
    // Out of the way, so that waiting for the player waits for the claim screen.
    canvas.SetActive(false);
    Do("until ready");
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins) << "opening it credits nothing";
    Do("tap Continue; until ready; tap Continue; until ready; run 3");
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + 300);
    EXPECT_EQ(Piggy().CurrentLevel(), 1);
    canvas.SetActive(true);

    // This bank is full, so the missing purchase is what keeps the claim screen away.
    Piggy().IncreaseProgress(300);
    Do("tap Role53; run 1");
    EXPECT_NE(TopPopup(), "PiggyClaim") << "a paid bank is bought first";
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
}  // namespace glimmer::features
