#pragma once

#include <string>
#include <string_view>

#include "platform/text/date_time.h"

namespace glimmer::inline foundation {

enum class NotificationName {
    Full_Lifes,
    Unlimited_Lifes_Count_Down,
    Daily_Gift,
    Welcome_1,
    Welcome_3,
    Welcome_5,
    Welcome_7,
    Glimmer_Treasure_Free,
    Piggy_Free_Finish,
    Battle_3,
    Battle_7,
    Battle_14,
    Battle_21,
    RewardGame,
    ComeBack,
    BoxGift,
    LevelBox,
};

/// The gateway to the device's notification centre. Each kind has one id, so sending it again moves it.
class MobileNotification {
public:
    enum class NotificationChannel {
        FullLifes,
        UnlimitedLifes,
        Daily,
        WelcomeBack,
        GlimmerTreasure,
        Piggy,
        Battle,
        RewardGame,
        ComeBack,
        BoxGift,
        LevelBox,
    };

    /// The player's switch: absent or above 0 is on.
    static constexpr std::string_view EnabledKey = "NotificationEnabled";
    static bool CheckAuthorizationStatus();

    /// Schedules the kind, or moves it if it is pending.
    static void SendNotification(NotificationName name, DateTime time);
    static void CancelNotification(NotificationName name);
    static void CancelOldNotifications();
    /// -1 for a value that is no kind.
    static int GetNotificationID(NotificationName name);
    /// Clears the tray and registers the channel.
    static void SetupNotification(const std::string& channelID);
};

}  // namespace glimmer::inline foundation
