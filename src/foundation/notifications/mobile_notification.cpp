/*
 * Passes reminders to the device's notification centre, using the id and channel that the kinds
 * table gives for each name. Sending looks up the kind, checks the player's switch, reads the
 * centre's status, prepares the channel, fetches the texts and then acts on that status.
 * Cancelling goes by id alone and doesn't consult the switch.
 */
#include "foundation/notifications/mobile_notification.h"

#include "foundation/notifications/notification_kinds.h"
#include "foundation/notifications/notification_local.h"
#include "platform/runtime/application.h"
#include "platform/services/notification_center.h"
#include "platform/storage/preferences.h"

namespace glimmer::inline foundation {

static_assert(Application::AndroidApiLevel > 20, "Older systems have no notification centre.");

bool MobileNotification::CheckAuthorizationStatus() {
    return Preferences::GetInt(EnabledKey, 1) > 0;
}

void MobileNotification::SendNotification(NotificationName name, DateTime time) {
    const NotificationKind* kind = FindNotificationKind(name);
    // Leaves before the tray is cleared, so a send that is switched off changes nothing on the
    // device.
    if (!kind || !CheckAuthorizationStatus()) return;

    // Asked first: clearing the tray makes the centre forget what it has delivered.
    const NotificationStatus status = NotificationCenter::Status(kind->id);
    // Daily_Gift, for example, belongs to Daily and so gets "channelDaily". Kinds of one group,
    // such as the four Welcome ones, share a channel.
    const std::string channel = "channel" + EnumName(kind->channel);
    SetupNotification(channel);
    // NotificationLocal must have its instance by now, as it is used without a test.
    const auto [title, body] = NotificationLocal::Instance->GetNotificationData(name);
    const LocalNotification notification{
        .title = title, .text = body, .smallIcon = "default_small", .largeIcon = "default_big", .fireTime = time};

    switch (status) {
        case NotificationStatus::Delivered: return NotificationCenter::Cancel(kind->id);
        // A pending reminder is updated under its own id, so sending twice leaves one with the
        // later call's time and texts.
        case NotificationStatus::Scheduled: return NotificationCenter::UpdateScheduled(kind->id, notification, channel);
        case NotificationStatus::Unknown: return NotificationCenter::Schedule(kind->id, notification, channel);
    }
}

void MobileNotification::CancelNotification(NotificationName name) {
    NotificationCenter::Cancel(GetNotificationID(name));
}

void MobileNotification::CancelOldNotifications() {
    using enum NotificationName;
    // Welcome, treasure, piggy and battle kinds are not listed. RewardGame has id 12 in common
    // with Battle_21, however, so cancelling it reaches a pending Battle_21 too.
    for (const auto name :
         {RewardGame, Daily_Gift, ComeBack, BoxGift, Full_Lifes, LevelBox, Unlimited_Lifes_Count_Down}) {
        CancelNotification(name);
    }
}

int MobileNotification::GetNotificationID(NotificationName name) {
    const NotificationKind* kind = FindNotificationKind(name);
    // Ids begin at 0, which is Full_Lifes, so 0 can't stand for a missing kind and -1 does.
    return kind ? kind->id : -1;
}

void MobileNotification::SetupNotification(const std::string& channelID) {
    NotificationCenter::CancelAllDisplayed();
    // Done on each send before anything is scheduled, since the notification names this channel.
    NotificationCenter::RegisterChannel(
        {.id = channelID, .name = "Channel" + channelID, .description = "Generic notifications", .importance = 3});
}

}  // namespace glimmer::inline foundation
