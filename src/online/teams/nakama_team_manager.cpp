/*
 * Turns server groups into team values and keeps the player's one current team in static state. A
 * refresh goes from session to group list to ConvertGroupToTeam and ends in SetCurrentUserTeam,
 * which compares old with new and picks the event to raise. TeamChanged then comes back to the
 * manager, which writes the team into the player's leaderboard record. Socket messages and
 * notifications start the same refresh. The constructor has to run before a conversion can give a
 * picture, because it fills the static avatar list.
 */
#include "online/teams/nakama_team_manager.h"

#include <stdexcept>

#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "online/leaderboards/vexor_leaderboard_record.h"
#include "online/rpc/nakama_client_rpc_extensions.h"
#include "online/startup/nakama_initializer.h"
#include "online/teams/input_validator.h"
#include "platform/runtime/log.h"

namespace glimmer::online {
namespace {

/// Any 32-bit hash serves, as long as a name always gets the same avatar.
int NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    // Unsigned arithmetic wraps on overflow by definition, and reading each byte as unsigned gives
    // the same hash where plain char is signed.
    for (const unsigned char byte : name) hash = (hash ^ byte) * 16777619u;
    // The result may be negative. An empty name leaves the start value, which becomes -2128831035;
    // with 10 avatars GetValidIndex makes that -5 and the storage shows entry 5.
    return static_cast<int32_t>(hash);
}

}  // namespace

// Brings the client library's group into the shape the remote procedures use, so that one
// ConvertGroupToTeam serves both sources.
NakamaApiGroup NakamaApiGroup::From(const ApiGroup& group) {
    return {.avatar_url = group.avatarUrl,
            .create_time = group.createTime,
            .creator_id = group.creatorId,
            .description = group.description,
            .edge_count = group.edgeCount,
            .id = group.id,
            .lang_tag = group.langTag,
            .max_count = group.maxCount,
            .metadata = group.metadata,
            .name = group.name,
            .open = group.open,
            .update_time = group.updateTime};
}

std::string TeamAvatarStorage::operator[](int index) const {
    // This check must come first: with a count of 0 the loop below would never reach zero and the
    // remainder would divide by zero. With 10 avatars, -3 becomes 7 and 23 becomes 3.
    if (avatars.empty()) return {};
    while (index < 0) index += Count();
    return avatars[index % Count()];
}

std::string NakamaTeamManager::NakamaTeam::ToLogString() const {
    return fmt::format("Team(Id={} Name={} CurrentUserRole={} Score={} MemberCount={} MinLevel={} IsOpen={})", Id, Name,
                       EnumName(CurrentUserRole), Score, MemberCount, MinLevel, IsOpen ? "True" : "False");
}

// The weakest member sets the limit, rounded down to a step of 50: members at 210, 137 and 180
// give 100, and a lowest level of 49 gives 0.
int NakamaTeamManager::NakamaTeamRecords::HighestMinLevel() const {
    if (MemberRecords.empty()) throw std::logic_error("A team without members has no lowest level");
    int lowest = MemberRecords.front().Level();
    for (const VexorLeaderboardRecord& row : MemberRecords) lowest = std::min(lowest, row.Level());
    return DetermineHighestMinLevelFor(lowest);
}

// An avatar_url that parses as a number is the index itself, wrapped to the list: "23" of 10 gives
// 3. Any other text falls back to the hash of the name, so renaming such a team can change its
// picture.
int NakamaTeamManager::GetAvatarIndex(const NakamaApiGroup& group) {
    const std::optional<int> number = TryParse<int>(group.avatar_url);
    return AvatarStorage.GetValidIndex(number ? *number : NameHash(group.name));
}

std::string NakamaTeamManager::GetAvatarOrDefault(const NakamaApiGroup& group) {
    return AvatarStorage[GetAvatarIndex(group)];
}

NakamaTeamManager::NakamaTeam NakamaTeamManager::ConvertGroupToTeam(const NakamaApiGroup& group,
                                                                    TeamUserRole userRole) {
    // Empty metadata is read as JSON null, which gives no value instead of a parse error; score
    // and minimum level then become 0. MemberIds stays unset here.
    const std::optional<NakamaTeamMetadata> metadata =
        FromJson<std::optional<NakamaTeamMetadata>>(group.metadata.empty() ? "null" : group.metadata);
    return {.Id = group.id,
            .Icon = GetAvatarOrDefault(group),
            .IconIndex = GetAvatarIndex(group),
            .Name = group.name,
            .Description = group.description,
            .Score = metadata ? metadata->score : 0,
            .MinLevel = metadata ? metadata->min_level : 0,
            .MemberCount = group.edge_count,
            .IsOpen = group.open,
            .CurrentUserRole = userRole};
}

