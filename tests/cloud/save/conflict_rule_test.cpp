#include "cloud/save/glimmerdrop_save_load_data_handler.h"
#include "economy/wallet/gem_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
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
    for (const auto& [level, earned] : entries) stars.insert_or_assign(level, earned);
    return stars;
}

/// `total` stars dealt out over levels 1 to `count`.
LevelValues EvenStars(int count, int total) {
    LevelValues stars;
    for (int level = 1; level <= count; ++level) stars.insert_or_assign(level, 0);
    for (int level = 1; total > 0; level = level % count + 1, --total) stars[level] += 1;
    return stars;
}

class ConflictRule : public GameTest {
protected:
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
        Handler().jsonFile = {.lastOpenedLevel = test.cloud};
        for (const auto& [level, earned] : test.cloudStars)
            Handler().jsonFile.levelStars.insert_or_assign(level, earned);
        EXPECT_EQ(Handler().CheckBackendDataUpToDate(), test.cloudWins) << test.what;
    }
}

TEST_F(ConflictRule, AWinningFileSetsLevelStarsCoinsAndTheBoostersItNames) {
    StaticPlayerPref::SetLastOpenedLevel(10);
    StaticPlayerPref::SetOpenLevel(11);
    LevelStarController::SaveLevelStars(EvenStars(10, 30));
    economy::GemManager::SetGems(50);
    BoosterManager::SetBoosterAmount(BoostType::FireBallBoost, 6);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::remove_ads, 5);

    Handler().WriteJsonData(R"({"lastOpenedLevel": 20, "removeAds": 0, "receivedFacebookLoginGift": 1,
        "levelStars": {"keyData": [1, 2], "valueData": [2, 1]},
        "boosterAmounts": {"keyData": [5, 2, 0], "valueData": [777, 4, 9]}})",
                            DateTime::UtcNow());
    Handler().StartRoutine(Handler().ApplyPlayerFile());
    Do("run 0.1");

    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 20);
    EXPECT_EQ(StaticPlayerPref::OpenLevel(), 21);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::BoostTutorial), 4);
    EXPECT_EQ(economy::GemManager::Gems(), 777);
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::ColorBallBoost), 4);
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::AimBoost), 9);
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::FireBallBoost), 6);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::remove_ads), 5);
    EXPECT_EQ(LevelStarController::GetEarnedStarCount(), 3);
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
    const Json file = Json::Parse(ToJson(PlayerDataClass::OfDevice()));
    EXPECT_EQ(file, Json::Parse(R"({"lastOpenedLevel": 3, "removeAds": 0, "receivedFacebookLoginGift": 0,
        "levelStars": {"keyData": [1, 2, 3], "valueData": [3, 2, 3]},
        "boosterAmounts": {"keyData": [5, 2, 3, 4, 0, 1], "valueData": [1250, 1, 0, 2, 3, 0]}})"));

    Handler().WriteJsonData(R"({"lastOpenedLevel": 2})", DateTime::UtcNow());
    Handler().StartRoutine(Handler().ApplyPlayerFile());
    Do("run 0.1");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 3);
    EXPECT_EQ(economy::GemManager::Gems(), 1250);
    EXPECT_THROW(Handler().WriteJsonData("{not json", DateTime::UtcNow()), JsonError);
}

}  // namespace
}  // namespace glimmer::cloud
