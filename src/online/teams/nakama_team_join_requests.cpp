// The team manager's join requests, and the cache of names that tells who is asking.
#include <fmt/format.h>

#include "online/rpc/nakama_client_rpc_extensions.h"
#include "online/teams/nakama_team_manager.h"
#include "platform/runtime/log.h"

namespace glimmer::online {
namespace {

using Rpc = NakamaClientRpcExtensions;
constexpr int MostRequestsRead = 50;

std::string CurrentTeamId() {
    const auto& team = NakamaTeamManager::CurrentUserTeam();
    if (!team) throw std::runtime_error("Player isn't in a team.");
    return team->Id;
}

void TellRequestsChanged() {
    MainThread::Run([] { NakamaTeamManager::JoinRequestsChanged.Raise(); });
}

}  // namespace

TeamCandidate::TeamCandidate(const ApiGroupUser& user, std::string teamId)
    : DisplayName(user.user.displayName), id(user.user.id), teamId(std::move(teamId)) {}

TeamCandidate::TeamCandidate(const ApiNotification& notification) : id(notification.senderId) {
    const Json content = Json::Parse(notification.content);
    if (!content.IsObject()) throw JsonError("a join request's content is not an object");
    for (const Json::Member& member : content.Members()) {
        if (!member.value.IsString()) throw JsonError("a join request's content holds a value that is no text");
    }
    if (const Json* group = content.Find("group_id")) teamId = group->AsString();
    const auto cached = NakamaTeamManager::DisplayNameCache.find(id);
    if (cached != NakamaTeamManager::DisplayNameCache.end()) DisplayName = cached->second;
}

bool NakamaTeamManager::IsNewJoinRequest(const TeamCandidate& request) const {
    return std::ranges::none_of(joinRequests, [&](const TeamCandidate& known) { return known.Id() == request.Id(); });
}

void NakamaTeamManager::AddUniqueRequest(const TeamCandidate& request) {
    if (IsNewJoinRequest(request)) joinRequests.push_back(request);
}

void NakamaTeamManager::AddUniqueRequests(const std::vector<TeamCandidate>& requests) {
    for (const TeamCandidate& request : requests) AddUniqueRequest(request);
}

void NakamaTeamManager::RemoveJoinRequest(const std::string& candidateId) {
    const auto found =
        std::ranges::find_if(joinRequests, [&](const TeamCandidate& known) { return known.Id() == candidateId; });
    if (found == joinRequests.end()) return Log::Error("Join request to remove not found: {}", candidateId);
    joinRequests.erase(found);
}

void NakamaTeamManager::HandleJoinRequestNotification(const ApiNotification& notification) {
    // A content that can't be read drops the notification, as a fault.
    Faults::Contain("a join request's notification", [&] {
        TeamCandidate candidate(notification);
        if (!IsNewJoinRequest(candidate)) return;
        if (!candidate.DisplayName) GetCandidateDisplayNameAsync(candidate.Id());
        joinRequests.push_back(std::move(candidate));
        TellRequestsChanged();
    });
}

Task<> NakamaTeamManager::GetCandidateDisplayNameAsync(std::string candidateId) {
    co_await GetDisplayNameAsync(candidateId, [this, candidateId](const std::string& name) {
        for (TeamCandidate& known : joinRequests) {
            if (known.Id() == candidateId) known.DisplayName = name;
        }
        TellRequestsChanged();
    });
}

Task<> NakamaTeamManager::GetDisplayNameAsync(std::string userId, std::function<void(const std::string&)> callback) {
    try {
        const GameServerSession session = co_await NeedSession(sessionProvider);
        const std::vector<ApiUser> users = co_await client->GetUsersAsync(session, std::vector{userId});
        if (users.empty()) throw std::runtime_error(fmt::format("No user {}", userId));
        const std::string name = users.front().displayName;
        DisplayNameCache[userId] = name;
        if (callback) callback(name);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

Task<> NakamaTeamManager::PopulateDisplayNameCacheOnce() {
    if (isCacheInitialized || !CurrentUserTeam()) co_return;
    try {
        const std::optional<NakamaTeamRecords> details = co_await GetTeamDetailsAsync(*CurrentUserTeam());
        if (!details || !details->Team.MemberIds) throw std::runtime_error("The team's members can't be read.");
        const GameServerSession session = co_await NeedSession(sessionProvider);
        for (const ApiUser& user : co_await client->GetUsersAsync(session, *details->Team.MemberIds)) {
            DisplayNameCache[user.id] = user.displayName;
        }
        isCacheInitialized = true;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

void NakamaTeamManager::LogDisplayNameCache() {
    PopulateDisplayNameCacheOnce();
}

Task<std::vector<TeamCandidate>> NakamaTeamManager::GetJoinRequestsAsync() {
    std::vector<TeamCandidate> candidates;
    try {
        const GameServerSession session = co_await NeedSession(sessionProvider);
        const std::string teamId = CurrentTeamId();
        const std::vector<ApiGroupUser> users = co_await client->ListGroupUsersAsync(
            session, teamId, static_cast<int>(TeamUserRole::JoinRequest), MostRequestsRead);
        for (const ApiGroupUser& user : users) {
            DisplayNameCache[user.user.id] = user.user.displayName;
            candidates.emplace_back(user, teamId);
        }
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        candidates.clear();
    }
    co_return candidates;
}

Task<> NakamaTeamManager::RefreshJoinRequestsAsync() {
    AddUniqueRequests(co_await GetJoinRequestsAsync());
    TellRequestsChanged();
}

Task<> NakamaTeamManager::AcceptJoinRequestAsync(std::string candidateId) {
    return AnswerJoinRequestAsync(std::move(candidateId), true);
}

Task<> NakamaTeamManager::RejectJoinRequestAsync(std::string candidateId) {
    return AnswerJoinRequestAsync(std::move(candidateId), false);
}

Task<> NakamaTeamManager::AnswerJoinRequestAsync(std::string candidateId, bool accept) {
    try {
        const GameServerSession session = co_await NeedSession(sessionProvider);
        const std::string teamId = CurrentTeamId();
        // The server's list decides, not the local one.
        const std::vector<ApiGroupUser> asking = co_await client->ListGroupUsersAsync(
            session, teamId, static_cast<int>(TeamUserRole::JoinRequest), MostRequestsRead);
        if (std::ranges::none_of(asking, [&](const ApiGroupUser& user) { return user.user.id == candidateId; })) {
            throw std::runtime_error(fmt::format("Player {} is not among the candidates.", candidateId));
        }
        if (accept) {
            co_await client->AddGroupUsersAsync(session, teamId, std::vector{candidateId});
        } else {
            co_await client->KickGroupUsersAsync(session, teamId, std::vector{candidateId});
        }
        co_await Rpc::RpcUpdateTeamScoreAsync(*client, session, teamId);
        RemoveJoinRequest(candidateId);
    } catch (const std::exception& error) {
        Log::Error("{} failed to {} join request from {}: {}", sessionProvider->CurrentUserId(),
                   accept ? "accept" : "reject", candidateId, error.what());
    }
}

Task<> NakamaTeamManager::RejectAllJoinRequestsAsync() {
    try {
        const GameServerSession session = co_await NeedSession(sessionProvider);
        std::vector<std::string> ids;
        for (const TeamCandidate& candidate : co_await GetJoinRequestsAsync()) ids.push_back(candidate.Id());
        const std::string teamId = CurrentTeamId();
        co_await client->KickGroupUsersAsync(session, teamId, ids);
        co_await Rpc::RpcUpdateTeamScoreAsync(*client, session, teamId);
    } catch (const std::exception& error) {
        Log::Error("{} failed to reject join requests: {}", sessionProvider->CurrentUserId(), error.what());
    }
}

Task<> NakamaTeamManager::CancelPreviousJoinRequestsAsync(GameServerSession session) {
    const std::vector<ApiUserGroup> asked =
        co_await client->ListUserGroupsAsync(session, session.UserId(), static_cast<int>(TeamUserRole::JoinRequest), 1);
    for (const ApiUserGroup& group : asked) co_await client->LeaveGroupAsync(session, group.group.id);
}

}  // namespace glimmer::online
