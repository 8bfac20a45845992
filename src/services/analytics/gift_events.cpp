/*
 * Reports the gifts given for a return and for an update, together with the player's place in the
 * game. Both events are dropped without a console line when the client isn't ready.
 */
#include "services/analytics/common_parameters.h"
#include "services/game_facts.h"

namespace glimmer::services {

// The parameter list is built before SendQuietly checks readiness, so the return-day link is
// called even when nothing will be sent.
void EventAnalyticsManager::AnalyticsWelcomeBackGift(Text GiftType, int GiftAmount) {
    SendQuietly("WelcomeBackGift", {parameter::LevelName(),
                                    parameter::Level(),
                                    parameter::Revision(),
                                    {"ParameterGift", GiftType},
                                    {"ParameterGiftAmount", GiftAmount},
                                    parameter::LastRevision(),
                                    parameter::LastLevel(),
                                    {"ParameterLastSessionPeriod", facts::Links.welcomeBackReturnDay()}});
}

void EventAnalyticsManager::AnalyticsUpdateGift(Text GiftType, int GiftAmount) {
    // One call supplies both versions, so they belong to the same update.
    const auto [previousVersion, currentVersion] = facts::Links.updatedVersions();
    SendQuietly("UpdateGift", {parameter::LevelName(),
                               parameter::Level(),
                               parameter::LastLevel(),
                               parameter::Revision(),
                               {"ParameterGift", GiftType},
                               {"ParameterGiftAmount", GiftAmount},
                               {"ParameterPreviousVersionName", previousVersion},
                               {"ParameterUpdatedVersionName", currentVersion}});
}

}  // namespace glimmer::services
