/*
 * Stores what happened in a group or to a user, and hands the same news to the sockets.
 * PostGroupEvent adds a message to the group channel's history and sends it to the channel, while
 * Notify keeps a notification and sends it to one user. Both write to the database first and then
 * pass the message to backend.realtime, which Router::Answer flushes once the request has its
 * reply.
 */
#include "standins/game_server/events.h"

#include <fmt/format.h>

#include "standins/game_server/users.h"

namespace glimmer::standins::game_server {

std::string GroupChannelId(const std::string& groupId) {
    return "3." + groupId + "..";
}

// Reads the columns by position, in the order of ChannelMessageColumns, where the message's own id
// comes before the channel's.
Json ChannelMessageJson(const SqlRow& row) {
    Json message = Json::Object({{"channel_id", row.Text(1)},
                                 {"message_id", row.Text(0)},
                                 {"code", row.Int(3)},
                                 {"sender_id", row.Text(4)},
                                 {"username", row.Text(5)},
                                 {"content", row.Text(6)},
                                 {"create_time", Timestamp(FromUnixSeconds(row.Int(7)))},
                                 {"update_time", Timestamp(FromUnixSeconds(row.Int(8)))},
                                 {"persistent", true}});
    // Messages kept with an empty group_id get no such field.
    if (!row.Text(2).empty()) message.Set("group_id", row.Text(2));
    // The prefix is four characters long, so "2...lobby" gives the room name "lobby".
    if (row.Text(1).starts_with("2...")) message.Set("room_name", row.Text(1).substr(4));
    return message;
}

void PostGroupEvent(Backend& backend, const std::string& groupId, GroupEvent event, const std::string& userId) {
    const std::string messageId = NewUuid(), channelId = GroupChannelId(groupId);
    // The event's number is stored as the message code, so Joined is kept as 3. ?7 is bound once
    // and used twice, which makes both times equal.
    backend.database.Query(
        "INSERT INTO channel_messages (id, channel_id, group_id, code, sender_id, username, content, create_time, "
        "update_time) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '{}', ?7, ?7)",
        {messageId, channelId, groupId, static_cast<int64_t>(event), userId, UsernameOf(backend, userId),
         backend.Now()});
    // Reading the row back lets ChannelMessageJson build the pushed message, so it has the same
    // form as one built from the history later.
    const std::vector<SqlRow> kept = backend.database.Query(
        fmt::format("SELECT {} FROM channel_messages WHERE id = ?", ChannelMessageColumns), {messageId});
    backend.realtime.ToChannel(channelId, Json::Object({{"channel_message", ChannelMessageJson(kept.front())}}));
    // Those put out of the group hear of it, then hear no more.
    if (event == GroupEvent::Left || event == GroupEvent::Kicked || event == GroupEvent::Banned) {
        backend.realtime.LeaveChannel(userId, channelId);
    }
}

void Notify(Backend& backend, const std::string& userId, NoticeCode code, const std::string& subject,
            const Json& content, const std::string& senderId) {
    // The id and the time are taken once and used for both the row and the pushed copy, so that
    // the two agree.
    const std::string id = NewUuid();
    const int64_t now = backend.Now();
    // The content is kept as JSON text, and the pushed copy also carries it as a string rather
    // than as a nested object.
    backend.database.Query(
        "INSERT INTO notifications (id, user_id, subject, content, code, sender_id, create_time) VALUES (?, ?, ?, ?, "
        "?, ?, ?)",
        {id, userId, subject, content.ToString(), static_cast<int64_t>(code), senderId, now});
    // Sent only to sockets open now: the server keeps it but pushes nothing on a later connection.
    const Json notification = Json::Object({{"id", id},
                                            {"subject", subject},
                                            {"content", content.ToString()},
                                            {"code", static_cast<int64_t>(code)},
                                            {"sender_id", senderId},
                                            {"create_time", Timestamp(FromUnixSeconds(now))},
                                            {"persistent", true}});
    // The message holds a list of notifications, so a single one is sent as an array of one.
    backend.realtime.ToUser(
        userId, Json::Object({{"notifications", Json::Object({{"notifications", Json::Array({notification})}})}}));
}

}  // namespace glimmer::standins::game_server
