/*
 * Answers which level is being played and whether it is new, and moves the player on after a win
 * that skips the level-complete popup. The answers are worked out from stored preferences at each
 * call, so they change once a win is recorded. Code that needs the state from before the win must
 * ask first.
 */
#include "gameplay/ending/level_end.h"

#include "content/levels/level_system_finder.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/score/score_manager.h"
#include "platform/runtime/faults.h"
#include "platform/storage/preferences.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/test_log/logging_manager.h"
#include "ui/scenes/played_map.h"

namespace glimmer::gameplay {
namespace {

// The count is stored under this name, so renaming it would lose a player's current count.
constexpr const char* FailCountKey = "lastOpenedLevelFailCount";

}  // namespace

bool IsOnRewardMap() {
    return ui::PlayedMap::OnRewardMap();
}

// On the reward map a selection counts only from 1 up to the next level. With a progress of 4 the
// next is 5: a selection of 3 gives 3, while 0 or 7 gives 5.
int PlayedLevel() {
    if (!IsOnRewardMap()) return StaticPlayerPref::OpenLevel();
    // A won reward level may be played again; the one that the map offers is the next.
    const int next = ui::PlayedMap::rewardProgress() + 1, selected = StaticPlayerPref::SelectedLevel;
    return selected >= 1 && selected <= next ? selected : next;
}

bool IsNewLevel() {
    return StaticPlayerPref::OpenLevel() > StaticPlayerPref::LastOpenedLevel();
}

int FrontierFailCount() {
    return Preferences::GetInt(FailCountKey);
}

void SetFrontierFailCount(int count) {
    Preferences::SetInt(FailCountKey, count);
}

void PrepareNextLevel() {
    // Must be read before the stars are reset to 0 below. With 3 stars now and 2 already paid, 1
    // coin is due; with 1 star now, the difference of -1 becomes 0.
    const int paidStars = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::LevelStars);
    // A worse replay takes no coins away.
    const int coins = std::max(ScoreManager::Instance->passedThreshold - paidStars, 0);
    economy::GiftManager::Instance->AddGiftData(economy::GiftType::Coin, coins);
    // The same win as one that the level-complete popup pays, and reported as such.
    if (coins > 0) services::EventAnalyticsManager::EarnVirtualCurrencyEvent("LevelWin", "Coin", coins);

    // The maximum keeps a replay from lowering the progress. With 40 as the last level, winning 12
    // leaves 40 and opens 41, while winning 41 records 41 and opens 42.
    StaticPlayerPref::SetLastOpenedLevel(std::max(StaticPlayerPref::LastOpenedLevel(), StaticPlayerPref::OpenLevel()));
    StaticPlayerPref::SetOpenLevel(StaticPlayerPref::LastOpenedLevel() + 1);
    content::LevelSystemFinder::LoadDataFromLocal();
    economy::LifeManager::SetSingleLifeCount(economy::LifeManager::StandardMaxLives);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::LevelStars, 0);
}

void WriteTestLog(std::string_view caller, std::string_view message) {
    using services::LoggingManager;
    if (!LoggingManager::Instance) return;
    Faults::Contain("the test log", [&] {
        LoggingManager::CreateLevelLog(caller, message);
        LoggingManager::CreateBoughtBoostersLog();
    });
}

}  // namespace glimmer::gameplay
