#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/leaderboards/vexor_leaderboard_record.h"
#include "online/startup/nakama_client_pair.h"
#include "online/teams/nakama_team_manager.h"

namespace glimmer::online {

/// The game's own functions on the server: their ids, and payloads written byte for byte as the server code reads
/// them, with no blanks and the keys in their fixed order.
class NakamaClientRpcExtensions {
public:
    struct LeaderboardRpcEntry {
        std::string DisplayName;
        ApiLeaderboardRecord Record;
        /// The display name, or the record's own user name when that is empty.
        std::string Username() const { return DisplayName.empty() ? Record.username : DisplayName; }
    };
    struct LeaderboardRpcResponse {
        std::vector<LeaderboardRpcEntry> Records;
        static LeaderboardRpcResponse Default() { return {}; }
    };
    struct FreePlayRequests {
        std::vector<Json> requests;
    };

    using Client = NakamaClientPair;
    using Session = GameServerSession;

    static Task<ApiRpc> RpcWriteRecordAsync(const Client& client, const Session& session,
                                            std::string_view leaderBoardIdLocal, int score, int subScore,
                                            const std::optional<VexorLeaderboardRecordMetadata>& metadata);
    static Task<ApiRpc> RpcLeaderboardUpdateRecordMetadataAsync(const Client& client, const Session& session,
                                                                const VexorLeaderboardRecordMetadata& metadata);
    static Task<ApiRpc> RpcCreateTeamAsync(const Client& client, const Session& session, std::string_view name,
                                           std::string_view description, int teamCapacity, bool isOpen,
                                           const NakamaTeamManager::NakamaTeamMetadata& teamMetadata,
                                           std::string_view langTag, std::string_view avatarUrl);
    static Task<ApiRpc> RpcUpdateTeamAsync(const Client& client, const Session& session, std::string_view teamId,
                                           const std::optional<std::string>& description, std::optional<bool> isOpen,
                                           std::optional<int> minLevel);
    static Task<ApiRpc> RpcLeaveTeamAsync(const Client& client, const Session& session, std::string_view teamId);
    static Task<ApiRpc> RpcUpdateTeamScoreAsync(const Client& client, const Session& session, std::string_view teamId);
    static Task<ApiRpc> RpcSearchTeams(const Client& client, const Session& session, std::string_view input);
    static Task<ApiRpc> RpcFilterTeamsAsync(const Client& client, const Session& session, int minLevel,
                                            std::string_view regionCode);
    static Task<ApiRpc> RpcSearchTeamsByIdAsync(const Client& client, const Session& session,
                                                const std::vector<std::string>& teamIds);
    static Task<std::optional<NakamaApiGroup>> RpcSearchTeamByIdAsync(Client client, Session session,
                                                                      std::string teamId);
    static Task<bool> RpcIsBannedFromTeam(Client client, Session session, std::string teamId);
    static Task<bool> RpcSendFreePlay(Client client, Session session, std::string recipientId);
    static Task<std::vector<Json>> RpcGetTeamFreePlayRequests(Client client, Session session, std::string teamId);
    static Task<ApiRpc> RpcChangeDisplayNameAsync(const Client& client, const Session& session,
                                                  std::string_view displayName);
    static Task<LeaderboardRpcResponse> RpcGetLeaderboardRecordsAsync(Client client, Session session,
                                                                      std::string leaderboardId);

    /// A JSON string as the payloads write it: only quotes, backslashes and control characters escaped.
    static std::string Quote(std::string_view text);
    static std::string MetadataJson(const VexorLeaderboardRecordMetadata& metadata);
    /// Reads the ban check's answer; a word that is no boolean counts as banned.
    static bool ReadBanned(std::string_view payload);
    /// Throws JsonError for a payload that is no list of groups.
    static std::vector<NakamaApiGroup> ReadGroups(std::string_view payload);
};

}  // namespace glimmer::online
