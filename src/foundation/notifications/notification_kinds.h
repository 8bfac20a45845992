#pragma once

#include "foundation/notifications/mobile_notification.h"
#include "platform/text/localization.h"

namespace glimmer::inline foundation {

inline constexpr std::string_view GameTitle = "Glimmer Drop";

struct NotificationKind {
    int id;
    MobileNotification::NotificationChannel channel;
    /// Without a text the body is empty, and without a title it is the game's.
    Phrase text;
    Phrase title;
};

/// Null for a value that is no kind.
const NotificationKind* FindNotificationKind(NotificationName name);

}  // namespace glimmer::inline foundation
