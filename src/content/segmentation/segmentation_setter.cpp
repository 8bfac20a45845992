/*
 * Counts level starts and wins in the preferences and turns first wins into service requests. A
 * win may bring two replies: a score for the moves left, which goes into the average, and at a
 * checkpoint level the quantiles, which the controller turns into a segment. Fixed levels skip
 * both requests, and offline wins are cached until a later report goes out online. The two record
 * methods count only once a controller exists and its setter has been told to follow.
 */
#include "content/segmentation/segmentation_setter.h"

#include "content/segmentation/api_requester.h"
#include "content/segmentation/remaining_moves.h"
#include "content/segmentation/segment_level_move_setter.h"
#include "content/segmentation/segmentation_controller.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "services/analytics/event_analytics_manager.h"

namespace glimmer::content {
namespace {

using services::EventAnalyticsManager;

constexpr std::string_view StartsKey = "TotalLevelStart", WinsKey = "TotalLevelWin";

/// An average of at least `point` at `level` is worth an event of its own.
struct Milestone {
    int level, point;
};
constexpr Milestone Milestones[] = {{10, 65}, {10, 70}, {10, 75}, {35, 50}, {35, 55}, {35, 60}};

void KeepPoint(const DataRmPoint& reply, int remainingMoves, int openLevel) {
    Log::Info("RM Point :{}", reply.score);
    // Saved before the average is read, so the event and the milestones can take this score into
    // account.
    RMPointController::ControlAndSaveRMPointPref(reply.level_no, reply.score);

    const float average = RMPointController::GetAverageRM_Point();
    EventAnalyticsManager::SendLevelWinSegmentParameters(remainingMoves, reply.score, average, openLevel,
                                                         SegmentationController::RevisionInPlay(),
                                                         SegmentationController::CurrentSegmentID());
    for (const auto [level, point] : Milestones) {
        // An average of 72 at level 10 sends the events for 65 and 70, but not the one for 75.
        if (level != openLevel || average < static_cast<float>(point)) continue;
        EventAnalyticsManager::SendAvgRemainingMoveEvents(fmt::format("Level{}_RM{}", level, point));
    }
}

}  // namespace

void SegmentationSetter::SubscribeToGamePlayEvents() {
    following = true;
}

int SegmentationSetter::TotalLevelStart() {
    return Preferences::GetInt(StartsKey);
}

int SegmentationSetter::TotalLevelWin() {
    return Preferences::GetInt(WinsKey);
}

void SegmentationSetter::IncreaseTotalLevelStart() {
    Preferences::SetInt(StartsKey, TotalLevelStart() + 1);
}

void SegmentationSetter::IncreaseTotalLevelWin() {
    Preferences::SetInt(WinsKey, TotalLevelWin() + 1);
}

void SegmentationSetter::ClearTotalLevelStartPref() {
    Preferences::SetInt(StartsKey, 0);
}

void SegmentationSetter::ClearTotalLevelWinPref() {
    Preferences::SetInt(WinsKey, 0);
}

// A fraction: 3 wins in 4 starts give 0.75. No starts give 0 instead of a division by zero.
float SegmentationSetter::GetWinRate() {
    if (TotalLevelStart() != 0) return static_cast<float>(TotalLevelWin()) / static_cast<float>(TotalLevelStart());
    Log::Info("Zero Division exception...");
    return 0;
}

void SegmentationSetter::RecordLevelStart() {
    if (SegmentationController::Instance && SegmentationController::Instance->IsFollowing()) IncreaseTotalLevelStart();
}

void SegmentationSetter::RecordWin(bool firstOnMainMap, int level, const std::string& levelCode, int remainingMoves) {
    // Only a controller that has started follows the results.
    const bool following = SegmentationController::Instance && SegmentationController::Instance->IsFollowing();
    // Counted before the report, whose checkpoint request carries the win rate.
    if (following) IncreaseTotalLevelWin();
    if (!firstOnMainMap) return;
    // `following` also means that `Instance` is set, which the called method relies on.
    if (following) SendDataAndSaveResponseData(levelCode, remainingMoves);
    // Runs without a controller too. From level 4 on nothing is sent, as the next level then lies
    // past the last one filled.
    SegmentLevelMoveSetter::FillMoveModifierDictionaryByLevelNo(level + 1);
}

void SegmentationSetter::SendDataAndSaveResponseData(const std::string& levelCode, int remainingMoves) {
    // Taken once at the win and handed along, so the checkpoint test after the reply still
    // concerns this level if the player has moved on.
    const int openLevel = StaticPlayerPref::OpenLevel();
    if (SegmentationController::Instance->CanForceSegmentIDByLevel(openLevel)) {
        SegmentationController::Instance->ForceSegment();
        return Log::Info("segment Forced returning. Level {}", levelCode);
    }
    if (!InternetConnectionListener::IsOnline()) {
        Log::Info("segment no internet connection saving datas ");
        return RemainingMovesCasher::SaveRemainingMovesForAlevel(levelCode, remainingMoves);
    }

    const RemainingMovesCasher::Reports cached = RemainingMovesCasher::GetRemaingMovesForAllLevels();
    Log::Info(cached.empty() ? "Segment Send Values To DataBase1"
                             : "Segment data that could not be sent is now being sent.");
    for (const auto& [code, moves] : cached) {
        // A cached report whose request is still running is skipped. One that gets no reply stays
        // cached and is sent again with a later win.
        if (!unanswered.contains(code)) SendValuesToDataBase1(code, moves, openLevel);
    }
    SendValuesToDataBase1(levelCode, remainingMoves, openLevel);
}

// The code is passed by value, because the coroutine may outlive the string that the caller holds.
Task<> SegmentationSetter::SendValuesToDataBase1(std::string levelCode, int remainingMoves, int openLevel) {
    const std::string url =
        ApiRequester::RemainingMovePointUrl(levelCode, remainingMoves, SegmentationController::CurrentSegmentID());
    Log::Info("Segment Remaining point URL : {}", url);
    unanswered.insert(levelCode);
    const auto reply = co_await ApiRequester::GetResponse<DataRmPoint>(url);
    unanswered.erase(levelCode);

    if (reply) {
        RemainingMovesCasher::Remove(levelCode);
        KeepPoint(*reply, remainingMoves, openLevel);
    }
    // Runs without a reply as well, using the average saved so far.
    co_await ControlCheckPointLevel(levelCode, openLevel);
}

Task<> SegmentationSetter::ControlCheckPointLevel(std::string levelCode, int openLevel) {
    // Until the rules are loaded these are the built-in 5, 35 and 70.
    const bool isCheckpoint = std::ranges::count(SegmentationController::CheckpointsLevels, openLevel) > 0;
    Log::Info("Segment open level is check point level ? {0}", ToText(isCheckpoint));
    if (!isCheckpoint) co_return;

    const float average = RMPointController::GetAverageRM_Point(), winRate = GetWinRate();
    Log::Info("Avarage RM_Point {} \nWin Rate {}", average, winRate);
    // With an average of 0 no comparison is asked for, and the segment stays as it is.
    if (average == 0) co_return;

    const std::string url =
        ApiRequester::SegmentationPointUrl(levelCode, SegmentationController::CurrentSegmentID(), average, winRate);
    Log::Info("Segment segmentation point URL : {}", url);
    const auto reply = co_await ApiRequester::GetResponse<QuanData>(url);
    if (!reply) co_return;

    Log::Info("quantile_remaining_move {} \nquantile_win_rate {}", reply->quantile_remaining_move,
              reply->quantile_win_rate);
    SegmentationController::Instance->CalculateSegmentIDByQuantileData(reply->quantile_remaining_move,
                                                                       reply->quantile_win_rate, openLevel);
}

}  // namespace glimmer::content
