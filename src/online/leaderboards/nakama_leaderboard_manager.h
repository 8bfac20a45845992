#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/leaderboards/leaderboard_persistence.h"
#include "online/rpc/nakama_client_rpc_extensions.h"
#include "online/startup/session_provider.h"
#include "online/startup/user_region_service.h"
#include "platform/runtime/event.h"

namespace glimmer::online {

/// One board of the server, with its rows as last fetched or loaded and its cache file.
class NakamaLeaderboardBase {
public:
    using Client = NakamaClientPair;
    using Rows = LeaderboardRows;

    NakamaLeaderboardBase(std::string id, int leaderboardEntryLimit, std::string_view fileName);
    virtual ~NakamaLeaderboardBase() = default;

    const std::string Id;
    const int LeaderboardEntryLimit;
    const Rows& Records() const { return records; }
    const std::filesystem::path& Path() const { return path; }

    /// Keeps the rows it has when the fetch gives none.
    Task<Rows> FetchAsync(GameServerSession session, std::shared_ptr<const Client> client);
    /// The rows of those owners; the board's own rows stay as they are.
    Task<Rows> FetchAsync(GameServerSession session, std::shared_ptr<const Client> client,
                          std::vector<std::string> userIds);

    static Task<std::vector<NakamaClientRpcExtensions::LeaderboardRpcEntry>> GetRecordsWithDisplayNamesAsync(
        GameServerSession session, std::shared_ptr<const Client> client, std::vector<ApiLeaderboardRecord> records);
    /// The player's own row, from the device's progress, in its place among the others.
    Rows TryAddPlayerScore(const std::string& username, const std::string& userId, Rows records) const;
    static void RemovePlayerScoreByUserId(const std::string& userId, Rows& recordList);
    Rows AddPlayerScore(const std::string& username, const std::string& userId, Rows scores, int lastOpenedLevel,
                        int stars) const;

    void Load();
    Task<> LoadAsync();
    void Save() const;
    Task<> SaveAsync() const;

protected:
    virtual Task<Rows> FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client) = 0;
    virtual Task<Rows> FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client,
                                          std::vector<std::string> userIds) = 0;

private:
    std::filesystem::path path;
    Rows records;
};

class NakamaLeaderboardPlayer final : public NakamaLeaderboardBase {
public:
    using NakamaLeaderboardBase::NakamaLeaderboardBase;

protected:
    Task<Rows> FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client) override;
    Task<Rows> FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client,
                                  std::vector<std::string> userIds) override;
};

class NakamaLeaderboardTeam final : public NakamaLeaderboardBase {
public:
    using NakamaLeaderboardBase::NakamaLeaderboardBase;

    static Task<Rows> GetRecordsWithAvatarsAsync(GameServerSession session, std::shared_ptr<const Client> client,
                                                 std::vector<ApiLeaderboardRecord> records);

protected:
    Task<Rows> FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client) override;
    Task<Rows> FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client,
                                  std::vector<std::string> userIds) override;
};

/// Never fetched, loaded or saved: nothing shows friends' rows yet.
class NakamaLeaderboardFriend final : public NakamaLeaderboardBase {
public:
    using NakamaLeaderboardBase::NakamaLeaderboardBase;

protected:
    Task<Rows> FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client) override;
    Task<Rows> FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client,
                                  std::vector<std::string> userIds) override;
};

/// The four cached boards of the server: players worldwide and of the region, teams worldwide and of the region. They
/// come from their files at once, are refreshed at most once a request period, and send the player's score.
class NakamaLeaderboardManager : public std::enable_shared_from_this<NakamaLeaderboardManager> {
public:
    static constexpr std::string_view LeaderboardIdGlobal = "GLOBAL";
    static constexpr std::string_view LeaderboardIdGlobalTeam = "GLOBAL_TEAM";

    /// Raised on the main thread after a load or a refresh.
    static inline Event<> OnLeaderboardsUpdated;

    /// Reads the four cache files at once.
    NakamaLeaderboardManager(std::shared_ptr<const NakamaClientPair> client,
                             std::shared_ptr<ISessionProvider> sessionProvider,
                             std::shared_ptr<IUserRegionService> userRegionService, int entryLimit,
                             int requestPeriodSeconds, std::function<bool()> checkConnection);

    std::string LeaderboardIdLocal() const { return userRegionService->UserRegionCode(); }
    std::string LeaderboardIdLocalTeam;

    /// Does nothing within the request period of the last success, or offline.
    Task<> UpdateLeaderboardsAsync();
    /// True once the server has it; a failure is logged and gives false.
    Task<bool> SendScoreAsync(int score, int subScore, std::optional<VexorLeaderboardRecordMetadata> metadata);
    Task<std::optional<NakamaTeamManager::NakamaTeamRecords>> FetchTeamMembersLeaderboardRecordsAsync(
        std::optional<NakamaTeamManager::NakamaTeam> team);
    Task<> RefreshDisplayNameAsync(GameServerSession session);
    Task<std::vector<ApiFriend>> ListFriendsAsync(GameServerSession session);

    static const LeaderboardRows& PlayersGlobalLeaderboard();
    static const LeaderboardRows& PlayersLocalLeaderboard();
    static const LeaderboardRows& TeamsGlobalLeaderboard();
    static const LeaderboardRows& TeamsLocalLeaderboard();
    static const LeaderboardRows& FriendsLeaderboard();

    static void LoadLeaderboards();
    static Task<> LoadLeaderboardsAsync();
    static void SaveLeaderboards();
    static Task<> SaveLeaderboardsAsync();

    void LogLeaderboardGlobal() const;
    void LogLeaderboardLocal() const;
    void LogLeaderboardFriends() const;
    void LogLeaderboards() const;
    static std::string ScoresTable(const LeaderboardRows& records, int limit);
    static void LogScores(const LeaderboardRows& records, int limit);

private:
    struct Boards;
    static Boards& TheBoards();

    std::shared_ptr<const NakamaClientPair> client;
    std::shared_ptr<ISessionProvider> sessionProvider;
    std::shared_ptr<IUserRegionService> userRegionService;
    int entryLimit;
    int requestPeriodSeconds;
    std::function<bool()> checkConnection;
    DateTime leaderboardUpdateTime = DateTime::MinValue();
};

}  // namespace glimmer::online
