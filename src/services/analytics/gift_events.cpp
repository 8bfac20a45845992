#include "economy/comeback/game_update_manager.h"
#include "economy/comeback/welcome_back_gifts_manager.h"
#include "services/analytics/common_parameters.h"

namespace glimmer::services {

void EventAnalyticsManager::AnalyticsWelcomeBackGift(Text GiftType, int GiftAmount) {
    SendQuietly("WelcomeBackGift",
                {parameter::LevelName(),
                 parameter::Level(),
                 parameter::Revision(),
                 {"ParameterGift", GiftType},
                 {"ParameterGiftAmount", GiftAmount},
                 parameter::LastRevision(),
                 parameter::LastLevel(),
                 {"ParameterLastSessionPeriod", economy::WelcomeBackGiftsManager::Instance->returnDay}});
}

void EventAnalyticsManager::AnalyticsUpdateGift(Text GiftType, int GiftAmount) {
    const economy::GameUpdateManager& update = *economy::GameUpdateManager::Instance;
    SendQuietly("UpdateGift", {parameter::LevelName(),
                               parameter::Level(),
                               parameter::LastLevel(),
                               parameter::Revision(),
                               {"ParameterGift", GiftType},
                               {"ParameterGiftAmount", GiftAmount},
                               {"ParameterPreviousVersionName", update.PreviousVersion},
                               {"ParameterUpdatedVersionName", update.CurrentVersion}});
}

}  // namespace glimmer::services
