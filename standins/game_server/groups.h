#pragma once

#include <optional>
#include <string>

#include "standins/game_server/backend.h"

namespace glimmer::standins::game_server {

/// A member's standing in a group; the numbers are the server's.
enum class Membership { SuperAdmin = 0, Admin = 1, Member = 2, JoinRequest = 3, Banned = 4 };

/// The columns that `GroupJson` reads, for a SELECT on "groups".
constexpr std::string_view GroupColumns =
    "id, creator_id, name, description, lang_tag, metadata, avatar_url, open, edge_count, max_count, create_time, "
    "update_time";

/// A group as the API writes one; "open" is always there.
Json GroupJson(const SqlRow& row);
std::optional<Json> FindGroup(Backend& backend, const std::string& groupId);
std::optional<Membership> MembershipOf(Backend& backend, const std::string& groupId, const std::string& userId);
/// Puts a user in a group, or changes the standing, and keeps the member count.
void SetMembership(Backend& backend, const std::string& groupId, const std::string& userId, Membership membership);
void RemoveMembership(Backend& backend, const std::string& groupId, const std::string& userId);
/// With its members, its channel's history and its rows on the team boards.
void DeleteGroup(Backend& backend, const std::string& groupId);

}  // namespace glimmer::standins::game_server
