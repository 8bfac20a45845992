// The read-only side of the team manager: details, searches and recommendations.
#include <fmt/format.h>

#include "online/leaderboards/nakama_leaderboard_manager.h"
#include "online/rpc/nakama_client_rpc_extensions.h"
#include "online/startup/nakama_util.h"
#include "online/teams/nakama_team_manager.h"
#include "platform/runtime/log.h"

namespace glimmer::online {
namespace {

using Rpc = NakamaClientRpcExtensions;

/// The game's own lists of groups; a payload of null is an empty one.
std::vector<NakamaApiGroup> GroupsOf(const ApiRpc& reply) {
    // A blank or "null" reply means no groups, so it returns before ReadGroups tries to parse it.
    if (IsBlank(reply.payload) || Trim(reply.payload) == "null") return {};
    return Rpc::ReadGroups(reply.payload);
}

// Reads the cached team and asks the server nothing, so the role is only as fresh as that cache. A
// group other than the current team gives None, even one the player has asked to join.
TeamUserRole RoleIfCurrent(const std::string& groupId) {
    const auto& current = NakamaTeamManager::CurrentUserTeam();
    return current && current->Id == groupId ? NakamaTeamManager::CurrentUserRole() : TeamUserRole::None;
}

}  // namespace

// A pending request is checked first and wins over the cached role. With a request for "b" and
// current team "a", group "a" gets CurrentUserRole, "b" gets JoinRequest and "c" gets None.
TeamUserRole NakamaTeamManager::DetermineUserRoleForGroup(const std::optional<std::string>& joinRequestedTeamId,
                                                          const NakamaApiGroup& group) {
    if (joinRequestedTeamId && *joinRequestedTeamId == group.id) return TeamUserRole::JoinRequest;
    return RoleIfCurrent(group.id);
}

// Asks for at most one group in which the player's state is JoinRequest. Without a request the
// result is nullopt, which matches no group in DetermineUserRoleForGroup.
Task<std::optional<std::string>> NakamaTeamManager::JoinRequestedTeamIdAsync(GameServerSession session) {
    const std::vector<ApiUserGroup> asked =
        co_await client->ListUserGroupsAsync(session, session.UserId(), static_cast<int>(TeamUserRole::JoinRequest), 1);
    if (asked.empty()) co_return std::nullopt;
    co_return asked.front().group.id;
}

Task<std::optional<NakamaTeamManager::NakamaTeamRecords>> NakamaTeamManager::GetTeamDetailsAsync() {
    try {
        const GameServerSession session = co_await NeedSession(sessionProvider);
        co_await RefreshCurrentUserTeamAsync(session);
        // Having no team is handled as a failure: the throw lands in the catch below, so the
        // caller gets nullopt and a log entry, not an exception.
        if (!CurrentUserTeam()) throw std::runtime_error("Player isn't in a team, cannot fetch details.");
        co_return co_await GetTeamDetailsAsync(*CurrentUserTeam());
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    co_return std::nullopt;
}

Task<std::optional<NakamaTeamManager::NakamaTeamRecords>> NakamaTeamManager::GetTeamDetailsAsync(
    std::string groupName) {
    try {
        const GameServerSession session = co_await NeedSession(sessionProvider);
        const Task<> refresh = RefreshCurrentUserTeamAsync(session);
        const ApiGroupList groups = co_await client->ListGroupsAsync(session, groupName, 1);
        if (groups.groups.empty()) throw std::runtime_error(fmt::format("No team is named {}", groupName));
        // RoleIfCurrent reads the cached team, so the refresh has to finish before the role is
        // worked out.
        co_await refresh;
        const ApiGroup& group = groups.groups.front();
        co_return co_await GetTeamDetailsAsync(ConvertGroupToTeam(group, RoleIfCurrent(group.id)));
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    co_return std::nullopt;
}

Task<std::optional<NakamaTeamManager::NakamaTeamRecords>> NakamaTeamManager::GetTeamDetailsAsync(NakamaTeam team) {
    try {
        // A team that already carries member ids skips the listing and is shown with those ids,
        // however old they are. The parameter is a copy, so filling it in doesn't touch the
        // caller's team.
        if (!team.MemberIds || team.MemberIds->empty()) {
            const GameServerSession session = co_await NeedSession(sessionProvider);
            const std::vector<ApiGroupUser> users =
                co_await client->ListGroupUsersAsync(session, team.Id, std::nullopt, teamCapacity);
            std::vector<std::string> ids;
            for (const ApiGroupUser& user : users) {
                // The listing names no state, so it may also return users who have asked to join
                // or are banned. States 0 to 2 pass this check; 3 and 4 are left out.
                if (TeamUserRoleExtensions::IsTeamMember(static_cast<TeamUserRole>(user.state))) {
                    ids.push_back(user.user.id);
                }
            }
            team.MemberIds = std::move(ids);
            // The current team keeps them too, so that its next details skip the listing.
            if (currentUserTeam && currentUserTeam->Id == team.Id) currentUserTeam->MemberIds = team.MemberIds;
        }
        // Awaited inside the try, so that a failure of the leaderboard request is also logged and
        // becomes nullopt.
        co_return co_await leaderboardManager->FetchTeamMembersLeaderboardRecordsAsync(team);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    co_return std::nullopt;
}

// Rejected input, a failed request and a search without matches all give an empty list; the first
// two are also logged.
Task<std::vector<NakamaTeamManager::NakamaTeam>> NakamaTeamManager::SearchTeamsAsync(std::string searchInput) {
    std::vector<NakamaTeam> teams;
    try {
        if (!NakamaUtil::IsDisplayNameValid(searchInput)) {
            throw std::invalid_argument("Search string not allowed: " + searchInput);
        }
        const GameServerSession session = co_await NeedSession(sessionProvider);
        // The percent signs are wildcards on both sides: "fox" is sent as "%fox%".
        const ApiGroupList groups = co_await client->ListGroupsAsync(session, "%" + searchInput + "%", TeamQueryLimit);
        // The roles come from the cached team, which isn't refreshed here, and pending join
        // requests aren't looked up.
        for (const ApiGroup& group : groups.groups) teams.push_back(ConvertGroupToTeam(group, RoleIfCurrent(group.id)));
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        // Drops groups converted before the failure, so that a caller never gets part of a list.
        teams.clear();
    }
    co_return teams;
}

Task<std::vector<NakamaTeamManager::NakamaTeam>> NakamaTeamManager::SearchTeamsCaseInsensitiveAsync(
    std::string searchInput) {
    std::vector<NakamaTeam> teams;
    try {
        if (!IsTeamNameValid(searchInput)) throw std::invalid_argument("Search string not allowed: " + searchInput);
        const GameServerSession session = co_await NeedSession(sessionProvider);
        const ApiRpc reply = co_await Rpc::RpcSearchTeams(*client, session, "%" + searchInput + "%");
        // Fetched once before the loop, so that one request serves every group in the reply.
        const std::optional<std::string> asked = co_await JoinRequestedTeamIdAsync(session);
        for (const NakamaApiGroup& group : GroupsOf(reply)) {
            teams.push_back(ConvertGroupToTeam(group, DetermineUserRoleForGroup(asked, group)));
        }
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        teams.clear();
    }
    co_return teams;
}

// Gives a list of at most one team, because the listing is limited to 1. Unlike SearchTeamsAsync
// it sends the name without wildcards and also recognises a pending join request.
Task<std::vector<NakamaTeamManager::NakamaTeam>> NakamaTeamManager::GetTeamAsync(std::string teamName) {
    std::vector<NakamaTeam> teams;
    try {
        if (!NakamaUtil::IsDisplayNameValid(teamName))
            throw std::invalid_argument("Search string not allowed: " + teamName);
        const GameServerSession session = co_await NeedSession(sessionProvider);
        const ApiGroupList groups = co_await client->ListGroupsAsync(session, teamName, 1);
        const std::optional<std::string> asked = co_await JoinRequestedTeamIdAsync(session);
        for (const ApiGroup& group : groups.groups) {
            // DetermineUserRoleForGroup takes the game's own group type, so the client's group is
            // converted first.
            const NakamaApiGroup read = NakamaApiGroup::From(group);
            teams.push_back(ConvertGroupToTeam(read, DetermineUserRoleForGroup(asked, read)));
        }
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        teams.clear();
    }
    co_return teams;
}

Task<std::vector<NakamaTeamManager::NakamaTeam>> NakamaTeamManager::GetRecommendedTeamsAsync() {
    std::vector<NakamaTeam> teams;
    teams.reserve(TeamQueryLimit);
    try {
        const std::string region = userRegionService->UserRegionCode();
        // Starts at the highest level and steps down until enough teams are found or the level
        // falls below 0. From 25 in steps of 10 it would ask for 25, 15 and 5. The count is
        // checked between requests and each reply is added whole, so the result can exceed
        // TeamQueryLimit.
        for (int minLevel = HighestMinLevelForPlayer(); std::ssize(teams) < TeamQueryLimit && minLevel >= 0;
             minLevel -= TeamMinLevelIncrement) {
            const GameServerSession session = co_await NeedSession(sessionProvider);
            const ApiRpc reply = co_await Rpc::RpcFilterTeamsAsync(*client, session, minLevel, region);
            for (const NakamaApiGroup& group : GroupsOf(reply)) {
                // No role is looked up for recommendations; each team is marked None.
                teams.push_back(ConvertGroupToTeam(group, TeamUserRole::None));
            }
        }
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        teams.clear();
    }
    co_return teams;
}

}  // namespace glimmer::online
