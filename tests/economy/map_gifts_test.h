/*
 * Gives economy tests that run on the map a common way to start the game, enter the map and check
 * what was paid. Start launches the game and keeps the wallet's counts, VisitMap loads the map,
 * and ExpectPaid compares the wallet with those kept counts plus the expected gifts.
 */
#pragma once

#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gift_manager.h"
#include "platform/runtime/scenes.h"
#include "tests/support/game_test.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::economy {

class MapGiftsTest : public GameTest {
protected:
    /// Commands that start the game for a player who has completed that level.
    static std::string Launch(int completed) {
        return fmt::format("set lastOpenedLevel int {0}; set OpenLevel int {0}; start; until ready", completed);
    }

    void Start(int completed) {
        Do(Launch(completed));
        before = Wallet().ActualUserGifts();
    }
    void VisitMap(bool fromMenu = true) {
        ui::SceneController::Instance->GoToMap(ui::SceneNames::Map, true, fromMenu);
        // A test may already be on the map when it calls this, so some time passes before the wait
        // for the scene.
        Do("run 0.2; until scene Map; until ready");
    }
    std::string Popups() { return State()["popups"].ToString(); }

    static GiftManager& Wallet() { return *GiftManager::Instance; }
    static const GameEconomy& Economy() { return GameEconomyInitializer::Current(); }

    /// The wallet has gained just this, and the counters agree with it.
    void ExpectPaid(const GiftClassList& gifts, int times = 1) {
        GiftCollection expected;
        // Only the GiftCounts part is filled and compared, so timed gifts are not checked against
        // the expected set. With times at 2, a gift of 20 coins must have raised the balance by
        // 40.
        static_cast<GiftCounts&>(expected) = before;
        for (int i = 0; i < times; ++i) expected.Add(gifts);
        EXPECT_EQ(static_cast<const GiftCounts&>(Wallet().ActualUserGifts()), static_cast<const GiftCounts&>(expected));
        EXPECT_TRUE(Wallet().AutoUpdateEnabled());
        EXPECT_EQ(Wallet().DisplayedUserGifts(), Wallet().ActualUserGifts());
    }
    void ExpectMapTakesInput() {
        Do("run 0.1; until ready");
        EXPECT_EQ(Popups(), "[]");
        Do("tap MoreCoins; until popup GemsShop");
    }

    // Set by Start and read by ExpectPaid; a second Start moves the baseline.
    GiftCounts before;
};

}  // namespace glimmer::economy
