#pragma once

#include <optional>

#include "economy/gifts/gift_class.h"
#include "features/common/feature_step.h"
#include "features/rewarded_campaign/rewarded_campaign_data.h"
#include "platform/runtime/event.h"
#include "ui/bars/map_feature.h"

namespace glimmer::features {

/// A run of map levels in which the player watches a number of ads for a bundle of gifts. One for each visit of the
/// map; the counts are stored.
class RewardedCampaignManager final : public Component, public ui::IObjectCanOpen {
public:
    static constexpr const char* RemoteConfigKey = "RewardedCampaignData";
    /// The first level of the range that the stored count belongs to; none or -1 outside every range.
    static constexpr const char* RangeKey = "RewardedCampaignRange";

    static inline Ref<RewardedCampaignManager> Instance;

    /// Nothing until the record has been loaded.
    std::optional<RewardedCampaignRemoteData> RewardedRemoteData;
    Ref<SceneObject> campaignMapButton;
    int rewardedAdCount = 0;
    economy::GiftClassList _receiveGifts;
    Event<> OnRewardedWatched;
    Event<bool> OnAdStatus;

    /// The campaign of no range: all numbers 0 and no rewards.
    static const NewRewardedCampaign& Empty();
    static bool IsEmpty(const NewRewardedCampaign& campaign) { return &campaign == &Empty(); }
    static int CurrentLevel();
    /// `Empty` while the record is not loaded, and for a level that no range holds.
    const NewRewardedCampaign& CurrentCampaign() const;

    void LoadData();
    void SaveData() const;
    /// Takes the record, and starts the current range afresh if the stored count belongs to another.
    void SetRemoteData(RewardedCampaignRemoteData data);

    bool ObjectCanOpen() override;
    void StartRewardedCampaignSequence();
    void OpenCampaignPopup();
    economy::GiftClassList GetCurrentCampaignGifts() const;

    void OpenRewardVideo();
    void OnRewardedVideoSuccess();
    void OnRewardedVideoDisplayFailed();
    /// Pays the bundle once every ad of the campaign has been watched.
    void CheckIfRewardedEnds();
    void ResetDataOnCampaignChange(bool isFinished);

    void OnCreate() override;
    void OnStart() override;
    void OnQuit() override { SaveData(); }

private:
    /// True if the range changed and the data was reset.
    bool SyncRange();
    Routine Claim();
};

/// The map's step in which the rewarded campaign's popup may open by itself.
class RewardedCampaignSequenceController final : public FeatureStep<RewardedCampaignSequenceController> {
public:
    void RewardedCampaignSequenceStart();
    /// The popup whose closing ends the step, while it runs.
    void ChangeSequencePopup(const ui::Popup* popup);
    void OnSequenceElementCompleted() override;
    void OnSequenceElementNoAction() override;

private:
    bool IsEndedBy(const ui::Popup* closed) const override;

    const ui::Popup* stepPopup = nullptr;
    bool running = false;
};

}  // namespace glimmer::features
