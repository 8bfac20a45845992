/*
 * Picks a sender, checks the level and hands over level and stars, then completes without waiting
 * for a result. With no sender, or below the minimum level, it reports no action.
 */
#include "screens/map/steps/send_score_step.h"

#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "online/leaderboards/nakama_leaderboard_manager.h"
#include "online/startup/nakama_initializer.h"

namespace glimmer::ui {
namespace {

SendScoreSequenceController::Sender GameServer() {
    using online::NakamaInitializer;
    const auto manager = NakamaInitializer::Instance ? NakamaInitializer::Instance->LeaderboardManager() : nullptr;
    if (!manager) return {};
    return [manager](int score, int subScore) { manager->SendScoreAsync(score, subScore, std::nullopt); };
}

}  // namespace

void SendScoreSequenceController::SendScore() {
    // A set LeaderboardManager decides alone: if it returns an empty sender, the game server isn't
    // tried instead. The choice is made anew on each call.
    const Sender leaderboard = LeaderboardManager ? LeaderboardManager() : GameServer();
    const int level = StaticPlayerPref::LastOpenedLevel();
    if (!leaderboard || level < minLevelCanSendScore) return OnSequenceElementNoAction();
    leaderboard(level, LevelStarController::GetEarnedStarCount());
    OnSequenceElementCompleted();
}

}  // namespace glimmer::ui