NakamaTeamManager::NakamaTeam NakamaTeamManager::ConvertGroupToTeam(const ApiGroup& group, TeamUserRole userRole) {
    return ConvertGroupToTeam(NakamaApiGroup::From(group), userRole);
}

// Accepts 3 to 15 in length, both ends included in the limits handed over. CreateTeamAsync
// collapses white space first, so the cleaned text is what gets measured.
bool NakamaTeamManager::IsTeamNameValid(std::string_view text) {
    return InputValidator::IsInputValidAllowWhiteSpace(text, TeamNameMinLength, TeamNameMaxLength);
}

bool NakamaTeamManager::IsTeamDescriptionValid(std::string_view text) {
    return InputValidator::IsInputValidAllowEmptyOrWhiteSpace(text, 0, TeamDescMaxLength);
}

void NakamaTeamManager::SetCurrentUserTeam(std::optional<NakamaTeam> team) {
    // Id, count and role are copied out before the move below overwrites the team they are
    // compared with.
    const std::optional<std::string> oldId = currentUserTeam ? std::optional(currentUserTeam->Id) : std::nullopt;
    const std::optional<int> oldCount = currentUserTeam ? std::optional(currentUserTeam->MemberCount) : std::nullopt;
    const TeamUserRole oldRole = CurrentUserRole();
    currentUserTeam = std::move(team);
    const std::optional<std::string> newId = currentUserTeam ? std::optional(currentUserTeam->Id) : std::nullopt;
    if (newId != oldId || CurrentUserRole() != oldRole) {
        // The lambda captures nothing and reads the static team when it runs, so listeners get the
        // latest team even if it was set again in between.
        MainThread::Run([] { TeamChanged.Raise(currentUserTeam); });
    } else {
        // With id and role unchanged, a count going from 12 to 13 raises TeamInfoChanged; a new
        // score or description alone raises neither event.
        if (currentUserTeam && std::optional(currentUserTeam->MemberCount) != oldCount) {
            MainThread::Run([] {
                if (currentUserTeam) TeamInfoChanged.Raise(*currentUserTeam);
            });
        }
        // The same team and role: an editor's list of requests is read anew, anyone else's let go.
        if (theManager && TeamUserRoleExtensions::CanUpdateTeam(CurrentUserRole())) {
            theManager->RefreshJoinRequestsAsync();
        } else if (theManager) {
            theManager->joinRequests.clear();
        }
    }
}

// Turns a missing session into an exception, so that callers handle it in the same catch block as
// a failed request.
Task<GameServerSession> NeedSession(std::shared_ptr<ISessionProvider> sessions) {
    const std::optional<GameServerSession> session = co_await sessions->PrepareSessionAsync();
    if (!session) throw std::runtime_error("No game-server session");
    co_return *session;
}

NakamaTeamManager::NakamaTeamManager(std::shared_ptr<const NakamaClientPair> client, int teamCapacity,
                                     std::shared_ptr<ISessionProvider> sessionProvider,
                                     std::shared_ptr<IUserRegionService> userRegionService,
                                     std::shared_ptr<NakamaLeaderboardManager> leaderboardManager,
                                     TeamAvatarStorage avatarStorage)
    : client(std::move(client)),
      teamCapacity(teamCapacity),
      sessionProvider(std::move(sessionProvider)),
      userRegionService(std::move(userRegionService)),
      leaderboardManager(std::move(leaderboardManager)) {
    // The list is static because the conversions are static too. While it is empty, pictures come
    // out as empty text and GetAvatarIndex returns its number unwrapped.
    AvatarStorage = std::move(avatarStorage);
    TeamChanged.Subscribe(this, &NakamaTeamManager::UpdatePlayerLeaderboardRecordMetadata);
    // From here on SetCurrentUserTeam can reach this manager's join requests; while the pointer is
    // null it leaves them alone.
    theManager = this;
}

NakamaTeamManager::~NakamaTeamManager() {
    // Compares first, so that destroying an older manager does not unhook a newer one that has
    // taken its place.
    if (theManager == this) theManager = nullptr;
}

Task<> NakamaTeamManager::RefreshCurrentUserTeamAsync() {
    return RefreshCurrentUserTeamAsync(sessionProvider->PrepareSessionAsync());
}

