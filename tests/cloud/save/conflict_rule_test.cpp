/*
 * Plays out the merge of a device's save with the one from the cloud: which side wins, what a
 * winning file writes and how paid purchases survive either way. Each test puts the device's side
 * into the stored level, stars, gems and boosters, and the cloud's side into the handler's
 * `jsonFile`, mostly through `WriteJsonData`. `CheckBackendDataUpToDate` then compares the two and
 * gives true when the cloud wins. `ApplyPlayerFile` is a routine and needs frames, so a short run
 * follows it. Stored values outlive a pass of a loop, so the cases of a table set again what they
 * depend on.
 */
#include "cloud/save/glimmerdrop_save_load_data_handler.h"
#include "economy/wallet/gem_manager.h"
#include "economy/wallet/gift_manager.h"
#include "economy/wallet/purchase_ledger.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "shooting/boosters/booster_manager.h"
#include "tests/support/game_test.h"

namespace glimmer::cloud {
namespace {

using economy::BoostType;
using economy::GiftType;
using shooting::BoosterManager;

LevelValues Stars(std::initializer_list<std::pair<int, int>> entries) {
    LevelValues stars;
    // A level listed twice keeps its last value.
    for (const auto& [level, earned] : entries) stars.insert_or_assign(level, earned);
    return stars;
}

/// `total` stars dealt out over levels 1 to `count`.
LevelValues EvenStars(int count, int total) {
    LevelValues stars;
    // Every level gets an entry even when `total` is below `count`, since the rule under test sums
    // as many levels as there are entries.
    for (int level = 1; level <= count; ++level) stars.insert_or_assign(level, 0);
    // The level wraps from `count` back to 1: `EvenStars(6, 11)` gives levels 1 to 5 two stars
    // each and level 6 one. A positive `total` needs a `count` of at least 1, as the wrap divides
    // by it. Nothing here caps a level at three stars.
    for (int level = 1; total > 0; level = level % count + 1, --total) stars[level] += 1;
    return stars;
}

class ConflictRule : public GameTest {
protected:
    // `Handler()` dereferences `Instance`, so the game is brought up to its menu before a test
    // body runs.
    void SetUp() override { Do("start; until button Play"); }

