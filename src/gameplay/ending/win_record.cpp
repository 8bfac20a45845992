/*
 * Holds the effects that record, report and settle a win or a loss, each a function that takes a
 * LevelResult. Several depend on newLevel from that snapshot rather than on the stored progress,
 * because RecordProgress overwrites the progress. The losses that RecordFail counts on the first
 * unwon level decide, when it is won, whether that was a first-try win.
 */
#include "gameplay/ending/win_record.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "services/config/fire_events.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::gameplay {
namespace {

constexpr int milestoneLevels[] = {1, 10, 20, 30, 50};
/// After those.
constexpr int MilestoneInterval = 50;

}  // namespace

// The list covers levels up to 50, and the multiples take over above it. So 30, 50, 100 and 150
// qualify, but 40 and 120 do not; 0 is kept out by the strict comparison.
bool IsMilestoneLevel(int level) {
    return std::ranges::count(milestoneLevels, level) > 0 ||
           (level > MilestoneInterval && level % MilestoneInterval == 0);
}

void SettleAttempt(const LevelResult& result) {
    if (!result.newLevel) return;
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::LevelStartEventStartCount, 0);
    StaticPlayerPref::SetLevelStartEventFailCount(0);
}

// Returns the life that the first throw cost. With unlimited lives, or on the reward map, nothing
// is added.
void GiveBackLife(const LevelResult& result) {
    if (result.firstInput && !economy::LifeManager::UnlimitedLifeActive() && !result.onRewardMap) {
        economy::LifeManager::AddLife(1);
    }
}

void ReportWin(const LevelResult& result) {
    services::EventAnalyticsManager::SetEngineLevelComplete(result.level, "Level", "TOTAL STARS",
                                                            economy::GemManager::Gems());
    // Keeps the moves from when the win began, not those left after the field has dropped.
    GameplayDataManager::Instance->RemainingMovesOnWin = result.remainingMoves;
    if (const auto config = services::FireEvents::Instance) {
        config->CheckLevelForLevelCompleteEvent(StaticPlayerPref::OpenLevel());
    }
}

void CreditNewMapLevel(const LevelResult& result) {
    // Both checks are needed: newLevel compares the open level with the last one won, and does so
    // on the reward map too.
    if (!result.newLevel || result.onRewardMap) return;
    if (IsMilestoneLevel(result.level))
        services::AppsFlyerObjectScript::SendEvent(fmt::format("TW_Level_{}_Completed", result.level));
    if (ui::SceneController::Instance) ui::SceneController::Instance->LastOpenedLevelUpdated = true;
}

void RecordProgress(const LevelResult& result) {
    if (result.onRewardMap) return;
    if (result.newLevel) {
        // Read before the reset below, which would make every new win look like a first try.
        const int fails = FrontierFailCount();
        // Stores 1 for a win without earlier losses and 0 after at least one. A replay stores -1
        // in the other branch.
        StaticPlayerPref::SetFirstTryWin(fails <= 0 ? 1 : 0);
        Log::Info("FirstTryWin {}lastOpenedLevelFailCount {}", StaticPlayerPref::FirstTryWin(), fails);
        SetFrontierFailCount(0);
        StaticPlayerPref::SetLastOpenLevelRevisionNumber(result.revision);
        // From here on IsNewLevel answers false for this level.
        StaticPlayerPref::SetLastOpenedLevel(result.level);
        GameplayDataManager::PlayAttempt = 0;
    } else {
        StaticPlayerPref::SetFirstTryWin(-1);
    }
    // Applies to replays as well, so a better try can still raise the stored stars.
    if (LevelStarController::CanUpdateLevelStar(result.level, result.stars)) {
        LevelStarController::UpdateLevelStar(result.level, result.stars);
    }
}

void RecordWinInTestLog(const LevelResult& result) {
    WriteTestLog("TickGameWinActions", "Level Win Star Count: " + std::to_string(result.stars));
}

// The counterpart of GiveBackLife: once the first throw has paid, the loss costs no second life.
void SpendLife(const LevelResult& result) {
    if (!result.firstInput && !economy::LifeManager::UnlimitedLifeActive()) economy::LifeManager::Instance->SpendLife();
}

void RecordFail(const LevelResult& /*result*/) {
    // Only the first unwon level counts. With 40 as the last level won, a loss on 41 is added,
    // while a loss in a replay of 12 changes nothing.
    if (StaticPlayerPref::OpenLevel() != StaticPlayerPref::LastOpenedLevel() + 1) return;
    SetFrontierFailCount(FrontierFailCount() + 1);
    StaticPlayerPref::SetFirstTryWin(0);
}

void ReportFail(const LevelResult& /*result*/) {
    services::EventAnalyticsManager::SetEngineLevelFail(StaticPlayerPref::OpenLevel(), "Level", "TOTAL STARS",
                                                        economy::GemManager::Gems());
}

void RecordFailInTestLog(const LevelResult& /*result*/) {
    WriteTestLog("LoseAction", "Level Failed!");
}

}  // namespace glimmer::gameplay
