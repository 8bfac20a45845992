#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/socket/socket_contract.h"
#include "online/startup/nakama_client_pair.h"
#include "online/startup/session_provider.h"
#include "online/startup/user_region_service.h"
#include "online/teams/team_user_role.h"
#include "platform/runtime/event.h"
#include "platform/services/game_server.h"
#include "platform/text/json.h"

namespace glimmer::online {

class VexorLeaderboardRecord;
class NakamaLeaderboardManager;

/// A group as the game's own remote procedures give it.
struct NakamaApiGroup {
    std::string avatar_url, create_time, creator_id, description;
    int edge_count = 0;
    std::string id, lang_tag;
    int max_count = 0;
    std::string metadata, name;
    bool open = false;
    std::string update_time;

    GLIMMER_JSON_FIELDS(avatar_url, create_time, creator_id, description, edge_count, id, lang_tag, max_count, metadata,
                        name, open, update_time)

    static NakamaApiGroup From(const ApiGroup& group);
};

/// The team avatars, in their order; pictures go by their art names. An empty list shows no picture.
struct TeamAvatarStorage {
    std::vector<std::string> avatars;

    int Count() const { return static_cast<int>(avatars.size()); }
    /// Keeps the sign of the index: -3 of 10 stays -3.
    int GetValidIndex(int index) const { return avatars.empty() ? index : index % Count(); }
    /// A negative index counts from the end.
    std::string operator[](int index) const;
};

/// A session from the provider, or a failure that says there is none.
Task<GameServerSession> NeedSession(std::shared_ptr<ISessionProvider> sessions);

/// One player's request to join the player's team.
class TeamCandidate {
public:
    TeamCandidate(const ApiGroupUser& user, std::string teamId);
    /// From a "wants to join" notification; throws JsonError when its content is not an object of texts.
    explicit TeamCandidate(const ApiNotification& notification);

