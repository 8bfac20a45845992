/*
 * Gives the claim tests a started game on the map with 100 coins, a copy of the wallet at that
 * point, and a check that the wallet has come to rest.
 */
#pragma once

#include "economy/wallet/gift_manager.h"
#include "platform/runtime/scenes.h"
#include "tests/support/game_test.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::claim {

using economy::GiftClassList;
using enum economy::GiftType;

/// On the map with nothing open, and 100 coins.
class ClaimTest : public GameTest {
protected:
    void SetUp() override {
        Do("set Gems int 100; start; until ready");
        LoadMap();
        before = Actual();
    }

    void LoadMap() {
        Scenes::LoadNow(ui::SceneNames::Map);
        Do("run 0.1; until ready");
    }

    static economy::GiftManager& Wallet() { return *economy::GiftManager::Instance; }
    static const economy::GiftsStored& Actual() { return Wallet().ActualUserGifts(); }
    static int ShownCoins() { return Wallet().DisplayedUserGifts().coin; }

    // Valid only once the flights are over. The gain counts from SetUp, and the displayed wallet
    // must match the actual one in every gift, not just in coins.
    void ExpectSettled(int coinsGained) {
        EXPECT_EQ(Actual().coin, before.coin + coinsGained);
        EXPECT_TRUE(Wallet().AutoUpdateEnabled());
        EXPECT_EQ(Wallet().DisplayedUserGifts(), Actual());
    }

    economy::GiftCounts before;
};

}  // namespace glimmer::claim
