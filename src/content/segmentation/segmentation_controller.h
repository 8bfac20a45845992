#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "content/segmentation/segment_data.h"
#include "content/segmentation/segmentation.h"
#include "content/segmentation/segmentation_setter.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::content {

/// Keeps the player's segment and the switches that go with it. Results at checkpoints, fixed levels and purchases
/// move a player between segments.
class SegmentationController final : public Component {
public:
    static inline Ref<SegmentationController> Instance;
    static constexpr std::string_view SegmentURL = "SegmentationKey", SegmentDataURL = "SegmentationData";

    static inline Segmentation Parameter;
    static inline std::vector<int> CheckpointsLevels{5, 35, 70};

    /// Never raised for a purchaser or in segment 0.
    static inline Event<> OnDataBecomeReady;
    static inline Event<> OnPlayerGotNewSegment;
    bool IsDataReady = false;

    /// 0 or less is no segment.
    static int CurrentSegmentID();
    static void SetCurrentSegmentID(int segmentID);
    static int LastSegmentLevel();
    static void SetLastSegmentLevel(int level);
    /// The defaults until data has been chosen.
    static const SegmentData& CurrentSegmentData() { return currentSegmentData; }

    /// Applies a segment reached at a level, if the remote configuration allows segments to change.
    void SetSegmentID(int segmentID, int segmentLevel);
    void SetSegmentData();
    bool CanForceSegmentIDByLevel(int lastOpenLevel);
    /// Applies the checkpoint that `CanForceSegmentIDByLevel` found last.
    void ForceSegment();
    void CalculateSegmentIDByQuantileData(int rmQuan, int winRQuan, int openLevel);
    /// For every successful purchase.
    void SetSegmentToPurchaser();
    static bool PlayerIsBuyer();
    /// Also once the level's scene has gone, as it may have when an answer arrives.
    static int RevisionInPlay();

    /// The checkpoint before this one; 0 for the first, and for a level that is none.
    static int GetPreviousCheckPointLevel(int lastOpenedLevel);
    const SegmentDataByLevel* GetSegmentDataByLevel() const;
    const PurchaserData& GetPurchaserData() const { return segmentationData.PurchaserData; }
    static void FillParameter(Segmentation segmentation) { Parameter = std::move(segmentation); }

    void OnCreate() override;
    void OnStart() override;
    /// Whether it has started to follow the player's results.
    bool IsFollowing() const { return segmentationSetter.Following(); }

private:
    Routine LoadRemote();
    void LoadLocal();
    void FinishLoading();
    void Report(const std::string& kind, int segment, int revision) const;

    static inline SegmentData currentSegmentData;

    SegmentDataSetByLevelAndID segmentationData;
    SegmentationSetter segmentationSetter;
    SegmentIDSetByLevelCheckpoint segmentSetLevel;
    bool hasRules = false, isAlreadyPurchaser = false;
    int rmQuantile = 0, winRateQuan = 0;
};

}  // namespace glimmer::content