    GlimmerdropSaveLoadDataHandler& Handler() { return *GlimmerdropSaveLoadDataHandler::Instance; }
};

TEST_F(ConflictRule, TheCloudWinsWhenAheadOrOnTheSameLevelWithMoreStars) {
    struct Case {
        const char* what;
        int local;
        LevelValues localStars;
        int cloud;
        LevelValues cloudStars;
        bool cloudWins;
    };
    // In both gap cases the cloud has five entries, so levels 1 to 5 count: 3 + 3 + 0 + 3 + 3 =
    // 12, which beats the device's 11 but not its 12. A sum over all entries would be 15 and win
    // both. At level 0 the cloud's nine stars count for nothing.
    const std::vector<Case> cases{
        {"the device ahead, whatever the stars", 12, EvenStars(12, 12), 10, EvenStars(10, 30), false},
        {"the cloud ahead", 10, EvenStars(10, 30), 12, EvenStars(12, 12), true},
        {"one star more in the cloud", 12, EvenStars(12, 30), 12, EvenStars(12, 31), true},
        {"as many stars", 12, EvenStars(12, 31), 12, EvenStars(12, 31), false},
        {"both at level 0", 0, {}, 0, EvenStars(3, 9), false},
        // Levels 1 to the count of entries are summed: 1, 2, 4 and 5, and not 6.
        {"a gap in the cloud's levels", 6, EvenStars(6, 11), 6, Stars({{1, 3}, {2, 3}, {4, 3}, {5, 3}, {6, 3}}), true},
        {"a gap, and no more stars", 6, EvenStars(6, 12), 6, Stars({{1, 3}, {2, 3}, {4, 3}, {5, 3}, {6, 3}}), false},
    };
    for (const Case& test : cases) {
        StaticPlayerPref::SetLastOpenedLevel(test.local);
        LevelStarController::SaveLevelStars(test.localStars);
        // Assigning a whole new value also empties `levelStars`, so no star of the case before
        // leaks into this one.
        Handler().jsonFile = {.lastOpenedLevel = test.cloud};
        for (const auto& [level, earned] : test.cloudStars)
            Handler().jsonFile.levelStars.insert_or_assign(level, earned);
        EXPECT_EQ(Handler().CheckBackendDataUpToDate(), test.cloudWins) << test.what;
    }
}

// The file's level 20 beats the device's 10, and the device's 30 stars do not enter into it.
// Fields that the file carries but that stay with the device are checked too.
TEST_F(ConflictRule, AWinningFileSetsLevelStarsCoinsAndTheBoostersItNames) {
    StaticPlayerPref::SetLastOpenedLevel(10);
    StaticPlayerPref::SetOpenLevel(11);
    LevelStarController::SaveLevelStars(EvenStars(10, 30));
    economy::GemManager::SetGems(50);
    BoosterManager::SetBoosterAmount(BoostType::FireBallBoost, 6);
    // 5 differs from the file's 0, so an overwritten value would show.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::remove_ads, 5);

    // `keyData` and `valueData` pair up by position: key 5 carries the coins (777), key 2
    // `ColorBallBoost` (4) and key 0 `AimBoost` (9). `FireBallBoost` is left out on purpose of the
    // test and must keep its 6.
    Handler().WriteJsonData(R"({"lastOpenedLevel": 20, "removeAds": 0, "receivedFacebookLoginGift": 1,
        "levelStars": {"keyData": [1, 2], "valueData": [2, 1]},
        "boosterAmounts": {"keyData": [5, 2, 0], "valueData": [777, 4, 9]}})",
                            DateTime::UtcNow());
    Handler().StartRoutine(Handler().ApplyPlayerFile());
    Do("run 0.1");

    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 20);
    // The open level follows the new last opened one, 20 + 1, in place of the 11 set above.
    EXPECT_EQ(StaticPlayerPref::OpenLevel(), 21);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BoostTutorial), 4);
    EXPECT_EQ(economy::GemManager::Gems(), 777);
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::ColorBallBoost), 4);
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::AimBoost), 9);
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::FireBallBoost), 6);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::remove_ads), 5);
    // The file's stars replace the device's: 2 + 1 = 3, with nothing left of the 30.
    EXPECT_EQ(LevelStarController::GetEarnedStarCount(), 3);
    // The file says 1, yet the gift's own key stays unset on this device.
    EXPECT_EQ(Preferences::GetInt(GlimmerdropSaveLoadDataHandler::FacebookGiftKey), 0);
}

TEST_F(ConflictRule, ALevelNeverGoesDownAndTheFileReadsLikeTheExample) {
    StaticPlayerPref::SetLastOpenedLevel(3);
    LevelStarController::SaveLevelStars(Stars({{1, 3}, {2, 2}, {3, 3}}));
    economy::GemManager::SetGems(1250);
    BoosterManager::SetBoosterAmount(BoostType::ColorBallBoost, 1);
    BoosterManager::SetBoosterAmount(BoostType::FireBallBoost, 0);
    BoosterManager::SetBoosterAmount(BoostType::FiveBallsBoost, 2);
    BoosterManager::SetBoosterAmount(BoostType::AimBoost, 3);
    BoosterManager::SetBoosterAmount(BoostType::ExtraSwitchBallsBoost, 0);
    // Both sides are parsed before they are compared, so the layout of the text does not matter.
    // Boosters at 0 are written out as well, and with no paid purchase the file has no `purchases`
    // entry.
    const Json file = Json::Parse(ToJson(PlayerDataClass::OfDevice()));
    EXPECT_EQ(file, Json::Parse(R"({"lastOpenedLevel": 3, "removeAds": 0, "receivedFacebookLoginGift": 0,
        "levelStars": {"keyData": [1, 2, 3], "valueData": [3, 2, 3]},
        "boosterAmounts": {"keyData": [5, 2, 3, 4, 0, 1], "valueData": [1250, 1, 0, 2, 3, 0]}})"));

    // `ApplyPlayerFile` is called here without asking the conflict rule, so it has to hold the
    // level by itself: 2 must not replace 3. The file lists no boosters, so the 1250 gems stay.
    Handler().WriteJsonData(R"({"lastOpenedLevel": 2})", DateTime::UtcNow());
    Handler().StartRoutine(Handler().ApplyPlayerFile());
    Do("run 0.1");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 3);
    EXPECT_EQ(economy::GemManager::Gems(), 1250);
    // Text that does not parse leaves `WriteJsonData` as an exception, which its caller has to
    // expect.
    EXPECT_THROW(Handler().WriteJsonData("{not json", DateTime::UtcNow()), JsonError);
}

