#include "gameplay/ending/win_record.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/levels/level_system_finder.h"
#include "content/segmentation/segment_level_move_setter.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/crown/crown_manager.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/ending/tick_game_win_actions.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/level_initializer.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "services/config/fire_events.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::gameplay {
namespace {

constexpr int milestoneLevels[] = {1, 10, 20, 30, 50};
/// After those.
constexpr int MilestoneInterval = 50;

constexpr int AllStars = 3;

using DailyGoals = features::NewDailyEventTypesPlaceHolder;

/// It counts only if it is the running event's goal.
void OfferToDailyEvent(features::NewEventType goal) {
    features::NewDailyEventManager::Offer(goal, content::LevelSystemFinder::RewardMultiplier);
}

void CreditNewMapLevel(int level) {
    if (IsMilestoneLevel(level))
        services::AppsFlyerObjectScript::SendEvent(fmt::format("TW_Level_{}_Completed", level));
    if (ui::SceneController::Instance) ui::SceneController::Instance->LastOpenedLevelUpdated = true;

    const std::string firstWinKey = fmt::format("Level_{}_FirstTry", level);
    if (!Preferences::HasKey(firstWinKey)) {
        Preferences::SetInt(firstWinKey, 1);
        OfferToDailyEvent(DailyGoals::firstTry);
    }
    if (features::BattlePassManager::Instance && level >= StaticGameVariables::BattlePassOpeningLevel()) {
        features::BattlePassManager::Instance->IncreaseProgress(content::LevelSystemFinder::RewardMultiplier);
    }
}

void RaiseLastOpenedLevel(int level, int remainingMoves) {
    const int fails = FrontierFailCount();
    StaticPlayerPref::SetFirstTryWin(fails <= 0 ? 1 : 0);
    Log::Info("FirstTryWin {}lastOpenedLevelFailCount {}", StaticPlayerPref::FirstTryWin(), fails);
    SetFrontierFailCount(0);

    const int revision = LevelInitializer::Instance->RevisionNumber;
    StaticPlayerPref::SetLastOpenLevelRevisionNumber(revision);
    StaticPlayerPref::SetLastOpenedLevel(level);
    TickGameWinActions::OnLastOpenedLevelUpdated.Raise(fmt::format("{}.{}", level, revision), remainingMoves);
    content::SegmentLevelMoveSetter::FillMoveModifierDictionaryByLevelNo(level + 1);
    GameplayDataManager::PlayAttempt = 0;
}

void RecordRewardLevel(int level, int stars) {
    features::RewardMapManager& map = *features::RewardMapManager::Instance();
    if (map.RewardMapData().progress < StaticPlayerPref::SelectedLevel) map.IncreaseProgress(1);

    const std::string starsKey = features::RewardMapManager::StarsKey(level);
    if (Preferences::GetInt(starsKey) < stars) Preferences::SetInt(starsKey, stars);
}

}  // namespace

bool IsMilestoneLevel(int level) {
    return std::ranges::count(milestoneLevels, level) > 0 ||
           (level > MilestoneInterval && level % MilestoneInterval == 0);
}

void SettleAttempt() {
    if (IsNewLevel()) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::LevelStartEventStartCount, 0);
        StaticPlayerPref::SetLevelStartEventFailCount(0);
        if (const auto crown = features::CrownManager::Instance) crown->ControlAndIncreaseCrownNumber();
    }
    if (GameplayDataManager::Instance->FirstInput && !economy::LifeManager::UnlimitedLifeActive() && !IsOnRewardMap()) {
        economy::LifeManager::AddLife(1);
    }
}

void ReportWin(int remainingMoves) {
    services::EventAnalyticsManager::SetEngineLevelComplete(PlayedLevel(), "Level", "TOTAL STARS",
                                                            economy::GemManager::Gems());
    GameplayDataManager::Instance->RemainingMovesOnWin = remainingMoves;
    if (const auto config = services::FireEvents::Instance) {
        config->CheckLevelForLevelCompleteEvent(StaticPlayerPref::OpenLevel());
    }
}

void CreditFeatures(int leftoverMoves, int stars) {
    if (IsNewLevel()) {
        for (int move = 0; move < leftoverMoves; ++move) OfferToDailyEvent(DailyGoals::remainingMoves);
        if (!IsOnRewardMap()) CreditNewMapLevel(StaticPlayerPref::OpenLevel());
    }
    Log::Info("Game Win Actions | Passed Checkpoints (2): First: <PushLeftoverBalls> Last: <ProcessBattlePass>");

    const bool firstFullStars = stars == AllStars && GameplayDataManager::Instance->lastBestStar != AllStars;
    if (firstFullStars && !IsOnRewardMap()) OfferToDailyEvent(DailyGoals::threeStars);
    TickGameWinActions::OnLevelWin.Raise();
    features::NewDailyEventManager::KeepAttempt();
}

void RecordProgress(int remainingMoves, int stars) {
    const int level = PlayedLevel();
    if (IsOnRewardMap()) return RecordRewardLevel(level, stars);

    if (IsNewLevel()) {
        RaiseLastOpenedLevel(level, remainingMoves);
    } else {
        StaticPlayerPref::SetFirstTryWin(-1);
    }
    if (LevelStarController::CanUpdateLevelStar(level, stars)) LevelStarController::UpdateLevelStar(level, stars);
}

}  // namespace glimmer::gameplay
