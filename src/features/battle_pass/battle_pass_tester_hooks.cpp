/*
 * Lets testers rewrite the pass's progress, purchase, claims and dates through
 * `BattlePassManager`. The edits of keys, stage, purchase and claims change the state first and
 * raise `OnDataChanged` after, so that listeners read the new values. A key change and a fresh
 * start also raise `UpdateMapButtonProgress` with the current key amount.
 */
#include <algorithm>
#include <utility>

#include "features/battle_pass/battle_pass_manager.h"
#include "foundation/notifications/notification_kinds.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/log.h"

namespace glimmer::features {

void BattlePassManager::SetKeyProgress(int value) {
    SetCurrentKeyAmount(value);
    OnDataChanged.Raise();
    UpdateMapButtonProgress.Raise(CurrentKeyAmount());
}

void BattlePassManager::SetLastOpenedLevel(int value) {
    SetBattlePassStage(value);
    OnDataChanged.Raise();
}

void BattlePassManager::FreshStart() {
    playerData.FreshStart();
    SetIsPaidBattlePassBought(false);
    OnDataChanged.Raise();
    UpdateMapButtonProgress.Raise(CurrentKeyAmount());
    // At -1 no tutorial counts as under way, so the next one starts only if stage 0 is unclaimed.
    tutorialIndex = -1;
    BattlePassDataChangedForTutorial = false;
}

void BattlePassManager::ToggleVipStatus() {
    BattlePassPurchasedActions(!IsPaidBattlePassBought());
    OnDataChanged.Raise();
}

void BattlePassManager::ClaimAll(bool status) {
    playerData.ClaimAll(status);
    OnDataChanged.Raise();
}

void BattlePassManager::TesterChangedDateTimeDataSet() {
    IsTesterChangedDateTime = true;
    isPlayerDataFetched = false;
}

void BattlePassManager::TestNotificationsWithLog(int dayOffset) const {
    constexpr int DaysInSeason = 30, FirstLogId = 190;
    constexpr std::pair<int, NotificationName> Reminders[] = {{3, NotificationName::Battle_3},
                                                              {7, NotificationName::Battle_7},
                                                              {14, NotificationName::Battle_14},
                                                              {21, NotificationName::Battle_21}};
    const DateTime from = DefaultDateTimeNowProvider::Instance().Now().AddDays(dayOffset);
    for (const auto& [day, name] : Reminders) {
        // The day is counted from the month's start but reached from its end: day 3 gives 3 - 30 =
        // -27, so 27 days before `ExpireTime()`, logged with the id 190 + 3 = 193.
        const DateTime moment = ExpireTime().AddDays(day - DaysInSeason);
        if (moment <= from) continue;
        const NotificationKind& kind = *FindNotificationKind(name);
        Log::Info("day{} set | title: {}, text: {}, id: {}, TriggerTime: {}", day, Tr(kind.title), Tr(kind.text),
                  FirstLogId + day, moment);
    }
}

void BattlePassManager::OnValidate() {
    // The flag is cleared as it is read, so a changed date skips just one validation.
    if (std::exchange(IsTesterChangedDateTime, false)) return;
    SetBattlePassStage(playerData.Level);
    SetKeyProgress(std::max(CurrentKeyAmount(), 0));
    VipStatusChanged.Raise();
}

}  // namespace glimmer::features