TEST_F(ConflictRule, AFileFromOutsideIsHeldToWhatTheGameCanHold) {
    StaticPlayerPref::SetLastOpenedLevel(3);
    // Stars are held to 0 to 3, so 99 and 2147483647 become 3 and -2 becomes 0. The entries for
    // levels 0, -7 and 20000 are dropped, which leaves levels 1 to 3.
    Handler().WriteJsonData(R"({"lastOpenedLevel": 2147483647,
        "levelStars": {"keyData": [1, 2, 0, -7, 20000, 3], "valueData": [99, 2147483647, 3, 3, 3, -2]},
        "boosterAmounts": {"keyData": [5, 2], "valueData": [2147483647, -9]}})",
                            DateTime::UtcNow());
    // The level is already held to the map's size when the file is taken in, before anything is
    // applied.
    EXPECT_EQ(Handler().jsonFile.lastOpenedLevel, StaticPlayerPref::MapLevels);
    Handler().StartRoutine(Handler().ApplyPlayerFile());
    Do("run 0.1");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), StaticPlayerPref::MapLevels);
    EXPECT_EQ(Preferences::GetString("LevelStarsString"), "1,3-2,3-3,0-");
    EXPECT_EQ(economy::GemManager::Gems(), 2147483647);
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::ColorBallBoost), 0);
    // A full purse still takes a reward, rather than refusing it whole.
    economy::GiftManager::Instance->AddGiftData(GiftType::Coin, 50);
    // 2147483647 is the largest 32-bit int, so the sum with 50 has to stop there instead of
    // overflowing.
    EXPECT_EQ(economy::GemManager::Gems(), 2147483647);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

/// A purchase of `coins` by its transaction, as a file or the device lists it.
economy::PaidPurchase Bought(const char* transaction, int coins) {
    return {.transactionId = transaction, .goods = {{GiftType::Coin, coins}}};
}

// Whichever side wins on level and stars, every paid purchase of either device stays in the counts, once.
TEST_F(ConflictRule, PaidPurchasesOfBothDevicesAreKeptOnceWhicheverSideWins) {
    const auto cloudFile = [](int level, int coins, const char* purchases) {
        // Doubled braces are literal ones for `fmt`. `purchases` goes in unquoted, so it has to be
        // a valid JSON array.
        return fmt::format(R"({{"lastOpenedLevel": {}, "boosterAmounts": {{"keyData": [5], "valueData": [{}]}},
            "purchases": {}}})",
                           level, coins, purchases);
    };
    struct Case {
        const char* what;
        int cloudLevel;
        const char* cloudPurchases;
        int coins;
    };
    // The device: level 10, 400 coins, of which "A" bought 250.
    const std::vector<Case> cases{
        {"the cloud wins, without the device's purchase", 12, "[]", 900 + 250},
        {"the cloud wins, and has it", 12, R"([{"transactionId": "A", "goods": {"keyData": [5], "valueData": [250]}}])",
         900},
        {"the device wins, and the cloud has another's", 8,
         R"([{"transactionId": "B", "goods": {"keyData": [5, 3], "valueData": [100, 2]}}])", 400 + 100},
        {"the device wins, and the cloud has only its own", 8,
         R"([{"transactionId": "A", "goods": {"keyData": [5], "valueData": [250]}}])", 400},
    };
    for (const Case& test : cases) {
        // The ledger is stored, so without this the "B" taken in by one case would count as known
        // in the next.
        Preferences::DeleteKey(economy::PurchaseLedger::Key);
        economy::PurchaseLedger::Remember({Bought("A", 250)});
        StaticPlayerPref::SetLastOpenedLevel(10);
        economy::GemManager::SetGems(400);
        // Clears the two boosters that an earlier case's "B" brought.
        BoosterManager::SetBoosterAmount(BoostType::FireBallBoost, 0);
        Handler().WriteJsonData(cloudFile(test.cloudLevel, 900, test.cloudPurchases), DateTime::UtcNow());
        // The two paths exclude each other: `ApplyPlayerFile` adds the device's missing purchases
        // to the file's amounts itself, while a losing file only hands over its purchases through
        // `KeepCloudPurchases`, which takes effect without a frame.
        if (Handler().CheckBackendDataUpToDate()) {
            Handler().StartRoutine(Handler().ApplyPlayerFile());
            Do("run 0.1");
        } else {
            Handler().KeepCloudPurchases();
        }
        EXPECT_EQ(economy::GemManager::Gems(), test.coins) << test.what;
        const bool hasB = std::string_view(test.cloudPurchases).find("\"B\"") != std::string_view::npos;
        EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::FireBallBoost), hasB ? 2 : 0) << test.what;
        EXPECT_TRUE(economy::PurchaseLedger::Has("A")) << test.what;
        EXPECT_EQ(economy::PurchaseLedger::Has("B"), hasB) << test.what;
        // What the device now sends carries both, so that the next merge counts neither again.
        const Json file = Json::Parse(ToJson(PlayerDataClass::OfDevice()));
        EXPECT_EQ(file["purchases"].Size(), hasB ? 2 : 1) << test.what;
        // After a cloud win the device stands at level 12 too, so the tie goes to the device and
        // the second merge is tried there as well.
        if (!Handler().CheckBackendDataUpToDate()) {
            Handler().KeepCloudPurchases();
            EXPECT_EQ(economy::GemManager::Gems(), test.coins) << test.what << ", merged twice";
        }
    }
}

