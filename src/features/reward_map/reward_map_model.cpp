/*
 * Reads and writes the reward map's state as three preferences: index, end time and progress.
 * `Fetch` first moves entries under old keys to the current ones and then reads those, so the
 * takeover must stay ahead of the reads.
 */
#include "features/reward_map/reward_map_model.h"

#include "features/common/periods.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::features {
namespace {

using Prefs = PlayerPrefsManager;
using enum PlayerPrefsEnums;

void TakeOverOldEntries() {
    if (const auto number = Prefs::TryGetPrefValue<int>(RG_number)) {
        // Two old numbers share one index: 3 and 4 both become 2, and 0 stays 0. The 64-bit sum
        // keeps the largest int from overflowing.
        Prefs::SetPrefValue(RewardMapIndex, static_cast<int>((std::int64_t{*number} + 1) / 2));
        Preferences::DeleteKey(Prefs::GetKeyFor(RG_number));
        Log::Info("RewardMapPrefDataProvider | old playerPref(RG_number) detected: {}, will be updated and removed.",
                  *number);
    }
    if (!Prefs::HasPrefValue(RewardGameEndDate)) return;
    if (const auto end = ReadStamp(RewardGameEndDate)) {
        WriteStamp(RewardMapExpireTime, *end);
        Log::Info(
            "RewardMapPrefDataProvider | old playerPref(RewardGameEndDate) detected: {}, will be updated and removed.",
            *end);
    }
    // Deleted even if it could not be read, so a bad stamp is not tried again at the next fetch.
    Preferences::DeleteKey(Prefs::GetKeyFor(RewardGameEndDate));
}

}  // namespace

RewardMapModel RewardMapPrefDataProvider::Fetch() {
    TakeOverOldEntries();
    const auto expireTime = ReadStamp(RewardMapExpireTime);
    // None stored is a reward map that never opened.
    if (!expireTime && !IsBlank(Prefs::GetPrefValue<std::string>(RewardMapExpireTime))) {
        Log::Warning(
            "RewardMapDataProvider | Caught exception: Something went wrong on parsing RewardMapExpireTime prefs. "
            "Value: {}.Default value (0) will be initialized.\nIt is not a number of Unix seconds.",
            Prefs::GetPrefValue<std::string>(RewardMapExpireTime));
    }
    // The epoch lies long in the past, so an absent or unreadable end leaves no time and the map
    // counts as closed.
    return {expireTime.value_or(DateTime::UnixEpoch()), Prefs::GetPrefValue<int>(RewardMapProgress),
            Prefs::GetPrefValue<int>(RewardMapIndex)};
}

void RewardMapPrefDataProvider::Save(const RewardMapModel& model) {
    Prefs::SetPrefValue(RewardMapIndex, model.rewardIndex);
    WriteStamp(RewardMapExpireTime, model.expireTime);
    Prefs::SetPrefValue(RewardMapProgress, model.progress);
}

}  // namespace glimmer::features
