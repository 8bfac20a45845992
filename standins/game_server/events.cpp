#include "standins/game_server/events.h"

#include "standins/game_server/users.h"

namespace glimmer::standins::game_server {

std::string GroupChannelId(const std::string& groupId) {
    return "3." + groupId + "..";
}

void PostGroupEvent(Backend& backend, const std::string& groupId, GroupEvent event, const std::string& userId) {
    backend.database.Query(
        "INSERT INTO channel_messages (id, channel_id, group_id, code, sender_id, username, content, create_time, "
        "update_time) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '{}', ?7, ?7)",
        {NewUuid(), GroupChannelId(groupId), groupId, static_cast<int64_t>(event), userId, UsernameOf(backend, userId),
         backend.Now()});
}

void Notify(Backend& backend, const std::string& userId, NoticeCode code, const std::string& subject,
            const Json& content, const std::string& senderId) {
    backend.database.Query(
        "INSERT INTO notifications (id, user_id, subject, content, code, sender_id, create_time) VALUES (?, ?, ?, ?, "
        "?, "
        "?, ?)",
        {NewUuid(), userId, subject, content.ToString(), static_cast<int64_t>(code), senderId, backend.Now()});
}

}  // namespace glimmer::standins::game_server
