#pragma once

#include <optional>
#include <string>

#include "standins/game_server/backend.h"

namespace glimmer::standins::game_server {

/// The columns that `UserJson` reads, for a SELECT on "users".
constexpr std::string_view UserColumns =
    "id, username, display_name, avatar_url, lang_tag, location, timezone, metadata, facebook_id, create_time, "
    "update_time";

/// A user as the API writes one, zero values left out.
Json UserJson(Backend& backend, const SqlRow& row);
std::optional<Json> FindUser(Backend& backend, const std::string& userId);
std::string UsernameOf(Backend& backend, const std::string& userId);
/// Ten random letters, as the server makes them, free in the database.
std::string NewUsername(Backend& backend);
/// Throws ApiError for a name that is empty, too long or taken by another.
void CheckUsername(Backend& backend, const std::string& username, const std::string& exceptUserId = {});
/// Makes the friend edges both ways, as friends, unless there are some already.
void Befriend(Backend& backend, const std::string& userId, const std::string& friendId);

UtcTime FromUnixSeconds(int64_t seconds);

}  // namespace glimmer::standins::game_server
