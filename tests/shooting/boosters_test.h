/*
 * Gives booster tests a level with usable buttons and short ways to read and set coins and stock.
 * PlayUnlocked comes first, because the bar it unlocks belongs to the loaded level; Tap and Throw
 * then wait for the game to settle, so a check can follow directly.
 */
#pragma once

#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gem_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/boosters/in_game_boost_icon.h"
#include "tests/shooting/shooting_test.h"
#include "ui/bars/bar_holders.h"

namespace glimmer::shooting {

class BoostersTest : public ShootingTest {
protected:
    /// Too deep for any one booster to clear.
    static std::vector<std::string> DeepField() {
        std::vector<std::string> rows;
        // Five pairs make ten rows.
        for (int pair = 0; pair < 5; ++pair) rows.insert(rows.end(), {Stripe()[0], "r v y b g r v y b g"});
        return rows;
    }

    /// As a replay by someone who has every booster unlocked.
    void PlayUnlocked(gameplay::TestLevel level = {.rows = DeepField(), .firstBalls = "b g r v"}) {
        Play(level);
        StaticPlayerPref::SetLastOpenedLevel(30);
        // The icons were set up before the level number changed, so each has to work out its lock
        // again.
        for (InGameBoostIcon* icon : Bar().Object().GetAllInChildren<InGameBoostIcon>()) icon->BoosterLockOrUnlock();
    }

    static ui::BottomBarReferenceHolder& Bar() { return *ui::BottomBarReferenceHolder::Instance; }
    static const economy::GameEconomy& Prices() { return economy::GameEconomyInitializer::Current(); }
    static int Coins() { return economy::GemManager::Gems(); }
    static void SetCoins(int coins) { economy::GemManager::SetGems(coins); }
    static int Stock(BoostType type) { return BoosterManager::GetBoosterAmount(type); }
    static void SetStock(BoostType type, int count) { BoosterManager::SetBoosterAmount(type, count); }

    void Tap(const std::string& button) { Do("tap " + button + "; run 0.1; until ready"); }
    void Throw() {
        ASSERT_TRUE(Shoot(0));
        FinishTurn();
        Do("until ready");
    }
    /// Back from the coin shop to the booster's own.
    void LeaveCoinShop() {
        // The shop lies over the booster's popup, so two are open and Close takes away one.
        ASSERT_EQ(State()["popups"].Size(), 2);
        Tap("Close");
    }
};

}  // namespace glimmer::shooting