// Play that went on from a backup lacks what the run before it sent up: a tie then goes to a newer cloud file.
using ConflictRuleAfterARestore = GameTest;

TEST_F(ConflictRuleAfterARestore, ANewerCloudFileWinsATie) {
    // The fixture is plain `GameTest`, because the `SetUp` of `ConflictRule` would start the game
    // before this earlier run could leave a backup.
    EarlierRun("start; until button Play");
    const std::filesystem::path user = folder.Path() / "user";
    Files::Write(user / "preferences.db", "no database");
    // The write-ahead log can hold changes that are not yet in the database file, so it goes too
    // and the values have to come from the backup.
    std::filesystem::remove(user / "preferences.db-wal");
    Do("start; until popup RestoredSave; tap Ok; until button Play");
    // The tie rule below depends on this flag, so the test stops here if the restore did not
    // happen.
    ASSERT_TRUE(Preferences::RestoredFromBackup());
    StaticPlayerPref::SetLastOpenedLevel(6);
    LevelStarController::SaveLevelStars(EvenStars(6, 12));
    // Six levels with two stars each make 12, the same as `EvenStars(6, 12)` on the device.
    const std::string tie = R"({"lastOpenedLevel": 6, "levelStars": {"keyData": [1, 2, 3, 4, 5, 6],
        "valueData": [2, 2, 2, 2, 2, 2]}})";
    GlimmerdropSaveLoadDataHandler::Instance->WriteJsonData(tie, DateTime::UtcNow() + TimeSpan::FromMinutes(1));
    EXPECT_TRUE(GlimmerdropSaveLoadDataHandler::Instance->CheckBackendDataUpToDate());
    // One million seconds into Unix time lies long before the backup was made.
    GlimmerdropSaveLoadDataHandler::Instance->WriteJsonData(tie, DateTime::FromUnixSeconds(1'000'000));
    EXPECT_FALSE(GlimmerdropSaveLoadDataHandler::Instance->CheckBackendDataUpToDate())
        << "an older file is no newer than the backup";
    // With 13 stars against 12 there is no tie, so the newer time of the file no longer helps it.
    LevelStarController::SaveLevelStars(EvenStars(6, 13));
    GlimmerdropSaveLoadDataHandler::Instance->WriteJsonData(tie, DateTime::UtcNow() + TimeSpan::FromMinutes(1));
    EXPECT_FALSE(GlimmerdropSaveLoadDataHandler::Instance->CheckBackendDataUpToDate()) << "the device is further on";
}

}  // namespace
}  // namespace glimmer::cloud
