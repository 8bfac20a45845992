/*
 * Collects the facts of one finished attempt and turns them into analytics parameters or a line of
 * text. The constructor fills what wins and fails have in common, and the factories add the result
 * and its own details. The reward map variants build the ordinary result first and then replace
 * the level values. Reading happens at construction, so the object must be made while the
 * attempt's facts are still current.
 */
#include "services/analytics/level_design_event.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/runtime/math.h"
#include "platform/storage/preferences.h"
#include "services/game_facts.h"

namespace glimmer::services {
namespace {

using Parameters = LevelDesignAnalyticEventParameters;

// A longer time means that the player walked away.
constexpr int LongestPlayTime = 400;

// Numbers from 2 up are lowered by one: 0 gives Crown_0, 1 and 2 both give Crown_1, and 3 gives
// Crown_2.
std::string CrownText(int crownNumber) {
    return fmt::format("Crown_{}", crownNumber >= 2 ? crownNumber - 1 : crownNumber);
}

}  // namespace

Parameters::LevelDesignAnalyticEventParameters()
    : level(StaticPlayerPref::OpenLevel()),
      lastOpenedLevel(StaticPlayerPref::LastOpenedLevel()),
      firstTryWin(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::FirstTryWin)) {
    const facts::Attempt attempt = facts::Links.attempt();
    // The limit applies to the rounded time: 400.4 becomes 400 and is kept, while 401 leaves
    // levelPlayTime at its initial value.
    if (const int seconds = RoundToInt(attempt.playSeconds); seconds <= LongestPlayTime) levelPlayTime = seconds;
    totalMoves = attempt.totalMoves;
    calculatedMoves = attempt.calculatedMoves;
    moveRevisionNumber = attempt.moveRevision;
    moveSegment = attempt.moveSegment;
    crownStatus = CrownText(facts::CrownNumber().value_or(0));
    previousCrownStatus = CrownText(attempt.previousCrown);
    revisionNumber = attempt.revision;
    segmentID = facts::SegmentID();
}

// Returns the object itself, so the factories can chain it onto a temporary, and their return by
// value copies the result before that temporary is gone.
Parameters& Parameters::OnRewardMap(int rewardLevel, int rewardIndex) {
    level = rewardLevel;
    levelName = rewardIndex;
    firstTryWin = None;
    return *this;
}

Parameters Parameters::FromGameWin(int remainingMoves) {
    Parameters win;
    win.remainingMoves = remainingMoves;
    win.levelSuccess = "Win";
    const facts::Score score = facts::LevelScore();
    // Only the entry for the stars earned is written: 2 stars set starScores[1], sent as
    // Star2_Score. The range check keeps 0 stars from indexing at -1.
    if (score.stars >= 1 && score.stars <= std::ssize(win.starScores)) win.starScores[score.stars - 1] = score.points;
    return win;
}

Parameters Parameters::FromRewardGameWin(int remainingMoves, int level, int levelNumber) {
    return FromGameWin(remainingMoves).OnRewardMap(level, levelNumber);
}

Parameters Parameters::FromGameFail() {
    Parameters fail;
    fail.levelSuccess = "Fail";
    const facts::Attempt attempt = facts::Links.attempt();
    // Both amounts must be present on a fail, since value() throws on an empty optional.
    fail.target = {attempt.gameMode, attempt.targetAmount.value(), attempt.collectedAmount.value()};
    // The fail count matters just for the level after the last opened one: with 12 last opened, a
    // fail on 13 reads it and a replay of 12 doesn't. On the reward map this test still sees the
    // open level, because OnRewardMap runs later.
    if (fail.level == fail.lastOpenedLevel + 1)
        fail.lastOpenedLevelFailCount = Preferences::GetInt("lastOpenedLevelFailCount");
    return fail;
}

Parameters Parameters::FromRewardGameFail(int level, int levelNumber) {
    return FromGameFail().OnRewardMap(level, levelNumber);
}

AnalyticsParameters Parameters::ToParameterArray() const {
    AnalyticsParameters all;
    const auto add = [&](AnalyticsParameters more) { all.insert(all.end(), more.begin(), more.end()); };
    // None marks a value that doesn't apply, and its parameter is left out altogether. Values
    // passed to add directly are sent whatever they hold.
    const auto addIfKnown = [&](std::string name, int value) {
        if (value != None) add({{name, value}});
    };

    add({{Analytics::ParameterLevel, level}, {"LastOpenedLevel", lastOpenedLevel}, {"LevelPlayTime", levelPlayTime}});
    addIfKnown("RemainingMoves", remainingMoves);
    add({{"TotalMoves", totalMoves}});
    for (int star = 1; star <= std::ssize(starScores); ++star)
        addIfKnown(fmt::format("Star{}_Score", star), starScores[star - 1]);
    add({{"ParameterLevelName", levelName},
         {"CrownStatus", crownStatus},
         {"PreviousCrownStatus", previousCrownStatus},
         {"LevelSuccess", levelSuccess},
         {"RevisionNumber", revisionNumber},
         {"MoveRevisionNumber", moveRevisionNumber},
         {"Segment", segmentID},
         {"CalculatedTotalMove", calculatedMoves},
         {"FirstTryWin", firstTryWin}});
    addIfKnown("FailedCount", lastOpenedLevelFailCount);
    // Set by the fail factories alone, so a win carries no target parameters.
    if (target) {
        add({{"TargetObject1", target->TargetObject},
             {"Object1Number", target->ObjectNumber},
             {"CollectedObject1", target->RemainingObject}});
    }
    return all;
}

// Also writes a log line of its own when there is a target, so calling it has a side effect.
std::string Parameters::ToString() const {
    if (target) {
        Log::Info("Mission List: TargetObject1 - {}, Object1Number - {}, CollectedObject1 - {}...",
                  target->TargetObject, target->ObjectNumber, target->RemainingObject);
    }
    // Names three star scores one by one, unlike the loop in ToParameterArray, so a change in the
    // size of starScores has to be followed here by hand.
    return fmt::format(
        "level: {}, lastOpenedLevel: {}, playTime: {}, remainingMoves: {}, totalMoves: {}, star1_Score: {}, "
        "star2_Score: {}, _star3_Score: {}, _levelName: {}, _crownStatus: {}, _previousCrownStatus: {}, "
        "_levelSuccess: {}, _revisionNumber: {}, _moveRevisionNumber: {}, _segment: {}, _calculatedTotalMove: {}, "
        "_lastOpenedLevelFailCount: {},_firstTryWin: {}",
        level, lastOpenedLevel, levelPlayTime, remainingMoves, totalMoves, starScores[0], starScores[1], starScores[2],
        levelName, crownStatus, previousCrownStatus, levelSuccess, revisionNumber, moveRevisionNumber, moveSegment,
        calculatedMoves, lastOpenedLevelFailCount, firstTryWin);
}

}  // namespace glimmer::services
