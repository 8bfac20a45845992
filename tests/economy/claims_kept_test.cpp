/*
 * Takes a map reward up to the moment its icons fly, then interrupts it, either by killing the
 * game or by tapping again, pressing Escape and leaving the scene. A table row holds the settings,
 * the commands and the coins due; the fixture turns it into a launch, and ExpectKept compares the
 * wallet, the counters and the map afterwards. Both tests make the same demand: the reward counts
 * from the tap, not from the landing of the icons.
 */
#include "economy/chests/chest_manager.h"
#include "economy/lives/life_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/data/versioned_data.h"
#include "tests/economy/map_gifts_test.h"

namespace glimmer::economy {
namespace {

constexpr int Day = 24 * 3600, StartCoins = 500;

/// A reward from the map, taken up to the moment its icons are in the air.
struct Reward {
    // Also picks the set-up in the ClaimsKept constructor and names the test, so it has to be
    // unique and valid as a test name.
    const char* name;
    /// Settings before the start, for a player who has completed `level`.
    const char* settings;
    int level;
    /// From the idle map to the tap that starts the flights.
    const char* claim;
    /// The coins that it gives, or takes.
    int (*coins)();
    bool hasClaimButton = true;
};

// The amounts are functions, so the economy is read when ExpectKept runs and not when this table
// is built. Each claim has to end with its tap, which the second test cuts out and repeats.
const Reward Claims[] = {
    {"Wheel", "", 5, "until popup DailyReward; until ready; tap Spin; until button Claim; until ready; tap Claim",
     [] { return 40; }},
    {"WelcomeBack", "", 5,
     "until popup WelcomeBack; until ready; tap Claim; until popup MiniGiftBoosters; until ready; tap Claim",
     [] { return GiftCollection(GameEconomyInitializer::Current().welcomeBackGifts[1]).coin; }},
    {"UpdateGift", "set LastAppVersion text 0.0.1; set gameVersionUpdated int 1", 5,
     "until popup UpdateGift; until ready; tap Claim; until popup MiniGiftBoosters; until ready; tap Claim",
     [] { return GiftCollection(GiftClassList{GameEconomyInitializer::Current().updateGifts}).coin; }},
    {"BoughtLives", "set Lifes int 0; set SingleRegenerationTimeSpan int 0", 5,
     "tap MoreLives; until popup LifeShop; until ready; tap Buy",
     [] { return -GameEconomyInitializer::Current().LifeFillCost; }, false},
    {"Chest", "", 8,
     "tap Chest; until popup ChestClaim; until ready; tap Open; until button Claim; until ready; tap Claim",
     [] { return GiftCollection(GameEconomyInitializer::Current().chestGifts[0]).coin; }},
};

class ClaimsKept : public MapGiftsTest, public testing::WithParamInterface<Reward> {
protected:
    ClaimsKept() {
        const std::string_view name = GetParam().name;
        if (name == "Wheel") {
            options.skipDailyWheel = false;
            // All six gifts of the wheel are the same 40 coins, so the spin can't change the sum
            // due.
            ServeWheelOf({GiftType::Coin, 40});
        }
        if (name == "WelcomeBack") away = 4 * Day;
    }

    /// The first run's commands, up to the map.
    std::string ToMap() const {
        // The time away is 0 except for WelcomeBack, which puts the last exit four days back.
        const auto exit = std::chrono::system_clock::to_time_t(options.now) - away;
        return fmt::format("{}; set Gems int {}; set ExitDateTime text {}; {}; tap Play; until scene Map; until ready",
                           GetParam().settings[0] ? GetParam().settings : "log", StartCoins, exit,
                           Launch(GetParam().level));
    }
    void ServeWheelOf(const GiftClass& prize) {
        auto economy = VersionedData<GameEconomy>::LoadFromResources("gameEconomy").value();
        // Raised so that the served economy counts as newer than the shipped one.
        ++economy.version;
        economy.data.luckyWheelGifts.assign(6, prize);
        options.game.standIns.remoteConfig.Set("gameEconomy", ToJson(economy));
    }

    /// The reward is in the wallet once, the counters show it, and the map offers it no more.
    void ExpectKept() {
        EXPECT_EQ(Wallet().ActualUserGifts().coin, StartCoins + GetParam().coins());
        // For BoughtLives, which starts with none, full lives are the purchase itself; its coins
        // are negative, so the wallet ends below 500.
        EXPECT_EQ(Wallet().ActualUserGifts().singleLife, LifeManager::maxLifeCount);
        EXPECT_TRUE(Wallet().AutoUpdateEnabled());
        EXPECT_EQ(Wallet().DisplayedUserGifts(), Wallet().ActualUserGifts());
        VisitMap();
        EXPECT_EQ(Popups(), "[]");
        EXPECT_FALSE(ChestManager::Instance->IsChestAvailable());
    }

    static bool IsPlaying(std::string_view clip) {
        return std::ranges::any_of(AudioManager::Instance->AudioSourcesObjects(), [&](const Ref<AudioSource>& source) {
            return source->IsPlaying() && source->clip.Name() == clip;
        });
    }

    int away = 0;
};

TEST_P(ClaimsKept, AGameKilledInMidFlightKeepsTheRewardAndTheClaim) {
    // The run ends 0.3 seconds after the tap. If coins were credited only on landing, the Wheel
    // row would show 500 here instead of 540.
    EarlierRun(ToMap() + "; " + GetParam().claim + "; run 0.3", true);
    Do(fmt::format("set lastOpenedLevel int {0}; set OpenLevel int {0}; start; until ready", GetParam().level));
    ExpectKept();
}

TEST_P(ClaimsKept, ADoubleTapEscapeAndASceneChangeInMidFlightLoseNothing) {
    Do(ToMap());
    Do(GetParam().claim);
    EXPECT_EQ(IsPlaying("ClaimButton"), GetParam().hasClaimButton);
    // Everything from the last tap on, such as tap Claim for the wheel or tap Buy for the lives.
    const std::string tap = std::string(GetParam().claim).substr(std::string(GetParam().claim).rfind("tap "));
    Try(tap);
    Do("key Escape; run 0.2");
    VisitMap();
    ExpectKept();
    // The interrupted flights must not leave the map's input blocked.
    ExpectMapTakesInput();
}

INSTANTIATE_TEST_SUITE_P(Rewards, ClaimsKept, testing::ValuesIn(Claims),
                         [](const testing::TestParamInfo<Reward>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glimmer::economy
