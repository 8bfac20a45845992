#pragma once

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

    std::shared_ptr<const NakamaClientPair> client;
    int teamCapacity;
    std::shared_ptr<ISessionProvider> sessionProvider;
    std::shared_ptr<IUserRegionService> userRegionService;
    std::shared_ptr<NakamaLeaderboardManager> leaderboardManager;
    ISocketManager* socketManager = nullptr;

    static inline std::optional<NakamaTeam> currentUserTeam;
};

}  // namespace glimmer::online
