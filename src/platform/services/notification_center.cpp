/*
 * Keeps notifications as data in one process-wide Center, with separate maps for
 * NotificationCenter and NotificationPlugin, so equal ids do not clash. No timer runs: whether a
 * notification is delivered is worked out from the clock when asked. Posting and cancelling change
 * a map, save the Center and then add to the ServiceRecord. Open replaces the whole Center, so it
 * belongs before any change that is to last.
 */
#include "platform/services/notification_center.h"

#include <map>

#include "platform/runtime/log.h"
#include "platform/services/service_record.h"
#include "platform/storage/files.h"

namespace glimmer::inline platform {
namespace {

using Posted = std::map<int, PostedNotification>;

struct Center {
    std::map<std::string, NotificationChannelInfo, std::less<>> channels;
    Posted posted;
    Posted postedByPlugin;
    // Only these three are written; `file` and `saved` stay out of the JSON.
    GLIMMER_JSON_FIELDS(channels, posted, postedByPlugin)

    std::filesystem::path file;
    // The text last read or handed to Files::Save, so that a change without effect writes nothing.
    std::string saved;

    void Save() {
        // No file is set until Open, and until then saving does nothing.
        if (file.empty()) return;
        const std::string text = ToJson(*this);
        if (std::exchange(saved, text) != text) Files::Save(file, text);
    }
};

Center& TheCenter() {
    static Center center;
    return center;
}

// A fire time equal to the present already counts as delivered.
bool IsDelivered(const PostedNotification& notification) {
    return notification.content.fireTime <= DateTime::UtcNow();
}

// `posted` must be one of TheCenter's maps, as that is what Save writes. An existing entry with
// this id is replaced.
void Post(Posted& posted, int id, std::string_view channel, LocalNotification content) {
    // IsDelivered compares with UTC: 18:00 local time at UTC+2 is kept as 16:00.
    content.fireTime = content.fireTime.ToUniversalTime();
    posted[id] = {id, std::string(channel), content};
    TheCenter().Save();
    ServiceRecord::Add("notifications", "schedule", ToJsonValue(content).Set("id", id).Set("channel", channel));
}

template <class Condition>
void CancelWhere(Posted& posted, Condition condition) {
    // Ids are gathered first because erasing inside the loop would invalidate its iterator. It
    // also judges each entry once, so the record names exactly the ids erased even as the clock
    // moves on.
    std::vector<int> ids;
    for (const auto& [id, notification] : posted) {
        if (condition(notification)) ids.push_back(id);
    }
    for (const int id : ids) posted.erase(id);
    TheCenter().Save();
    for (const int id : ids) ServiceRecord::Add("notifications", "cancel", Json::Object({{"id", id}}));
}

void CancelOne(Posted& posted, int id) {
    // An unknown id leaves no trace in the record.
    if (posted.contains(id)) CancelWhere(posted, [id](const PostedNotification& other) { return other.id == id; });
}

std::vector<PostedNotification> ListOf(const Posted& posted) {
    std::vector<PostedNotification> list;
    for (const auto& entry : posted) list.push_back(entry.second);
    return list;
}

}  // namespace

void NotificationCenter::RegisterChannel(const NotificationChannelInfo& channel) {
    TheCenter().channels[channel.id] = channel;
    TheCenter().Save();
}

std::optional<NotificationChannelInfo> NotificationCenter::FindChannel(std::string_view id) {
    // The map's std::less<> allows a lookup by string_view without building a string.
    const auto found = TheCenter().channels.find(id);
    if (found == TheCenter().channels.end()) return std::nullopt;
    return found->second;
}

void NotificationCenter::Schedule(int id, const LocalNotification& notification, std::string_view channel) {
    if (!FindChannel(channel)) return Log::Error("Notifications | There is no channel \"{}\"", channel);
    Post(TheCenter().posted, id, channel, notification);
}

void NotificationCenter::UpdateScheduled(int id, const LocalNotification& notification, std::string_view channel) {
    // Unknown and already delivered ids are left alone, so an update never shows a notification
    // again.
    if (Status(id) == NotificationStatus::Scheduled) Schedule(id, notification, channel);
}

NotificationStatus NotificationCenter::Status(int id) {
    const auto found = TheCenter().posted.find(id);
    if (found == TheCenter().posted.end()) return NotificationStatus::Unknown;
    return IsDelivered(found->second) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void NotificationCenter::Cancel(int id) {
    CancelOne(TheCenter().posted, id);
}

void NotificationCenter::CancelAllDisplayed() {
    CancelWhere(TheCenter().posted, IsDelivered);
}

void NotificationCenter::CancelAll() {
    CancelWhere(TheCenter().posted, [](const PostedNotification&) { return true; });
}

std::vector<PostedNotification> NotificationCenter::All() {
    return ListOf(TheCenter().posted);
}

void NotificationCenter::Open(const std::filesystem::path& file) {
    // Filled apart from the live Center, so a file that fails to parse leaves it empty. The path
    // is still taken over, and the next change writes over that file.
    Center loaded;
    // The game schedules its reminders anew at every start, so nothing here is worth keeping.
    if (const auto text = Files::TryRead(file)) {
        try {
            loaded = FromJson<Center>(*text);
            loaded.saved = *text;
        } catch (const JsonError& error) {
            Log::Warning("Notifications | Ignoring {}: {}", file.string(), error.what());
        }
    } else if (Files::Exists(file)) {
        Log::Warning("Notifications | Ignoring {}, which cannot be read", file.string());
    }
    // Set after the parse, whose assignment replaces the whole object, path included.
    loaded.file = file;
    TheCenter() = std::move(loaded);
}

void NotificationPlugin::Show(int id, TimeSpan delay, LocalNotification notification) {
    notification.fireTime = DateTime::UtcNow() + delay;
    // The empty channel is never looked up, as only Schedule checks channels. With a delay of zero
    // the notification is delivered at once.
    Post(TheCenter().postedByPlugin, id, "", std::move(notification));
}

void NotificationPlugin::Cancel(int id) {
    CancelOne(TheCenter().postedByPlugin, id);
}

std::vector<PostedNotification> NotificationPlugin::All() {
    return ListOf(TheCenter().postedByPlugin);
}

}  // namespace glimmer::inline platform
