#pragma once

#include <string>

#include "standins/game_server/backend.h"

namespace glimmer::standins::game_server {

/// What the server writes in a group's channel when a member comes, goes or changes standing; 0 to 2 are chat.
enum class GroupEvent { Joined = 3, Added = 4, Left = 5, Kicked = 6, Promoted = 7, Banned = 8, Demoted = 9 };

/// Notification codes, as the server numbers them.
enum class NoticeCode { AddedToGroup = -4, JoinRequest = -5 };

/// The columns that `ChannelMessageJson` reads, for a SELECT on "channel_messages".
constexpr std::string_view ChannelMessageColumns =
    "id, channel_id, group_id, code, sender_id, username, content, create_time, update_time";
/// A kept channel message as the API writes it.
Json ChannelMessageJson(const SqlRow& row);

/// "3.<group id>..", the channel of a group.
std::string GroupChannelId(const std::string& groupId);

/// Keeps the event in the group's channel history, with the affected user as its sender.
void PostGroupEvent(Backend& backend, const std::string& groupId, GroupEvent event, const std::string& userId);
/// Keeps a persistent notification for the user.
void Notify(Backend& backend, const std::string& userId, NoticeCode code, const std::string& subject,
            const Json& content, const std::string& senderId);

}  // namespace glimmer::standins::game_server
