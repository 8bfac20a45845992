/*
 * Works out when local reminders fire, and sends or cancels them. Going to the background plans
 * the battle pass evenings and the warning before unlimited lives end, then asks for reward map
 * data; coming back cancels the battle pass reminders. The other reminders go out when their
 * public methods are called. Sending takes only a name and a time, while GetNotificationData turns
 * a name into a title and body. The pause and quit hooks do nothing without authorization; the
 * public methods don't check it here.
 */
#include "foundation/notifications/notification_local.h"

#include "foundation/notifications/notification_kinds.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"

namespace glimmer::inline foundation {

namespace {

struct BattlePassReminder {
    NotificationName name;
    // Added to the 1st, so 3 means the evening of the 4th and 21 that of the 22nd, a date every
    // month has.
    int daysIntoMonth;
};

constexpr BattlePassReminder BattlePassReminders[] = {{NotificationName::Battle_3, 3},
                                                      {NotificationName::Battle_7, 7},
                                                      {NotificationName::Battle_14, 14},
                                                      {NotificationName::Battle_21, 21}};
constexpr int BattlePassHour = 18;
constexpr int BattlePassLogId = 190;
constexpr int SeriesDays[] = {1, 3, 5, 7, 14, 30, 45, 60};
constexpr int MostLivesToRemindAt = 4;

const IDateTimeNowProvider& DeviceClock() {
    return DefaultDateTimeNowProvider::Instance();
}

// Sends the same name once for each entry of SeriesDays, at the present time of day: a call at
// 09:00 asks for 09:00 tomorrow, then in three days, and so on up to 60.
void SendSeries(NotificationName name) {
    for (const int days : SeriesDays) MobileNotification::SendNotification(name, DeviceClock().Now().AddDays(days));
}

}  // namespace

void NotificationLocal::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void NotificationLocal::OnStart() {
    InitializeNotification();
}

void NotificationLocal::OnPause(bool paused) {
    if (!MobileNotification::CheckAuthorizationStatus()) return;
    if (!paused) return CancelBattlePassNotifications();
    SetBattlePassNotifications();
    RemindOfUnlimitedLives();
    if (requestRewardMapData) requestRewardMapData();
}

void NotificationLocal::OnQuit() {
    if (MobileNotification::CheckAuthorizationStatus() && requestRewardMapData) requestRewardMapData();
}

void NotificationLocal::InitializeNotification() {
    MobileNotification::CancelOldNotifications();
}

NotificationDetails NotificationLocal::GetNotificationData(NotificationName name) const {
    NotificationDetails details{.Title = std::string(GameTitle)};
    const NotificationKind* kind = FindNotificationKind(name);
    if (!kind) return details;
    if (!kind->title.key.empty()) details.Title = Tr(kind->title);
    if (!kind->text.key.empty()) details.Body = Tr(kind->text);
    // This text ends in a number and a second phrase, so levelCount must be set before the body is
    // built.
    if (name == NotificationName::LevelBox) details.Body += ToText(levelCount) + Tr("Notification3b");
    return details;
}

void NotificationLocal::SetBattlePassNotifications() {
    // Cancelling comes before the check, so a pass that has closed leaves no reminders behind.
    CancelBattlePassNotifications();
    if (!isBattlePassOpen || !isBattlePassOpen()) return;

    const DateTime now = DeviceClock().Now();
    const DateTime firstEvening(now.Year(), now.Month(), 1, BattlePassHour, 0, 0, DateTimeKind::Local);
    for (const auto& [name, days] : BattlePassReminders) {
        const DateTime fireTime = firstEvening.AddDays(days);
        // Evenings already gone are skipped: at noon on the 10th, the 4th and 8th fall away, and
        // the 15th and 22nd are sent.
        if (fireTime <= now) continue;
        const NotificationDetails details = GetNotificationData(name);
        Log::Info("day{} set | title: {}, text: {}, id: {}, TriggerTime: {}", days, details.Title, details.Body,
                  BattlePassLogId + days, fireTime);
        MobileNotification::SendNotification(name, fireTime);
    }
}

void NotificationLocal::CancelBattlePassNotifications() {
    for (const auto& reminder : BattlePassReminders) MobileNotification::CancelNotification(reminder.name);
}

void NotificationLocal::RemindOfUnlimitedLives() {
    const auto end = PlayerPrefsManager::GetPrefValue<std::string>(PlayerPrefsEnums::UnlimitedTimeEndDate);
    if (end.empty()) return;
    try {
        // A stored 0 becomes the start of 1970, which the called method drops as past. Text that
        // doesn't parse throws, and is caught here so that OnPause can still ask for the reward
        // map data.
        UnlimitedLifeOneHourRemaining(DateTime::FromUnixSeconds(Parse<std::int64_t>(end)));
    } catch (const std::exception& error) {
        Log::Error("UnlimitedTimeEndDate is unreadable: {}", error.what());
    }
}

void NotificationLocal::UnlimitedLifeOneHourRemaining(DateTime unlimitedEndDateTime) {
    const DateTime fireTime = unlimitedEndDateTime.ToUniversalTime().AddHours(-1);
    // An end at 15:00 UTC gives 14:00, and from 14:00 on nothing is sent. Both sides must be in
    // UTC for this to hold.
    if (fireTime <= DeviceClock().UtcNow()) return;
    MobileNotification::SendNotification(NotificationName::Unlimited_Lifes_Count_Down, fireTime);
}

void NotificationLocal::LevelBoxLevelCount(int levelsToChest) {
    levelCount = levelsToChest;
    SendSeries(NotificationName::LevelBox);
}

void NotificationLocal::ComeBack() {
    SendSeries(NotificationName::ComeBack);
}

void NotificationLocal::LevelBoxOpened() {
    SendSeries(NotificationName::BoxGift);
}

void NotificationLocal::FullLifeNotification(int life) {
    // Only 4 lives or fewer get a reminder. An unset callback counts as no unlimited life.
    if (life > MostLivesToRemindAt || (isUnlimitedLifeActive && isUnlimitedLifeActive())) return;
    MobileNotification::SendNotification(NotificationName::Full_Lifes, NetworkTimeManager::Instance()->Now());
}

}  // namespace glimmer::inline foundation
