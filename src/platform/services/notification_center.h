#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/json.h"

namespace glimmer::inline platform {

struct NotificationChannelInfo {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  ///< 0 (none) to 4 (high)
    GLIMMER_JSON_FIELDS(id, name, description, importance)
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;  ///< local unless its kind is UTC
    bool sound = true;
    bool sticky = false;
    GLIMMER_JSON_FIELDS(title, text, smallIcon, largeIcon, fireTime, sound, sticky)
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct PostedNotification {
    int id = 0;
    std::string channel;
    LocalNotification content;  ///< its fire time is UTC
    GLIMMER_JSON_FIELDS(id, channel, content)
};

/// The device's notification centre. A notification counts as delivered, and lies in the tray, once the device clock
/// has reached its fire time. Changes show in the ServiceRecord under "notifications".
class NotificationCenter {
public:
    static void RegisterChannel(const NotificationChannelInfo& channel);
    static std::optional<NotificationChannelInfo> FindChannel(std::string_view id);

    /// Replaces any notification with this id. A channel that was never registered is logged, and nothing is scheduled.
    static void Schedule(int id, const LocalNotification& notification, std::string_view channel);
    /// Does nothing unless the id is still scheduled.
    static void UpdateScheduled(int id, const LocalNotification& notification, std::string_view channel);
    static NotificationStatus Status(int id);
    static void Cancel(int id);  ///< scheduled or delivered
    static void CancelAllDisplayed();
    static void CancelAll();

    /// Scheduled and delivered ones, by id.
    static std::vector<PostedNotification> All();

    /// Keeps the centre and the plug-in's notifications in `file` across launches. Until then they are memory alone.
    static void Open(const std::filesystem::path& file);
};

/// The older way to notify: by delay, with ids of its own and no channels.
class NotificationPlugin {
public:
    /// The notification's own fire time is ignored.
    static void Show(int id, TimeSpan delay, LocalNotification notification);
    static void Cancel(int id);
    static std::vector<PostedNotification> All();
};

}  // namespace glimmer::inline platform
