#pragma once

#include <optional>
#include <string>

#include "online/teams/team_user_role.h"
#include "platform/services/game_server.h"
#include "platform/text/json_value.h"

namespace glimmer::online {

/// The team that rides on a player's leaderboard record. Two are equal when their team ids are.
class VexorLeaderboardRecordMetadata {
public:
    std::optional<std::string> TeamId, TeamName;
    int TeamAvatarIndex = 0;
    online::TeamUserRole TeamUserRole = online::TeamUserRole::SuperAdmin;

    /// What a player without a team sends.
    static const VexorLeaderboardRecordMetadata Empty;

    bool operator==(const VexorLeaderboardRecordMetadata& other) const { return TeamId == other.TeamId; }
    size_t Hash() const { return TeamId ? std::hash<std::string>{}(*TeamId) : 0; }

    Json WriteJson() const;
    void ReadJson(const Json& json);
};

/// One leaderboard row: the score is the owner's last opened level and the subscore the stars, both as decimal
/// texts, and the owner is a player or, on a team board, a group.
class VexorLeaderboardRecord {
public:
    std::optional<std::string> CreateTime, ExpiryTime, LeaderboardId;
    int MaxNumScore = 0;
    std::optional<std::string> Metadata;
    int NumScore = 0;
    std::optional<std::string> OwnerId, Rank, Score, Subscore, UpdateTime, Username;
    TeamUserRole Role = TeamUserRole::None;
    int TeamAvatarIndex = 0;
    std::optional<std::string> TeamId, TeamName;

    /// Reading or setting these, or comparing, throws FormatError for a score that is no decimal number.
    int Level() const;
    void SetLevel(int value);
    int Stars() const;
    void SetStars(int value);

    static VexorLeaderboardRecord FromValues(int level, int stars, std::optional<std::string> username,
                                             std::optional<std::string> userId, int teamAvatarIndex,
                                             std::optional<std::string> teamId, std::optional<std::string> teamName,
                                             online::TeamUserRole role);
    /// A missing text counts as "0".
    static VexorLeaderboardRecord FromTexts(std::optional<std::string> score, std::optional<std::string> subScore,
                                            std::optional<std::string> username, std::optional<std::string> userId,
                                            int teamAvatarIndex, std::optional<std::string> teamId,
                                            std::optional<std::string> teamName, online::TeamUserRole role);
    static VexorLeaderboardRecord FromRecord(const ApiLeaderboardRecord& record,
                                             const std::optional<VexorLeaderboardRecordMetadata>& metadata);
    /// Reads the team from the record's metadata text. Throws JsonError for one that cannot be read.
    static VexorLeaderboardRecord FromRecord(const ApiLeaderboardRecord& record);
    /// A row read again as a server record: it keeps no metadata text, so its team is lost.
    ApiLeaderboardRecord ToRecord() const;

    /// Higher levels first, then more stars.
    int CompareTo(const VexorLeaderboardRecord* other) const;
    bool operator<(const VexorLeaderboardRecord& other) const { return CompareTo(&other) < 0; }

    Json WriteJson() const;
    void ReadJson(const Json& json);
};

}  // namespace glimmer::online
