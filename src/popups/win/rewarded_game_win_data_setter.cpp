/*
 * Loads the switch that decides whether the win popup may offer its ad row, once the remote
 * configuration has been fetched or has failed.
 */
#include "popups/win/rewarded_game_win_data_setter.h"

#include "foundation/data/versioned_data.h"
#include "services/config/fire_events.h"

namespace glimmer::popups {
namespace {

constexpr std::string_view RecordKey = "RewardedGameWinData";

struct RewardedGameWinData {
    // A record without this field leaves the offer off.
    struct Switch {
        bool isUsingRewardedGameWin = false;
        GLIMMER_JSON_FIELDS(isUsingRewardedGameWin)
    };

    Switch RewardedGameWin;
    GLIMMER_JSON_FIELDS(RewardedGameWin)
};

}  // namespace

void RewardedGameWinDataSetter::OnCreate() {
    // An instance that does not get the slot never asks for the configuration.
    if (!ClaimSlot(Instance)) return;
    services::FireEvents::WhenFetched(this, [this](bool isFetched) { Load(isFetched); });
}

void RewardedGameWinDataSetter::Load(bool isFetched) {
    using Record = VersionedData<RewardedGameWinData>;
    // The same key serves both sources; a failed fetch falls back to the local record.
    const auto data = isFetched ? Record::LoadFromRemoteConfigIfNewer(RecordKey) : Record::LoadLocalData(RecordKey);
    Log::Info(isFetched ? "RewardedManager | Data getting from remote." : "RewardedManager | OnFetchFailed.");
    isRewarded = data.RewardedGameWin.isUsingRewardedGameWin;
    Log::Info("RewardedManager | isRewarded. {}", ToText(isRewarded));
}

}  // namespace glimmer::popups
