/*
 * Decides which segment a player is in, stores it in the preferences and picks the matching
 * settings. Start-up waits for the configuration fetch, loads the rules and then the segment data,
 * and ends in `SetSegmentData`. Later changes come through `SetSegmentID`, from a fixed level or
 * from quantiles, or through `SetSegmentToPurchaser` after a purchase. The rules and the chosen
 * settings are static, while the loaded table and the last fixed checkpoint belong to the
 * instance. A change is reported before it is stored, because the report reads the segment being
 * left from the preferences.
 */
#include "content/segmentation/segmentation_controller.h"

#include "content/segmentation/remaining_moves.h"
#include "content/segmentation/segment_level_move_setter.h"
#include "foundation/data/versioned_data.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/services/analytics.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/config/fire_events.h"
#include "services/game_facts.h"

namespace glimmer::content {
namespace {

constexpr int FirstSegment = 1;
/// Keeps the two records from being read in one frame.
constexpr double LoadPause = 0.5;

void PublishSegment(int segmentID) {
    Analytics::SetUserProperty("User_Segment", ToText(segmentID));
}

/// The entry that starts last at or before `level`; of equals, the first.
template <class Entry>
const Entry* LatestUpTo(const std::vector<Entry>& entries, int Entry::* start, int level) {
    // With entries at 5, 35 and 70, level 50 gives the one at 35 and level 3 gives null. The list
    // need not be sorted. The result points into `entries`, so it holds only while that vector is
    // unchanged.
    const Entry* latest = nullptr;
    for (const Entry& entry : entries) {
        if (entry.*start <= level && (!latest || entry.*start > latest->*start)) latest = &entry;
    }
    return latest;
}

const SegmentData* DataOf(const SegmentDataByLevel* band, int segmentID) {
    if (!band) return nullptr;
    const auto found = std::ranges::find(band->DataBySegmentID, segmentID, &DataBySegmentID::SegmentID);
    return found == band->DataBySegmentID.end() ? nullptr : &found->SegmentData;
}

}  // namespace

int SegmentationController::CurrentSegmentID() {
    return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::SegmentID, FirstSegment);
}

void SegmentationController::SetCurrentSegmentID(int segmentID) {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::SegmentID, segmentID);
}

int SegmentationController::LastSegmentLevel() {
    return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::SegmentLevel);
}

void SegmentationController::SetLastSegmentLevel(int level) {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::SegmentLevel, level);
}

bool SegmentationController::PlayerIsBuyer() {
    return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer) > 0;
}

int SegmentationController::RevisionInPlay() {
    return StaticPlayerPref::OpenLevelRevisionNumber();
}

void SegmentationController::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void SegmentationController::OnStart() {
    // A duplicate must neither load nor subscribe, or one purchase would be handled twice.
    if (Instance != this) return;
    PublishSegment(CurrentSegmentID());
    services::FireEvents::WhenFetched(this, [this](bool isSuccessful) {
        if (!isSuccessful) return LoadLocal();
        StartRoutine(LoadRemote());
    });
    if (const auto purchases = services::facts::Links.purchaseSucceeded) {
        purchases->Subscribe(this, [this](const std::string&) { SetSegmentToPurchaser(); });
    }
    segmentationSetter.SubscribeToGamePlayEvents();
    Log::Info("Segment ID: {0}, Segment Level: {1}", CurrentSegmentID(), LastSegmentLevel());
}

Routine SegmentationController::LoadRemote() {
    Parameter = VersionedData<Segmentation>::LoadFromRemoteConfigIfNewer(SegmentURL);
    // Set before the pause, so fixed levels can be checked while the segment data is still to
    // come.
    hasRules = true;
    Log::Info("Segment Parameters QuantileCalculation count{}", Parameter.QuantileCalculation.size());
    co_await WaitFor::Seconds(LoadPause);

    segmentationData = VersionedData<SegmentDataSetByLevelAndID>::LoadFromRemoteConfigIfNewer(SegmentDataURL);
    Log::Info("Segment .SegmentDataByLevel Count{}", segmentationData.SegmentDataByLevel.size());
    co_await WaitFor::Seconds(LoadPause);
    FinishLoading();
}

void SegmentationController::LoadLocal() {
    Log::Info(" FETCH FAILED , Segmentation data reading default values");
    Parameter = VersionedData<Segmentation>::LoadLocalData(SegmentURL);
    hasRules = true;
    segmentationData = VersionedData<SegmentDataSetByLevelAndID>::LoadLocalData(SegmentDataURL);
    FinishLoading();
}

void SegmentationController::FinishLoading() {
    SetSegmentData();
    CheckpointsLevels = Parameter.CheckPointLevels;
}

// The order sets the priority: a buyer, then a player already in the purchaser segment, then a
// fixed level, then the stored segment. The purchaser paths return before the ready flag and
// event.
void SegmentationController::SetSegmentData() {
    if (PlayerIsBuyer() && Parameter.PurchaserDataController.purchaserCanApplicable) {
        Log::Info("Player Is Buyer segment setting purchaser");
        return SetSegmentToPurchaser();
    }
    if (CurrentSegmentID() == GetPurchaserData().SegmentID) {
        Log::Info("Segment | purchaserCanApplicable false but user already purchaser segment setting to purchaser");
        // When the rules do not let purchasers be applied, `SetSegmentToPurchaser` would return at
        // once without this flag.
        isAlreadyPurchaser = true;
        return SetSegmentToPurchaser();
    }
    if (CanForceSegmentIDByLevel(StaticPlayerPref::LastOpenedLevel())) {
        SetCurrentSegmentID(segmentSetLevel.SegmentID);
        Log::Info("CurrentSegmentID {}", CurrentSegmentID());
        PublishSegment(CurrentSegmentID());
    }
    if (CurrentSegmentID() == 0) return;

    if (const SegmentData* data = DataOf(GetSegmentDataByLevel(), CurrentSegmentID())) {
        currentSegmentData = *data;
    } else {
        // The settings chosen before, or the defaults, stay in force, and listeners are still told
        // that the data is ready.
        Log::Error("Segment data not found... Current segment ID: {0}. Last opened level {1}", CurrentSegmentID(),
                   StaticPlayerPref::LastOpenedLevel());
    }
    IsDataReady = true;
    OnDataBecomeReady.Raise();
}

