// The team manager's calls that change teams: create, update, join, leave and the members' standing.
#include <fmt/format.h>

#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "online/rpc/nakama_client_rpc_extensions.h"
#include "online/startup/nakama_util.h"
#include "online/teams/nakama_team_manager.h"
#include "platform/runtime/log.h"

namespace glimmer::online {
namespace {

using Rpc = NakamaClientRpcExtensions;

// Keeps "not given" apart from "given but empty": no value stays no value, while text of blanks is
// still a value after cleaning.
std::optional<std::string> Collapsed(const std::optional<std::string>& text) {
    return text ? std::optional(NakamaUtil::CleanUpWhiteSpace(*text)) : std::nullopt;
}

// Throws instead of returning a flag, so the calling operation stops and logs in its own catch.
// Level 120 fails a minimum of 150; level 150 passes it.
void CheckLevelFor(int minLevel) {
    const int level = StaticPlayerPref::LastOpenedLevel();
    if (level < minLevel) {
        throw std::invalid_argument(fmt::format("Player level ({}) is too low for min level ({})", level, minLevel));
    }
}

// The team is looked up when the lambda runs on the main thread, so nothing is raised if the
// player has lost the team by then.
void TellTeamInfoChanged() {
    MainThread::Run([] {
        if (const auto& team = NakamaTeamManager::CurrentUserTeam()) NakamaTeamManager::TeamInfoChanged.Raise(*team);
    });
}

}  // namespace

// Checks that need no server come first, then the session, then the withdrawal of an earlier
// request, then a fresh read of the team. Only when that read leaves no team is the group created.
// Any exception on the way is logged and gives no value.
Task<std::optional<NakamaTeamManager::NakamaTeam>> NakamaTeamManager::CreateTeamAsync(
    std::optional<std::string> name, std::optional<std::string> description, std::string avatarId, bool isOpen,
    int minLevel) {
    try {
        name = Collapsed(name);
        description = Collapsed(description);
        if (!name || !IsTeamNameValid(*name))
            throw std::invalid_argument("Team name not allowed: " + name.value_or(""));
        // A team may go without a description: it is sent as an empty one.
        if (description && !IsTeamDescriptionValid(*description)) {
            throw std::invalid_argument("Team description not allowed: " + description.value_or(""));
        }
        CheckLevelFor(minLevel);
        const GameServerSession session = co_await NeedSession(sessionProvider);
        // Must precede the refresh: a pending request also counts as the current team, so leaving
        // it in place would make the check below refuse the player.
        co_await CancelPreviousJoinRequestsAsync(session);
        co_await RefreshCurrentUserTeamAsync(session);
        if (CurrentUserTeam()) throw std::runtime_error("Player is already in a team.");

        const std::string region = userRegionService->UserRegionCode();
        // The score starts as the player's own earned stars, since the creator is the first
        // member.
        const NakamaTeamMetadata metadata{.score = LevelStarController::GetEarnedStarCount(), .min_level = minLevel};
        const ApiRpc reply = co_await Rpc::RpcCreateTeamAsync(*client, session, *name, description.value_or(""),
                                                              teamCapacity, isOpen, metadata, region, avatarId);
        NakamaApiGroup group = FromJson<NakamaApiGroup>(reply.payload);
        // The task is kept and awaited only after the team is set, so the local team and its
        // events do not wait for the score reply.
        const Task<ApiRpc> score = Rpc::RpcUpdateTeamScoreAsync(*client, session, group.id);
        // Puts the values just sent into the group, so that ConvertGroupToTeam takes score and
        // minimum level from them and not from the reply.
        group.metadata = ToJsonValue(metadata).ToString();
        const NakamaTeam team = ConvertGroupToTeam(group, TeamUserRole::SuperAdmin);
        SetCurrentUserTeam(team);
        co_await score;
        co_return team;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    co_return std::nullopt;
}

Task<bool> NakamaTeamManager::UpdateTeamAsync(std::optional<std::string> avatarUrl,
                                              std::optional<std::string> description, std::optional<bool> isOpen,
                                              std::optional<int> minLevel) {
    // With nothing to change it returns false without a log entry or a request. A blank
    // description counts as nothing on its own, but goes along as an empty one when another field
    // is given.
    if (!avatarUrl && (!description || IsBlank(*description)) && !isOpen && !minLevel) co_return false;
    try {
        description = Collapsed(description);
        if (description && !IsTeamDescriptionValid(*description)) {
            throw std::invalid_argument("Team description not allowed: " + *description);
        }
        // The player's own level is tested before any request; the limit set by the other members
        // needs the team's records and follows further down.
        if (minLevel) CheckLevelFor(*minLevel);
        const GameServerSession session = co_await NeedSession(sessionProvider);
        // Reads the team anew so that the role check below rests on what the server last reported.
        co_await RefreshCurrentUserTeamAsync(session);
        if (!CurrentUserTeam()) throw std::runtime_error("Player isn't in a team.");
        if (!TeamUserRoleExtensions::CanUpdateTeam(CurrentUserRole())) {
            throw std::runtime_error("Player cannot update team.");
        }
        const std::optional<NakamaTeamRecords> details = co_await GetTeamDetailsAsync(*CurrentUserTeam());
        if (!details) throw std::runtime_error("The team's details can't be read.");
        // A lowest member level of 137 gives 100: a new minimum of 100 passes and 150 throws. A
        // team without rows throws here too, and the update ends as false, even when no minimum
        // level was asked for.
        const int highest = details->HighestMinLevel();
        if (minLevel && *minLevel > highest) {
            throw std::invalid_argument(fmt::format("Player level (team) is too low for min level ({})", *minLevel));
        }
        // Fields without a value are passed on as such and not filled in from the current team.
        co_await Rpc::RpcUpdateTeamAsync(*client, session, CurrentUserTeam()->Id, description, isOpen, minLevel);
        co_return true;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    co_return false;
}

// Refusals are thrown before the first call that changes membership, and each ends as Failed with
// a log entry. After joining, the score is updated and the current team read again, so local state
// follows the server.
Task<TeamJoinResult> NakamaTeamManager::TryJoinTeamAsync(std::string teamId) {
    try {
        const GameServerSession session = co_await NeedSession(sessionProvider);
        co_await RefreshCurrentUserTeamAsync(session);
        if (CurrentUserTeam()) throw std::runtime_error("Player is already in a team.");
        const std::optional<NakamaApiGroup> group = co_await Rpc::RpcSearchTeamByIdAsync(*client, session, teamId);
        if (!group) throw std::runtime_error(fmt::format("No team {}", teamId));
        // The conversion serves only to read the minimum level out of the metadata, so the role
        // given is None and the team is not kept. A group without metadata has a minimum of 0.
        if (StaticPlayerPref::LastOpenedLevel() < ConvertGroupToTeam(*group, TeamUserRole::None).MinLevel) {
            throw std::runtime_error("Player level is not high enough.");
        }
        if (co_await Rpc::RpcIsBannedFromTeam(*client, session, teamId)) {
            throw std::runtime_error("Player is banned from team.");
        }
        co_await CancelPreviousJoinRequestsAsync(session);
        co_await client->JoinGroupAsync(session, teamId);
        co_await Rpc::RpcUpdateTeamScoreAsync(*client, session, teamId);
        co_await RefreshCurrentUserTeamAsync(session);
        // The group is read again after the join, and its open flag tells the outcome: an open
        // team gives Joined, a closed one Pending.
        const std::optional<NakamaApiGroup> joined = co_await Rpc::RpcSearchTeamByIdAsync(*client, session, teamId);
        if (!joined) throw std::runtime_error(fmt::format("No team {}", teamId));
        co_return joined->open ? TeamJoinResult::Joined : TeamJoinResult::Pending;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    co_return TeamJoinResult::Failed;
}

Task<> NakamaTeamManager::LeaveTeamAsync() {
    try {
        const GameServerSession session = co_await NeedSession(sessionProvider);
        co_await RefreshCurrentUserTeamAsync(session);
        if (!CurrentUserTeam()) throw std::runtime_error("Player isn't in a team.");
        // A copy, because the current team is cleared below while the id is still needed for the
        // score update.
        const NakamaTeam team = *CurrentUserTeam();
        const TeamUserRole role = team.CurrentUserRole;
        // True when the super admin is the sole member left. The remaining requests are then
        // rejected while the team is still current, and the score update after leaving is skipped.
        const bool ending = role == TeamUserRole::SuperAdmin && team.MemberCount == 1;
        if (role == TeamUserRole::JoinRequest) {
            // A pending request is withdrawn through the client's own call; real membership ends
            // through the game's remote procedure.
            co_await client->LeaveGroupAsync(session, team.Id);
        } else {
            if (ending) co_await RejectAllJoinRequestsAsync();
            co_await Rpc::RpcLeaveTeamAsync(*client, session, team.Id);
        }
        // Reached only if the server call did not throw, so a failed attempt to leave keeps the
        // team.
        SetCurrentUserTeam(std::nullopt);
        if (!ending) co_await Rpc::RpcUpdateTeamScoreAsync(*client, session, team.Id);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

// Shared body of the four member calls. The word must be one of promote, demote, ban or kick, as
// the wrappers below pass it; another word would match no request and still return true.
Task<bool> NakamaTeamManager::ChangeMemberAsync(std::string memberId, std::string change) {
    try {
        const GameServerSession session = co_await NeedSession(sessionProvider);
        // Ban and kick read the team anew first, while promote and demote work with the team
        // already held.
        const bool refreshes = change == "ban" || change == "kick";
        if (refreshes) co_await RefreshCurrentUserTeamAsync(session);
        if (!CurrentUserTeam()) throw std::runtime_error("Player isn't in a team.");
        // The id is copied because the current team may be replaced while a request is awaited.
        const std::string teamId = CurrentUserTeam()->Id;
        const std::vector<std::string> members{memberId};
        if (change == "promote") co_await client->PromoteGroupUsersAsync(session, teamId, members);
        if (change == "demote") co_await client->DemoteGroupUsersAsync(session, teamId, members);
        if (change == "ban") co_await client->BanGroupUsersAsync(session, teamId, members);
        if (change == "kick") co_await client->KickGroupUsersAsync(session, teamId, members);
        // Raised directly, because another member's new standing changes neither the player's role
        // nor the team's id, and SetCurrentUserTeam would have nothing to report.
        TellTeamInfoChanged();
        co_return true;
    } catch (const std::exception& error) {
        if (change == "promote" || change == "demote") {
            Log::Error("{} failed to {} {}: {}", sessionProvider->CurrentUserId(), change, memberId, error.what());
        } else {
            Log::Error("{}", error.what());
        }
    }
    co_return false;
}

// The result is dropped here, so a failed promotion shows only in the log; ban and kick hand
// theirs to the caller.
Task<> NakamaTeamManager::PromoteMemberAsync(std::string memberId) {
    co_await ChangeMemberAsync(std::move(memberId), "promote");
}

Task<> NakamaTeamManager::DemoteMemberAsync(std::string memberId) {
    co_await ChangeMemberAsync(std::move(memberId), "demote");
}

Task<bool> NakamaTeamManager::BanMemberAsync(std::string memberId) {
    return ChangeMemberAsync(std::move(memberId), "ban");
}

Task<bool> NakamaTeamManager::KickMemberAsync(std::string memberId) {
    return ChangeMemberAsync(std::move(memberId), "kick");
}

}  // namespace glimmer::online
