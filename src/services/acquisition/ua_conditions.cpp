/*
 * Takes a snapshot of the player from the preferences and the purchase history, and tests a set of
 * optional conditions against such a snapshot. The constructor reads every value once, so all
 * conditions of one check see the same numbers.
 */
#include "services/acquisition/ua_conditions.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/storage/preferences.h"
#include "services/acquisition/gameplay_duration_counter.h"
#include "services/analytics/player_history.h"

namespace glimmer::services {

UAEventDefaultDataProvider::UAEventDefaultDataProvider() {
    const DateTime now = DefaultDateTimeNowProvider::Instance().UtcNow();
    const auto placements = Split(Preferences::GetString("CompletedRewardedVideoList"), ',', EmptyPieces::Skip);
    const size_t distinct = std::set(placements.begin(), placements.end()).size();

    // With no first session on record this is now minus now, a cohort age of zero.
    CohortDays = now - PlayerHistory::FirstSessionDate().value_or(now);
    SessionCount = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::sessionCount);
    GameplayDuration = std::floor(GameplayDurationCounter::GameplayDuration() / 60);
    // The clamp keeps the cast inside the enum: 0 or 1 placements give Single, 2 give Double, and
    // 5 clamp to 3 and give Multiple.
    CombinationOfRewardeds = static_cast<RewardedCombinations>(std::clamp<size_t>(distinct, 1, 3) - 1);
    CompletedRewardedVideo = Preferences::GetInt("CompletedRewardedVideo");
    LastOpenedLevel = StaticPlayerPref::LastOpenedLevel();
    TotalRevenue = PlayerHistory::TotalRevenue();
    IsPurchaser = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer) > 0;
}

const IUACondition* UAEventCondition::FirstMet(const UAEventDataProvider& player) const {
    const IUACondition* met = nullptr;
    const auto isMet = [&](const auto& condition) {
        // The assignment yields a non-null pointer, which counts as true and ends the || chain
        // below at the first condition met.
        return condition && condition->IsUAConditionMet(player) && (met = &*condition);
    };
    isMet(PurchaserCondition) || isMet(ARPUCondition) || isMet(LevelCondition) || isMet(SessionCondition) ||
        isMet(RewardedShowCondition) || isMet(RewardedCombinationCondition) || isMet(RetentionCondition) ||
        isMet(GameplayDurationCondition);
    return met;
}

}  // namespace glimmer::services
