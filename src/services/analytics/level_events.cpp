/*
 * Turns moments of play into analytics events: level starts, balances, booster use, segmentation,
 * step events and screens. The methods mostly combine shared parameters from the p helpers with
 * their own values and pass the list to SendEvent or SendQuietly, while the engine methods go to
 * HostAnalytics and write their own log line. A p helper called without an argument looks its
 * value up itself; one given an argument reports what the caller passed. State between calls lives
 * in preferences, so DailyStepEventStart must store its level before DailyStepEventCompleted can
 * measure from it.
 */
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/net/network.h"
#include "platform/runtime/enum.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "services/analytics/common_parameters.h"
#include "services/analytics/level_design_event.h"
#include "services/game_facts.h"

namespace glimmer::services {
namespace {

namespace p = parameter;
using Manager = EventAnalyticsManager;

// Holds the level at which the latest step event began. One key serves every eventType, so a new
// start replaces the level an earlier one stored.
constexpr std::string_view EventStartLevelKey = "eventStartLevel";
// CampaignShow indexes this with the stored animal number, so the order is tied to saved data: 0
// is Chicken and 5 is Rake. Append new names, since moving one would change what existing saves
// report.
constexpr const char* Heroes[] = {"Chicken", "Rooster", "Cow", "Bull", "DonkeyAndSheep", "Rake"};

// Cuts the time left to whole minutes and turns an expired, negative span into 0: 90 seconds give
// 1, 59 seconds give 0, and an end five minutes ago gives 0 instead of -5.
int WholeMinutes(TimeSpan left) {
    return static_cast<int>(std::max(left.TotalMinutes(), 0.0));
}

// Shared by the three engine outcome methods at the end. The caller's one name and number pair
// becomes the event's only custom field.
void SendHostLevelEvent(HostAnalytics::LevelEvent event, int levelIndex, const std::string& levelName,
                        AnalyticsParameter field) {
    HostAnalytics::LogLevel(event, levelName, levelIndex, {std::move(field)});
    Manager::SetEventLog(fmt::format("SetEngineLevel{}: {}", event, levelIndex));
}

}  // namespace

// A balance snapshot goes out right after the start event, so it shows what the player holds as
// the level begins.
void Manager::AnalyticsLevelStart() {
    SendEvent(Analytics::EventLevelStart, {p::LevelName(), p::Revision(), p::LastLevel(), p::Level()});
    AnalyticsBalances();
}

void Manager::AnalyticsBalances() {
    const facts::Holdings gifts = facts::Links.holdings();
    // Both end times are measured against the moment taken with the holdings, so the spans in one
    // event share a single clock reading. unlimitedLifeLeft is already a span and needs no
    // subtraction.
    const DateTime now = gifts.now;
    // The two on/off states go out as 0 or 1. The unlimited ones go out as minutes left, so 0
    // there means that none is running or less than a minute remains.
    SendEvent("EventAssetBalance", {p::LevelName(),
                                    p::Level(),
                                    p::LastLevel(),
                                    p::Revision(),
                                    {"Gems", gifts.coins},
                                    {"Colorball", gifts.colorBalls},
                                    {"Fireball", gifts.fireballs},
                                    {"Aim", int{facts::IsAimOn()}},
                                    {"UnlimitedAim", WholeMinutes(gifts.unlimitedAimEnd - now)},
                                    {"Tripple", int{facts::IsExtraSwitchOn()}},
                                    {"UnlimitedTripple", WholeMinutes(gifts.unlimitedExtraSwitchEnd - now)},
                                    {"Lives", gifts.singleLives},
                                    {"UnlimitedLives", WholeMinutes(gifts.unlimitedLifeLeft)}});
}

void Manager::LevelStartEvent() {
    const int level = StaticPlayerPref::OpenLevel();
    HostAnalytics::LogLevel(HostAnalytics::LevelEvent::Start, "Level", level);
    // Only a start of the last opened level counts; replaying an earlier one leaves the number as
    // it was. The increase comes before the event is built, so that StartCount can include the
    // present start.
    if (level == StaticPlayerPref::LastOpenedLevel()) {
        PlayerPrefsManager::AddValueToPrefValue(PlayerPrefsEnums::LevelStartEventStartCount, 1);
    }
    SendEvent("Level_Start", {p::Level(level),
                              p::LastLevel(),
                              p::Revision(),
                              p::LevelName(),
                              {"StartCount", StaticPlayerPref::LevelStartEventStartCount()},
                              p::Default()});
}

// The parameters must be made while the level they describe is still loaded, because nothing is
// read from the level again here.
void Manager::AnalyticsLevelDesign(const LevelDesignAnalyticEventParameters& levelDesignParameters) {
    SendQuietly("LevelDesign", levelDesignParameters.ToParameterArray());
    SetEventLog("AnalyticsLevelDesign: Parameters: " + levelDesignParameters.ToString());
}

// The number becomes part of the event's name, so level 20 sends Level20Complete and a different
// number makes a different event. It is repeated in the Level parameter.
void Manager::SpecificLevelComplete(int levelNumber) {
    SendEvent(fmt::format("Level{}Complete", levelNumber), {p::Level(levelNumber)});
}

// Day 3 sends Day3Complete, with the 3 carried by the parameter that holds a level number
// elsewhere.
void Manager::SpecificDayComplete(int dayNumber) {
    SendEvent(fmt::format("Day{}Complete", dayNumber), {p::Level(dayNumber)});
}

void Manager::AnalyticsBoosterUsage(int levelNumber, Text boosterName) {
    SendEvent("booster_usage",
              {p::Level(levelNumber), p::LastLevel(), p::Revision(), p::LevelName(), {"BoosterName", boosterName}});
}

// The level and revision come from the caller, so they can describe the level just won even if the
// current one has moved on. LastLevel is looked up when the event is built.
void Manager::SendLevelWinSegmentParameters(int remainigMove, int remainingPoint, double AVG_RemainingPoint, int level,
                                            int revisionNumber, int segmentID) {
    SendQuietly("RemainingPoint", {{"RemainingMove", remainigMove},
                                   {"RemainingPoint", remainingPoint},
                                   {"AVGRemainingPoint", AVG_RemainingPoint},
                                   p::Level(level),
                                   p::LastLevel(),
                                   p::Revision(revisionNumber),
                                   {"Segment", segmentID}});
}

// Carries the new segment and the one before it in a single event, together with the averages and
// quantiles the caller worked out. Nothing is computed or checked here.
void Manager::SendSegmentationCheckPointsEvent(int segment, Text segmentationType, int RemoteConfig_version_Number,
                                               int previousSegment, double AVG_RemainingPoint, double winRate,
                                               int remainigQuantile, int winRateQuantile, int level,
                                               int revisionNumber) {
    SendQuietly("Segmentation", {{"Segment", segment},
                                 {"SegmentationType", segmentationType},
                                 {"RemoteConfig_version_Number", RemoteConfig_version_Number},
                                 {"PreviousSegment", previousSegment},
                                 {"AVGRemainingPoint", AVG_RemainingPoint},
                                 {"WinRate", winRate},
                                 {"RemainingQuantile", remainigQuantile},
                                 {"WinrateQuantile", winRateQuantile},
                                 p::Level(level),
                                 p::LastLevel(),
                                 p::Revision(revisionNumber)});
}

// The plain and the calculated move totals travel side by side, so the two can be compared for one
// segment and move revision.
void Manager::SendSegmentedMovesEvent(int level, int revision, int segment, int moveRevision, int totalMove,
                                      int calculatedTotalMove) {
    SendQuietly("Segmented_Moves", {p::Level(level),
                                    p::Revision(revision),
                                    {"Segment", segment},
                                    {"TotalMove", totalMove},
                                    {"CalculatedTotalMove", calculatedTotalMove},
                                    {"MoveRevisionNumber", moveRevision}});
}

void Manager::SendAvgRemainingMoveEvents(Text eventName) {
    SendEvent(eventName, {});
}

void Manager::DailyStepEventStart(int Level, Text eventType, int EventStage, int EventStageAmount) {
    // Checked before the preference is written, so a start that can't be reported leaves the
    // stored level alone.
    if (!CheckPlatformAndCheckInitialize()) return;
    Preferences::SetInt(EventStartLevelKey, Level);
    // Starts and completions share the event name, and EventStatus tells them apart.
    SendQuietly("Events", {{"ParameterName", eventType},
                           p::Level(Level),
                           p::LastLevel(),
                           p::Revision(),
                           {"ParameterEventStage", EventStage},
                           {"ParameterEventTargetAmount", ToText(EventStageAmount)},
                           p::LevelName(),
                           {"EventStatus", "Start"}});
    SetEventLog(
        fmt::format("ParameterName : {}, Level : {}, Stage : {}, EventStatusStart", eventType, Level, EventStage));
}

void Manager::DailyStepEventCompleted(int Level, Text eventType, int EventStage) {
    // Returning here keeps the stored start level, so a later completion can still be measured
    // from it.
    if (!CheckPlatformAndCheckInitialize()) return;
    // A start at level 40 and a completion at 46 give 6. Storing 0 afterwards ends the
    // measurement, so a new start has to come before the next completion: with 0 stored, the
    // difference is the full level number.
    const int levelsPlayed = Level - Preferences::GetInt(EventStartLevelKey);
    Preferences::SetInt(EventStartLevelKey, 0);
    SendEvent("Events", {{"ParameterName", eventType},
                         p::Level(Level),
                         p::LastLevel(),
                         p::Revision(),
                         {"ParameterEventCompletedLevelAmount", ToText(levelsPlayed)},
                         {"ParameterEventStage", EventStage},
                         p::LevelName(),
                         {"EventStatus", "Complete"}});
}

void Manager::SendPiggyFull(Text eventName, int lvlID, int piggyStep) {
    SendEvent(eventName, {{"level", lvlID}, p::LastLevel(), p::Revision(), {"piggy_step", piggyStep}});
}

void Manager::First_Launch() {
    SendEvent("First_Launch", {p::Default()});
}

void Manager::App_Launch() {
    SendEvent("App_Launch", {p::Default(), {"InternetConnection", ToText(Network::IsReachable())}});
}

void Manager::Tutorial_Play_Button() {
    SendEvent("Tutorial_Play_Button", {p::Default()});
}

// The animal comes from preferences, not from the unnamed argument. A stored 2 gives Cow, while -1
// or 6 falls outside the table and sends an empty text. std::ssize is signed, so negative numbers
// compare correctly. fromButtonClick changes only the event's name.
void Manager::CampaignShow(Text campaignName, int /*animal*/, bool fromButtonClick) {
    const int stored = Preferences::GetInt("currentCampaignAnimal");
    const char* animal = stored >= 0 && stored < std::ssize(Heroes) ? Heroes[stored] : "";
    SendEvent(fromButtonClick ? "Campaign_Click" : "Campaign_Open",
              {{"Campaign_Name", campaignName}, {"Animal", animal}});
}

void Manager::FacebookLoginGift(Text GiftType, int GiftAmount) {
    SendEvent(
        "FacebookLoginGift",
        {p::Level(), p::Revision(), {"ParameterGift", GiftType}, p::LastLevel(), {"ParameterGiftAmount", GiftAmount}});
}

void Manager::ScreenEvents(Text ScreenName, Text ScreenClass) {
    SendQuietly(Analytics::EventScreenView,
                {{Analytics::ParameterScreenName, ScreenName}, {Analytics::ParameterScreenClass, ScreenClass}});
    SetEventLog(fmt::format("SetCurrentScreen({}, {})", ScreenName, ScreenClass));
}

// Both pairs go to the host service, but the log gets the event's name alone.
void Manager::SetEngineCustomEvent(Text eventName, Text element1, int value1, Text element2, int value2) {
    HostAnalytics::LogCustom(eventName, {{element1, value1}, {element2, value2}});
    SetEventLog(eventName);
}

void Manager::SetEngineLevelFail(int levelIndex, Text levelName, Text element1, int value1) {
    SendHostLevelEvent(HostAnalytics::LevelEvent::Fail, levelIndex, levelName, {element1, value1});
}

void Manager::SetEngineLevelComplete(int levelIndex, Text levelName, Text element1, int value1) {
    SendHostLevelEvent(HostAnalytics::LevelEvent::Complete, levelIndex, levelName, {element1, value1});
}

void Manager::SetEngineLevelQuit(int levelIndex, Text levelName, Text element1, int value1) {
    SendHostLevelEvent(HostAnalytics::LevelEvent::Quit, levelIndex, levelName, {element1, value1});
}

}  // namespace glimmer::services
