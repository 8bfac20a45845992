/*
 * Keeps the player's progress in preferences with nothing cached, so each getter reads the store
 * afresh. Writes of the step and the tutorial flag raise OnStepChanged after storing, so a
 * listener already reads the new value. Writes of the date and the indexes are silent.
 */
#include "features/shop_rewards/shop_rewards_data_model.h"

#include "features/common/periods.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::features {

int ShopRewardsDataModel::ShopRewardsCurrentStep() {
    return Preferences::GetInt(CurrentStepPref, 1);
}

void ShopRewardsDataModel::SetShopRewardsCurrentStep(int step) {
    Preferences::SetInt(CurrentStepPref, step);
    OnStepChanged.Raise();
}

std::int64_t ShopRewardsDataModel::GetParsedLogDate() {
    const auto instant = ParseStamp(Preferences::GetString(RewardSetDatePref));
    return instant ? instant->ToUnixSeconds() : 0;
}

void ShopRewardsDataModel::SetShopRewardsRewardSetDate(std::int64_t seconds) {
    Preferences::SetString(RewardSetDatePref, ToText(seconds));
}

std::vector<int> ShopRewardsDataModel::GetRewardIndexes() {
    const std::string text = Preferences::GetString(RewardIndexesPref);
    // An emptied list is stored as blank text, so it comes back as three zeros, not as an empty
    // list.
    if (IsBlank(text)) return {0, 0, 0};
    std::vector<int> indexes;
    // A bad piece still fills its place, so later indexes keep their steps: "2-x-1" gives 2, -1,
    // 1.
    for (const std::string& piece : Split(text, '-')) indexes.push_back(TryParse<int>(piece).value_or(-1));
    return indexes;
}

void ShopRewardsDataModel::SetRewardIndexes(const std::vector<int>& indexes) {
    Preferences::SetString(RewardIndexesPref, Join(indexes, "-"));
}

bool ShopRewardsDataModel::IsTutorialShown() {
    return Preferences::GetInt(TutorialShownPref) > 0;
}

void ShopRewardsDataModel::SetIsTutorialShown(bool value) {
    Preferences::SetInt(TutorialShownPref, value ? 1 : 0);
    OnStepChanged.Raise();
}

}  // namespace glimmer::features