    const std::string& Id() const { return id; }
    const std::optional<std::string>& TeamId() const { return teamId; }
    std::optional<std::string> DisplayName;

private:
    std::string id;
    std::optional<std::string> teamId;
};

enum class TeamJoinResult { Failed = 0, Pending = 1, Joined = 2 };

/// Teams are groups on the server. The manager keeps the player's current team and role, process-wide, tells when
/// either changes, reads them anew from the server, keeps the player's leaderboard record in step with the team, and
/// hears the team's socket messages. No game screen calls it: the testers' tools do.
class NakamaTeamManager final : public Tracked,
                                public ISocketMessageListener,
                                public std::enable_shared_from_this<NakamaTeamManager> {
public:
    static constexpr int TeamCapacity = 50;
    static constexpr int TeamQueryLimit = 50;
    static constexpr int TeamMinLevelIncrement = 50;
    static constexpr int TeamNameMaxLength = 15;
    static constexpr int TeamDescMaxLength = 25;
    static constexpr int TeamNameMinLength = 3;

    struct NakamaTeamMetadata {
        int score = 0;
        int min_level = 0;
        GLIMMER_JSON_FIELDS(score, min_level)
    };

    struct NakamaTeamMetadataChange {
        std::optional<int> score, min_level;
        GLIMMER_JSON_FIELDS(score, min_level)
    };

    struct NakamaTeam {
        std::string Id;
        std::string Icon;
        int IconIndex = 0;
        std::string Name, Description;
        int Score = 0, MinLevel = 0, MemberCount = 0;
        std::optional<std::vector<std::string>> MemberIds;
        bool IsOpen = false;
        TeamUserRole CurrentUserRole = TeamUserRole::None;

        std::string ToLogString() const;
    };

    struct NakamaTeamRecords {
        NakamaTeam Team;
        std::vector<VexorLeaderboardRecord> MemberRecords;
        /// Throws std::logic_error for a team without rows.
        int HighestMinLevel() const;
    };

    /// Installed by the manager for every conversion.
    static inline TeamAvatarStorage AvatarStorage;

    NakamaTeamManager(std::shared_ptr<const NakamaClientPair> client, int teamCapacity,
                      std::shared_ptr<ISessionProvider> sessionProvider,
                      std::shared_ptr<IUserRegionService> userRegionService,
                      std::shared_ptr<NakamaLeaderboardManager> leaderboardManager, TeamAvatarStorage avatarStorage);
    ~NakamaTeamManager() override;

    int Capacity() const { return teamCapacity; }

    /// Reads the player's team from the server and sets it; a failure is logged and changes nothing.
    Task<> RefreshCurrentUserTeamAsync();
    Task<> RefreshCurrentUserTeamAsync(SessionTask sessionTask);
    Task<> RefreshCurrentUserTeamAsync(GameServerSession session);

    ISocketManager* SocketManager() const override { return socketManager; }
    void SetSocketManager(ISocketManager* manager) override { socketManager = manager; }
    /// A group event while the player is a member reads the team anew.
    void OnReceivedChannelMessage(const ApiChannelMessage& message) override;
    /// Being let in reads the team anew.
    void OnReceivedNotification(const ApiNotification& notification) override;

    // What can be read of teams without changing any. Each logs its own failure and gives an empty result.
    /// The current team, read anew, with its members' leaderboard rows.
    Task<std::optional<NakamaTeamRecords>> GetTeamDetailsAsync();
    /// The team of this exact name.
    Task<std::optional<NakamaTeamRecords>> GetTeamDetailsAsync(std::string groupName);
    /// A given team; its member ids are read once and kept on the team that comes back.
    Task<std::optional<NakamaTeamRecords>> GetTeamDetailsAsync(NakamaTeam team);
    /// Names that hold the text, by the server's rule of case.
    Task<std::vector<NakamaTeam>> SearchTeamsAsync(std::string searchInput);
    /// Names that hold the text in any case, through the game's own search.
    Task<std::vector<NakamaTeam>> SearchTeamsCaseInsensitiveAsync(std::string searchInput);
    /// The team of this exact name, if there is one.
    Task<std::vector<NakamaTeam>> GetTeamAsync(std::string teamName);
    /// Teams of the player's region whose minimum level the player meets, the highest minimum first.
    Task<std::vector<NakamaTeam>> GetRecommendedTeamsAsync();
    static TeamUserRole DetermineUserRoleForGroup(const std::optional<std::string>& joinRequestedTeamId,
                                                  const NakamaApiGroup& group);

    // What changes teams on the server. Each checks what it can first, logs its own failure and gives a failure value.
    /// Makes the player the new team's super admin.
    Task<std::optional<NakamaTeam>> CreateTeamAsync(std::optional<std::string> name,
                                                    std::optional<std::string> description, std::string avatarId,
                                                    bool isOpen, int minLevel);
    /// The avatar counts only as a wish to change something: the server's update has no place for it.
    Task<bool> UpdateTeamAsync(std::optional<std::string> avatarUrl, std::optional<std::string> description,
                               std::optional<bool> isOpen = {}, std::optional<int> minLevel = {});
    Task<TeamJoinResult> TryJoinTeamAsync(std::string teamId);
    /// Leaves the current team, or withdraws the request to join it.
    Task<> LeaveTeamAsync();
    Task<> PromoteMemberAsync(std::string memberId);
    Task<> DemoteMemberAsync(std::string memberId);
    Task<bool> BanMemberAsync(std::string memberId);
    Task<bool> KickMemberAsync(std::string memberId);

    // Those who asked to join the player's team, and the names that go with them.
    /// In the order they came, at most one a player.
    std::vector<TeamCandidate>& JoinRequests() { return joinRequests; }
    /// After the list or a candidate's name changed; on the main thread.
    static inline Event<> JoinRequestsChanged;
    /// The names of users seen in this run; it only grows.
    static inline std::map<std::string, std::string> DisplayNameCache;
    Task<> RefreshJoinRequestsAsync();
    void HandleJoinRequestNotification(const ApiNotification& notification);
    bool IsNewJoinRequest(const TeamCandidate& request) const;
    Task<> GetCandidateDisplayNameAsync(std::string candidateId);
    /// Keeps the user's name in the cache and hands it to `callback`; a failure is logged and calls nothing.
    Task<> GetDisplayNameAsync(std::string userId, std::function<void(const std::string& name)> callback = {});
    /// The current team's members' names, once a run; a failure leaves it to be tried again.
    Task<> PopulateDisplayNameCacheOnce();
    void LogDisplayNameCache();
    /// Up to 50 requests to the current team, as the server lists them.
    Task<std::vector<TeamCandidate>> GetJoinRequestsAsync();
    void AddUniqueRequests(const std::vector<TeamCandidate>& requests);
    void AddUniqueRequest(const TeamCandidate& request);
    void RemoveJoinRequest(const std::string& candidateId);
    Task<> AcceptJoinRequestAsync(std::string candidateId);
    Task<> RejectJoinRequestAsync(std::string candidateId);
    Task<> RejectAllJoinRequestsAsync();
    /// Withdraws the player's own earlier request; its failure goes to the caller.
    Task<> CancelPreviousJoinRequestsAsync(GameServerSession session);

    /// From the opening level of teams on.
    static bool IsFeatureEnabled();
    /// The highest team minimum level that the player meets.
    static int HighestMinLevelForPlayer();

    /// Throws JsonError for metadata that cannot be read.
    static NakamaTeam ConvertGroupToTeam(const NakamaApiGroup& group, TeamUserRole userRole);
    static NakamaTeam ConvertGroupToTeam(const ApiGroup& group, TeamUserRole userRole);
    static int GetAvatarIndex(const NakamaApiGroup& group);
    static std::string GetAvatarOrDefault(const NakamaApiGroup& group);
    static int DetermineHighestMinLevelFor(int playerLevel) {
        return playerLevel / TeamMinLevelIncrement * TeamMinLevelIncrement;
    }
    static bool IsTeamNameValid(std::string_view text);
    static bool IsTeamDescriptionValid(std::string_view text);

    /// The player's team, or the one the player asked to join; none without either. Kept in memory only.
    static const std::optional<NakamaTeam>& CurrentUserTeam() { return currentUserTeam; }
    static TeamUserRole CurrentUserRole() {
        return currentUserTeam ? currentUserTeam->CurrentUserRole : TeamUserRole::None;
    }
    /// The team's id or the player's role changed. Raised on the main thread with the team of that moment.
    static inline Event<std::optional<NakamaTeam>> TeamChanged;
    /// The same team and role, with another member count.
    static inline Event<NakamaTeam> TeamInfoChanged;
    /// Raises whichever of the two the change calls for.
    static void SetCurrentUserTeam(std::optional<NakamaTeam> team);

private:
    /// On every team change: the player's leaderboard record carries the team.
    void UpdatePlayerLeaderboardRecordMetadata(std::optional<NakamaTeam> newTeam);
    Task<> UpdatePlayerLeaderboardRecordMetadataAsync(std::optional<NakamaTeam> newTeam);

    Task<> AnswerJoinRequestAsync(std::string candidateId, bool accept);
    Task<bool> ChangeMemberAsync(std::string memberId, std::string change);

    /// The group that the player asked to join, if any.
    Task<std::optional<std::string>> JoinRequestedTeamIdAsync(GameServerSession session);

    std::shared_ptr<const NakamaClientPair> client;
    int teamCapacity;
    std::shared_ptr<ISessionProvider> sessionProvider;
    std::shared_ptr<IUserRegionService> userRegionService;
    std::shared_ptr<NakamaLeaderboardManager> leaderboardManager;
    ISocketManager* socketManager = nullptr;
    std::vector<TeamCandidate> joinRequests;

    static inline std::optional<NakamaTeam> currentUserTeam;
    /// The one manager that the start-up builds, which keeps the join requests of the current team.
    static inline NakamaTeamManager* theManager = nullptr;
    static inline bool isCacheInitialized = false;
};

}  // namespace glimmer::online