// Covers a failed or empty session; errors from the group request are caught in the overload that
// takes the session itself.
Task<> NakamaTeamManager::RefreshCurrentUserTeamAsync(SessionTask sessionTask) {
    try {
        const std::optional<GameServerSession> session = co_await sessionTask;
        if (!session) throw std::runtime_error("No game-server session");
        co_await RefreshCurrentUserTeamAsync(*session);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

Task<> NakamaTeamManager::RefreshCurrentUserTeamAsync(GameServerSession session) {
    try {
        // Asks for one group only, and that entry decides the team, whether the player belongs to
        // it or has merely asked to join.
        const std::vector<ApiUserGroup> groups =
            co_await client->ListUserGroupsAsync(session, session.UserId(), std::nullopt, 1);
        // A successful reply without groups clears the team, whereas a failed request skips this
        // and keeps the old one.
        if (groups.empty()) {
            SetCurrentUserTeam(std::nullopt);
            co_return;
        }
        const auto role = static_cast<TeamUserRole>(groups.front().state);
        const NakamaTeam team = ConvertGroupToTeam(groups.front().group, role);
        // A ban leaves the team as it was.
        if (TeamUserRoleExtensions::IsTeamMember(role)) {
            // The team is set before the names are fetched, since the name cache is filled from
            // the current team's members. The fetch is not awaited.
            SetCurrentUserTeam(team);
            PopulateDisplayNameCacheOnce();
        } else if (TeamUserRoleExtensions::IsTeamCandidate(role)) {
            SetCurrentUserTeam(team);
        }
    } catch (const ApiResponseException& error) {
        // Handled apart from other errors, because an API reply may mean that the stored session
        // has to be dropped.
        NakamaInitializer::ClearSessionIfUnauthorized(error);
        Log::Error("{}", error.what());
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

void NakamaTeamManager::UpdatePlayerLeaderboardRecordMetadata(std::optional<NakamaTeam> newTeam) {
    // An event handler returns nothing, so the task is started and not awaited; its errors end in
    // its own log.
    UpdatePlayerLeaderboardRecordMetadataAsync(std::move(newTeam));
}

Task<> NakamaTeamManager::UpdatePlayerLeaderboardRecordMetadataAsync(std::optional<NakamaTeam> newTeam) {
    // At level 0 nothing is sent. Otherwise a player without a team sends Empty, which replaces
    // the team fields written earlier.
    if (StaticPlayerPref::LastOpenedLevel() == 0) co_return;
    VexorLeaderboardRecordMetadata metadata = VexorLeaderboardRecordMetadata::Empty;
    if (newTeam) {
        metadata = {.TeamId = newTeam->Id,
                    .TeamName = newTeam->Name,
                    .TeamAvatarIndex = newTeam->IconIndex,
                    .TeamUserRole = newTeam->CurrentUserRole};
    }
    try {
        const std::optional<GameServerSession> session = co_await sessionProvider->PrepareSessionAsync();
        if (!session) throw std::runtime_error("No game-server session");
        co_await NakamaClientRpcExtensions::RpcLeaderboardUpdateRecordMetadataAsync(*client, *session, metadata);
        Log::Info("Updated leaderboard record metadata.");
    } catch (const std::exception& error) {
        Log::Error("Failed to update record metadata: {}", error.what());
    }
}

void NakamaTeamManager::OnReceivedChannelMessage(const ApiChannelMessage& message) {
    // Both conditions must hold: a player whose request is still pending does not refresh on group
    // messages and learns of acceptance by notification.
    if (TeamUserRoleExtensions::IsTeamMember(CurrentUserRole()) && IsGroupMessage(message.code)) {
        RefreshCurrentUserTeamAsync();
    }
}

void NakamaTeamManager::OnReceivedNotification(const ApiNotification& notification) {
    // Acceptance is not tied to the role held here, which may still be that of a candidate. Join
    // requests, by contrast, matter only to someone who can update the team.
    if (notification.code == static_cast<int>(NakamaNotificationCode::CurrentPlayerAcceptedToGroup)) {
        RefreshCurrentUserTeamAsync();
    } else if (notification.code == static_cast<int>(NakamaNotificationCode::UserWantsToJoinGroup) &&
               TeamUserRoleExtensions::CanUpdateTeam(CurrentUserRole())) {
        HandleJoinRequestNotification(notification);
    }
}

bool NakamaTeamManager::IsFeatureEnabled() {
    return StaticPlayerPref::LastOpenedLevel() >= StaticGameVariables::TeamOpeningLevel();
}

// Rounds the player's own level down to a step of 50, so level 137 gives 100.
int NakamaTeamManager::HighestMinLevelForPlayer() {
    return DetermineHighestMinLevelFor(StaticPlayerPref::LastOpenedLevel());
}

}  // namespace glimmer::online
