/*
 * Collects gifts for the selected boosters, plays them in turn and reports them to analytics with
 * the open level. The sequence ends with one of two calls: OnSequenceElementNoAction if nothing
 * was selected, otherwise OnSequenceElementCompleted.
 */
#include "shooting/gifts/menu_play_pre_play_gift_manager.h"

#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "shooting/boosters/boost_variables.h"
#include "shooting/gifts/pre_game_gift.h"

namespace glimmer::shooting {
namespace {

void ReportUse(PreGiftEnums kind) {
    services::EventAnalyticsManager::AnalyticsBoosterUsage(StaticPlayerPref::OpenLevel(), EnumName(kind));
}

}  // namespace

Routine MenuPlayPrePlayGiftManager::MenuPlayPrePlayGiftSequenceStart() {
    Log::Info("BoostVariables.AimBoost {}", BoostVariables::AimBoost());
    PreGameGifts gifts;
    // The kind of this gift is ExtraBall3, not AimBoost, so that is the name ReportUse sends.
    if (BoostVariables::AimBoost()) gifts.push_back(AimBoosterGift());
    if (BoostVariables::ExtraSwitchBallsBoost()) gifts.push_back(GetPreGameGiftByEnum(PreGiftEnums::ExtraSwitch));
    if (gifts.empty()) co_return OnSequenceElementNoAction();

    co_await GiveInTurn(std::move(gifts), ReportUse);
    OnSequenceElementCompleted();
}

}  // namespace glimmer::shooting
