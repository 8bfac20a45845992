#include <set>

#include <gmock/gmock.h>

#include "economy/wallet/gift_manager.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/files.h"
#include "platform/text/strings.h"
#include "tests/support/game_test.h"

namespace glimmer {
namespace {

/// What the player met on the way.
struct Seen {
    std::set<std::string> popups;
    int tutorials = 0;
    int losses = 0;
    int continues = 0;
    int chestsOpened = 0;
    int spins = 0;
    int purchases = 0;
};

/// A new player who shoots like the bot and always takes the obvious way on: the free continue once, every chest, one
/// trip to the shop for the cheapest coins.
class FirstHour : public GameTest {
protected:
    FirstHour() {
        options.skipTutorials = false;
        options.skipDailyWheel = false;
    }

    void PlayThrough(int level) {
        for (int steps = 0; StaticPlayerPref::LastOpenedLevel() < level; ++steps) {
            ASSERT_LT(steps, 40 * level) << "stuck at " << State().ToString();
            Do("until ready 60");
            TakeAStep();
            Do("run 0.5");
        }
    }

    /// The stored progress and wallet, as the next start must find them.
    std::string Progress() {
        return fmt::format("level {} stars {} coins {}", StaticPlayerPref::LastOpenedLevel(),
                           Do("get LevelStarsString")["value"].ToString(),
                           economy::GiftManager::Instance->ActualUserGifts().coin);
    }

    std::filesystem::path ProgressFile() const { return folder.Path() / "progress.txt"; }

    Seen seen;

private:
    bool TapOneOf(std::initializer_list<std::string_view> names) {
        return std::ranges::any_of(names, [&](auto name) { return Try(fmt::format("tap {}", name))["ok"].AsBool(); });
    }

    void Note(const Json& state) {
        for (const Json& role : state["popups"].Items()) {
            const std::string name = role.AsString();
            if (seen.popups.insert(name).second && name.starts_with("Tuto_")) ++seen.tutorials;
        }
    }

    void VisitTheShop() {
        Do("tap Close; until ready 60; tap MoreCoins; until popup GemsShop");
        const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
        Do("tap BuyNormalSmall; until button Confirm; tap Confirm; until popup MiniGiftStar; until ready 60");
        Note(State());
        // The shop leaves with the claim, once the coins have flown.
        Do("tap Claim; until ready 60; run 2");
        EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + 250) << "the coins were not paid";
        ++seen.purchases;
    }

    /// One level goes wrong on purpose: every shot into the side wall, until the moves run out twice.
    bool ShootsBadly(const Json& state) const { return state["level"] == Json(ClumsyLevel) && seen.losses == 0; }

    void TakeAStep() {
        const Json state = State();
        Note(state);
        const Json& popups = state["popups"];
        const std::string top = popups.Size() > 0 ? popups.Items().back().AsString() : "";
        if (state["scene"] == Json("game") && top.empty() && state["moves"] != Json(0)) {
            if (ShootsBadly(state)) {
                Do("shoot 80");
                return;
            }
            if (Try("autoplay")["shots"] != Json(0)) return;
        }
        if (top.starts_with("PlayOn") && seen.continues == 0 && TapOneOf({"Free"})) {
            ++seen.continues;
            Do("until ready 60");
            EXPECT_GT(State()["moves"].AsInt(), 0) << "the continue gave no moves";
            return;
        }
        if (Contains(top, "GameOver")) ++seen.losses;
        if (top == "ChestClaim" && TapOneOf({"Open"})) {
            ++seen.chestsOpened;
            return;
        }
        if (top == "MenuPlay" && seen.chestsOpened > 0 && seen.purchases == 0) return VisitTheShop();
        // A bank that isn't full can't be broken yet.
        if (top == "PiggyPopup" && TapOneOf({"Close"})) return;
        if (TapOneOf({"Spin"})) {
            ++seen.spins;
            return;
        }
        // A new booster waits to be tapped before Play takes a finger.
        if (TapOneOf({"Claim", "NoThanks", "Rate4", "Play", "Continue", "AimBoost", "ExtraSwitchBallsBoost"})) return;
        // Whatever is left asks for lives or coins. Lives come back by waiting.
        if (TapOneOf({"Close"})) {
            Do("pause; run 900; resume");
        } else if (popups.Size() > 0) {
            Try("tap " + Do("ui")["buttons"].Items().back()["path"].ToString());
        } else {
            TapOneOf({fmt::format("Level{}", StaticPlayerPref::LastOpenedLevel() + 1)});
        }
    }

    static constexpr int ClumsyLevel = 9;
};

TEST_F(FirstHour, ANewPlayerWinsFortyLevelsByRealInputAcrossARestart) {
    EarlierRun([&] {
        Do("start");
        PlayThrough(20);
        EXPECT_GE(seen.tutorials, 8);
        EXPECT_GE(seen.chestsOpened, 1);
        EXPECT_GE(seen.losses, 1);
        EXPECT_EQ(seen.continues, 1);
        EXPECT_EQ(seen.purchases, 1);
        Do("until ready 60");
        Files::Write(ProgressFile(), Progress());
        EXPECT_THAT(Drive().LoggedProblems(), testing::IsEmpty()) << "nothing went wrong for a new player";
    });

    // The same user folder on the next day, since a real start comes after the last exit: nothing won or bought is
    // gone, and the day's wheel waits.
    options.now += std::chrono::days(1);
    Do("start; until ready 60; tap Play; until popup DailyReward");
    EXPECT_EQ(Progress(), Files::Read(ProgressFile()));
    // Those were the earlier run's.
    seen.continues = seen.purchases = 1;
    PlayThrough(40);
    EXPECT_EQ(seen.spins, 1);
    EXPECT_GE(seen.tutorials, 8);
    EXPECT_GE(seen.chestsOpened, 1);
    EXPECT_THAT(Drive().LoggedProblems(), testing::IsEmpty());
}

TEST_F(FirstHour, OfflineAfterTheFirstDownloadTheCachedLevelsPlayAndTheNextSaysSo) {
    EarlierRun("start; until button Play");
    options.offline = true;
    // With no store and no ads this player goes straight on.
    seen.losses = seen.continues = seen.purchases = 1;
    Do("start; run 1");
    EXPECT_FALSE(InternetConnectionListener::IsOnline());
    PlayThrough(35);
    Do("until popup NoConnection; until ready; tap Continue; until ready");
    EXPECT_EQ(State()["popups"].Size(), 0);
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 35);

    // Back online, the next level comes down and opens.
    Do("network on; run 5; tap Level36; until popup MenuPlay; tap Play; until scene game; until status Playing");
    EXPECT_EQ(State()["level"], 36);
}

}  // namespace
}  // namespace glimmer