const SegmentDataByLevel* SegmentationController::GetSegmentDataByLevel() const {
    return LatestUpTo(segmentationData.SegmentDataByLevel, &SegmentDataByLevel::MinimumLevel,
                      StaticPlayerPref::LastOpenedLevel());
}

// Also keeps the checkpoint it finds in `segmentSetLevel`, which `SetSegmentData` and
// `ForceSegment` read next. When none is found the earlier value stays there, so it may be used
// only after a true result.
bool SegmentationController::CanForceSegmentIDByLevel(int lastOpenLevel) {
    if (!hasRules) {
        Log::Error("Segment options couldn't read return false {}", "(the rules are not loaded yet)");
        return false;
    }
    const auto* checkpoint =
        LatestUpTo(Parameter.SegmentIDSetByLevelCheckpoint, &SegmentIDSetByLevelCheckpoint::LevelID, lastOpenLevel);
    if (checkpoint) segmentSetLevel = *checkpoint;
    return checkpoint != nullptr;
}

void SegmentationController::ForceSegment() {
    Report("ByStatic", segmentSetLevel.SegmentID, RevisionInPlay());
    SetSegmentID(segmentSetLevel.SegmentID, segmentSetLevel.LevelID);
}

void SegmentationController::CalculateSegmentIDByQuantileData(int rmQuan, int winRQuan, int openLevel) {
    rmQuantile = rmQuan;
    winRateQuan = winRQuan;
    const auto segment = Parameter.GetSegmentIDByQuantileData(rmQuan, winRQuan, openLevel, CurrentSegmentID());
    // Nothing found leaves the player where they are. A result of 0 does not stop here: it goes on
    // to be reported and applied as no segment.
    if (!segment) {
        return Log::Error("Segment is null (checkpoint {} has no ranges for segment {})", openLevel,
                          CurrentSegmentID());
    }
    Report("ByPoint", *segment, RevisionInPlay());
    SetSegmentID(*segment, openLevel);
}

void SegmentationController::SetSegmentID(int segmentID, int segmentLevel) {
    if (!services::FireEvents::IsSegmentationApplicable) {
        return Log::Info("Segment ID couldn't set, IsSegmentationApplicable False");
    }
    const int storedID = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::SegmentID);
    // Both must match. The same segment at a new level still goes on, so the start and win counts
    // begin again.
    if (segmentLevel == LastSegmentLevel() && segmentID == storedID) return;

    // Stored first, since `SetSegmentData` picks the settings by `CurrentSegmentID`.
    SetLastSegmentLevel(segmentLevel);
    SetCurrentSegmentID(segmentID);
    SetSegmentData();
    PublishSegment(segmentID);
    Analytics::SetUserProperty(fmt::format("Level{0}_Segment", segmentLevel), ToText(segmentID));

    SegmentationSetter::ClearTotalLevelWinPref();
    SegmentationSetter::ClearTotalLevelStartPref();
    // Modifiers depend on the segment. Clearing must come before filling, because levels already
    // in the map are skipped, and both must follow the storing of the segment, because the
    // requests read it.
    SegmentLevelMoveSetter::ClearModifierDictionary();
    SegmentLevelMoveSetter::FillMoveModifierDictionaryByLevelNo(StaticPlayerPref::OpenLevel());
    Log::Info("Segment set  level {0} segment ID {1}", segmentLevel, segmentID);
    OnPlayerGotNewSegment.Raise();
}

void SegmentationController::SetSegmentToPurchaser() {
    const bool applicable = Parameter.PurchaserDataController.purchaserCanApplicable;
    Log::Info("Purchaser data can applicable  :{}", ToText(applicable));
    if (!applicable && !isAlreadyPurchaser) return;

    const PurchaserData& purchaser = GetPurchaserData();
    Log::Info("Segment set to purchaser");
    Report("ByPurchaser", purchaser.SegmentID, 0);
    currentSegmentData = purchaser.SegmentData;
    SetCurrentSegmentID(purchaser.SegmentID);
    PublishSegment(purchaser.SegmentID);
}

// With checkpoints 5, 35 and 70, level 70 gives 35, while 5 and 40 both give 0. The largest lower
// value is taken, so the list may be in any order.
int SegmentationController::GetPreviousCheckPointLevel(int lastOpenedLevel) {
    const std::vector<int>& levels = Parameter.CheckPointLevels;
    if (std::ranges::count(levels, lastOpenedLevel) == 0) return 0;
    int previous = 0;
    for (const int level : levels) {
        if (level < lastOpenedLevel) previous = std::max(previous, level);
    }
    return previous;
}

// The quantiles are those last given to `CalculateSegmentIDByQuantileData`, so a report of a fixed
// level or a purchase carries the earlier ones, or zeros if there were none.
void SegmentationController::Report(const std::string& kind, int segment, int revision) const {
    services::EventAnalyticsManager::SendSegmentationCheckPointsEvent(
        segment, kind, Parameter.VersionNumber, CurrentSegmentID(), RMPointController::GetAverageRM_Point(),
        SegmentationSetter::GetWinRate(), rmQuantile, winRateQuan, StaticPlayerPref::OpenLevel(), revision);
}

}  // namespace glimmer::content
