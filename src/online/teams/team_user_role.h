#pragma once

#include "platform/runtime/enum.h"

namespace glimmer::online {

/// The player's state in a team; the numbers are the server's member states.
enum class TeamUserRole { None = -1, SuperAdmin = 0, Admin = 1, Member = 2, JoinRequest = 3, Banned = 4 };
constexpr bool JsonByName(TeamUserRole) {
    return true;
}

struct TeamUserRoleExtensions {
    // Unsigned, so that None and any other negative value fail them.
    static bool IsTeamMember(TeamUserRole role) { return static_cast<unsigned>(role) <= 2; }
    static bool CanUpdateTeam(TeamUserRole role) { return static_cast<unsigned>(role) <= 1; }
    static bool IsTeamCandidate(TeamUserRole role) { return role == TeamUserRole::JoinRequest; }
    static bool IsNotInTeam(TeamUserRole role) { return role == TeamUserRole::None || role == TeamUserRole::Banned; }
    static bool IsBanned(TeamUserRole role) { return role == TeamUserRole::Banned; }
};

}  // namespace glimmer::online
