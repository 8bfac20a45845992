/*
 * Loads the chosen level and builds it, in two stages. `LoadLevel` takes the text from `source`,
 * parses it, and adds the screen's borders and the segment's moves to `levelInfo`.
 * `OnLevelInitialized` is raised next, and only then does `BuildLevel` spawn the field, set the
 * mission and start the turn loop. `isLoaded` links the stages: a refused file leaves it false and
 * nothing is built.
 */
#include "gameplay/level/level_initializer.h"

#include "content/levels/level_data_persistence.h"
#include "content/segmentation/segment_level_move_setter.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/level_text.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/screen/level_unavailable_notice.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/runtime/log.h"
#include "services/acquisition/ua_custom_events.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/config/fire_events.h"

namespace glimmer::gameplay {

std::optional<std::string> LevelInitializer::ChosenLevelText() {
    using content::LevelDataPersistence;
    const auto text =
        LevelDataPersistence::LoadDataPreferPersistentPath(PlayedLevel(), LevelDataPersistence::CurrentRewardIndex());
    return text.IsSuccessful() ? std::optional(text.Data()) : std::nullopt;
}

void LevelInitializer::OnStart() {
    try {
        // A missing file and an unplayable one both arrive as `LevelTextError`, so both end in the
        // notice.
        LoadLevel();
    } catch (const LevelTextError& error) {
        Log::Error("Level {} can't be played: {}", StaticPlayerPref::OpenLevel(), error.what());
        LevelUnavailableNotice::Show();
    }
    services::UACustomEventsController::CheckEventsCanBeSent();
    StaticPlayerPref::SetOpenLevelRevisionNumber(RevisionNumber);
    // Raised after a refused file as well; `IsLevelLoaded` tells listeners which case they are in.
    OnLevelInitialized.Raise();
    if (isLoaded) BuildLevel();
}

void LevelInitializer::LoadLevel() {
    const std::optional<std::string> text = source();
    if (!text) throw LevelTextError("its file is missing");

    LevelText level = ParseLevelText(*text);
    levelInfo = std::move(level.info);
    // Has to follow the move above, which overwrites the whole of `levelInfo`, borders included.
    levelInfo.LevelBorderIndex = FieldLayout::BordersOf(levelInfo.GameMode);
    RevisionNumber = level.revision;
    ApplySegmentMoves();
    // Set last, so that an exception from any step before it leaves the level marked as not
    // loaded.
    isLoaded = true;
}

// Adds the segment's moves to the limit and records both numbers: 25 written moves and a modifier
// of -3 give `{25, 22, modifier}`. The record is made for a modifier of 0 too, but only a real
// change is logged and reported.
void LevelInitializer::ApplySegmentMoves() {
    const auto modifier = content::SegmentLevelMoveSetter::GetLevelModifierData(StaticPlayerPref::OpenLevel());
    const int written = levelInfo.MoveLimit;
    levelInfo.MoveLimit += modifier.additive_move;
    GameplayDataManager::Instance->MoveModifierData = {written, levelInfo.MoveLimit, modifier};
    if (modifier.additive_move == 0) return;

    Log::Info("Segment Move Changed default move : {} additive move {} + calculated move {}", written,
              modifier.additive_move, levelInfo.MoveLimit);
    services::EventAnalyticsManager::SendSegmentedMovesEvent(modifier.level_no, modifier.revision_no,
                                                             modifier.segment_no, modifier.move_revision_no, written,
                                                             levelInfo.MoveLimit);
}

void LevelInitializer::BuildLevel() {
    // The field comes before the mission, because some missions count their target from the balls
    // that lie in it.
    BallManager::Instance->TriggerBallManagerToSpawn(levelInfo);
    MissionManager::Instance->InitMission(levelInfo);

    GameLooperManager& looper = *GameLooperManager::Instance;
    // The mode is chosen first, then its steps are initialised, and only then do the opening
    // actions run.
    looper.SetGameLoop(levelInfo.GameMode);
    looper.InitAllTicks();
    looper.StartFirstTimeActions();

    const Ref<services::FireEvents> config = services::FireEvents::Instance;
    if (config && config->dependencyStatus == DependencyStatus::Available) {
        services::EventAnalyticsManager::AnalyticsLevelStart();
    }
}

}  // namespace glimmer::gameplay
