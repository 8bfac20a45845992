#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/game_server.h"
#include "platform/text/json_value.h"
#include "platform/text/strings.h"

// How the game server's answers are read, over REST and the socket alike. The server writes 64-bit numbers as texts
// and leaves every empty value out; either form is read.
namespace glimmer::inline platform::server_json {

inline std::string Text(const Json& object, std::string_view key) {
    const Json& value = object[key];
    if (value.IsString()) return value.AsString();
    if (value.IsNumber()) return value.ToString();
    return {};
}

inline int Number(const Json& object, std::string_view key) {
    const Json& value = object[key];
    if (value.IsString()) return Parse<int>(value.AsString());
    return value.IsNumber() ? value.AsInt() : 0;
}

inline bool Flag(const Json& object, std::string_view key) {
    const Json& value = object[key];
    return value.IsBool() && value.AsBool();
}

template <class Read>
auto List(const Json& object, std::string_view key, Read read) {
    std::vector<decltype(read(Json()))> items;
    // An empty list is left out.
    if (!object[key].IsArray()) return items;
    for (const Json& item : object[key].Items()) items.push_back(read(item));
    return items;
}

inline ApiChannelMessage ReadChannelMessage(const Json& json) {
    return {.channelId = Text(json, "channel_id"),
            .messageId = Text(json, "message_id"),
            .code = Number(json, "code"),
            .senderId = Text(json, "sender_id"),
            .username = Text(json, "username"),
            .content = Text(json, "content"),
            .createTime = Text(json, "create_time"),
            .updateTime = Text(json, "update_time"),
            .persistent = Flag(json, "persistent"),
            .groupId = Text(json, "group_id"),
            .roomName = Text(json, "room_name")};
}

}  // namespace glimmer::inline platform::server_json
