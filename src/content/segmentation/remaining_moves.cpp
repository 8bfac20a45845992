/*
 * Keeps two small tables as text in the preferences: points by level, and moves left by level
 * code. Points are appended and reduced to one per level on reading, while reports are read,
 * changed and written back whole. Both go through one parser, and the average is taken from the
 * points above the previous checkpoint.
 */
#include "content/segmentation/remaining_moves.h"

#include "content/segmentation/segmentation_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::content {
namespace {

constexpr std::string_view PointsKey = "StoredLevelAndRM_Point", ReportsKey = "NotSentMoves";
constexpr int FewestPoints = 5;

/// Calls `take(name, number)` for each pair of a stored text.
void ForEachPair(std::string_view text, auto take) {
    // A dash always separates pairs, so names must not contain one and numbers must not be
    // negative. Skipping empty pieces makes the dash at the end of the stored reports harmless.
    for (const std::string& piece : Split(text, '-', EmptyPieces::Skip)) {
        const std::vector<std::string> parts = Split(piece, ',', EmptyPieces::Skip);
        // A piece without a comma is dropped, and a number that does not parse counts as 0.
        if (parts.size() >= 2) take(parts[0], TryParse<int>(parts[1]).value_or(0));
    }
}

}  // namespace

std::string RMPointController::StoredLevelAndRM_Point() {
    return Preferences::GetString(PointsKey);
}

void RMPointController::ControlAndSaveRMPointPref(int level, int value) {
    // With "6,62" stored, level 7 and value 70 give "6,62-7,70". An earlier entry for the same
    // level stays in the text.
    const std::string before = Preferences::HasKey(PointsKey) ? StoredLevelAndRM_Point() + "-" : "";
    Preferences::SetString(PointsKey, fmt::format("{}{},{}", before, level, value));
}

std::map<int, int> RMPointController::ParseAndWriteLevelWinAndRMPointPref() {
    std::map<int, int> points;
    ForEachPair(StoredLevelAndRM_Point(),
                [&](const std::string& level, int point) { points[TryParse<int>(level).value_or(0)] = point; });
    return points;
}

float RMPointController::GetAverageRM_Point() {
    const int checkpoint = SegmentationController::GetPreviousCheckPointLevel(StaticPlayerPref::LastOpenedLevel());
    float sum = 0;
    int count = 0;
    for (const auto& [level, point] : ParseAndWriteLevelWinAndRMPointPref()) {
        // The checkpoint level itself is left out, and so are points of 0 or less.
        if (point <= 0 || level <= checkpoint) continue;
        sum += static_cast<float>(point);
        ++count;
    }
    // Points of 60, 70, 80, 70 and 70 average 70, while four points give 0 whatever they are. The
    // test also keeps an empty table from dividing by zero.
    return count < FewestPoints ? 0 : sum / static_cast<float>(count);
}

void RemainingMovesCasher::SaveRemainingMovesForAlevel(const std::string& levelID, int remainingMoves) {
    Log::Info("Segmentation System: you finished level: {} , and remaining moves are: {}", levelID, remainingMoves);
    Reports reports = GetRemaingMovesForAllLevels();
    // Finishing the same level code again replaces the report that was still waiting.
    reports[levelID] = remainingMoves;
    SaveRemainingMoves(reports);
}

RemainingMovesCasher::Reports RemainingMovesCasher::GetRemaingMovesForAllLevels() {
    Reports reports;
    if (!Preferences::HasKey(ReportsKey)) return reports;
    const std::string text = Preferences::GetString(ReportsKey);
    Log::Info("Segmentation System: Not Sent Moves are:{}", text);
    ForEachPair(text, [&](const std::string& levelCode, int moves) { reports[levelCode] = moves; });
    return reports;
}

void RemainingMovesCasher::SaveRemainingMoves(const Reports& remainings) {
    // With nothing left to send the key goes too, so its presence means that reports are waiting.
    if (remainings.empty()) return Preferences::DeleteKey(ReportsKey);
    std::string text;
    for (const auto& [levelCode, moves] : remainings) text += fmt::format("{},{}-", levelCode, moves);
    Preferences::SetString(ReportsKey, text);
}

void RemainingMovesCasher::Remove(const std::string& levelID) {
    Reports reports = GetRemaingMovesForAllLevels();
    // Writes only if something was removed; an unknown code leaves the preferences untouched.
    if (reports.erase(levelID) > 0) SaveRemainingMoves(reports);
}

}  // namespace glimmer::content
