/*
 * Fetches the player, friend and team leaderboards from the game server, keeps their rows in
 * memory and caches them on disk. Each kind of board supplies its own fetch, while the shared base
 * holds the rows, the entry limit and the cache path. The boards sit in one static set that the
 * manager's constructor fills and then loads from disk, and the static getters read from it. A
 * refresh prepares a session, fetches the boards, saves them and only then raises the update event
 * on the main scheduler. Player and friend boards also get the player's own row, rebuilt from
 * local progress.
 */
#include "online/leaderboards/nakama_leaderboard_manager.h"

#include <algorithm>
#include <map>
#include <set>

#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/sync_context_util.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "online/startup/nakama_initializer.h"
#include "online/startup/nakama_session_provider.h"
#include "online/startup/nakama_util.h"
#include "platform/runtime/log.h"
#include "platform/storage/paths.h"

namespace glimmer::online {
namespace {

using Rows = LeaderboardRows;

std::string Failure(const std::exception_ptr& error) {
    return fmt::format("{} : {}", NakamaUtil::TypeName(error), NakamaUtil::Message(error));
}

// Rethrows the stored exception so that its type can be matched; errors of other kinds are dropped
// here, and the caller still has to log them. The pointer must not be null, which holds inside a
// catch block, where the callers take it.
void ClearSessionIfUnauthorized(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiResponseException& response) {
        NakamaInitializer::ClearSessionIfUnauthorized(response);
    } catch (...) {
    }
}

// Rows for which CompareTo gives a negative number come first. The sort is not stable, so rows
// that compare equal may end up in either order.
void Sort(Rows& rows) {
    std::ranges::sort(
        rows, [](const VexorLeaderboardRecord& a, const VexorLeaderboardRecord& b) { return a.CompareTo(&b) < 0; });
}

Rows MakeRows(const std::vector<NakamaClientRpcExtensions::LeaderboardRpcEntry>& entries) {
    Rows rows;
    for (const auto& entry : entries) {
        // Works on a copy because the entry is const. The name has to be replaced before the
        // conversion, so that the row is built with the entry's name and not the record's own
        // username.
        ApiLeaderboardRecord record = entry.Record;
        record.username = entry.Username();
        rows.push_back(VexorLeaderboardRecord::FromRecord(record));
    }
    return rows;
}

}  // namespace

struct NakamaLeaderboardManager::Boards {
    std::unique_ptr<NakamaLeaderboardBase> globalPlayers, localPlayers, friends, globalTeams, localTeams;

    // The boards that are refreshed, loaded and saved together; the friends board is not one of
    // them. The pointers are borrowed and last only until a new manager replaces the boards.
    std::vector<NakamaLeaderboardBase*> All() const {
        // The constructor fills this board first, so a null here means that no manager has been
        // built; loads and saves then loop over nothing.
        if (!globalPlayers) return {};
        return {globalPlayers.get(), localPlayers.get(), globalTeams.get(), localTeams.get()};
    }
};

// Created on the first call and kept until the program ends, so the getters need no manager
// instance, and a second manager takes over the same set.
NakamaLeaderboardManager::Boards& NakamaLeaderboardManager::TheBoards() {
    static Boards boards;
    return boards;
}

NakamaLeaderboardBase::NakamaLeaderboardBase(std::string id, int leaderboardEntryLimit, std::string_view fileName)
    : Id(std::move(id)), LeaderboardEntryLimit(leaderboardEntryLimit), path(Paths::UserData() / fileName) {}

Task<Rows> NakamaLeaderboardBase::FetchAsync(GameServerSession session, std::shared_ptr<const Client> client) {
    Rows fetched = co_await FetchInternalAsync(std::move(session), std::move(client));
    // An empty answer, which is also what the boards' catch blocks return, leaves the rows at hand
    // in place. The caller gets a copy of whatever the board holds afterwards.
    if (!fetched.empty()) records = std::move(fetched);
    co_return records;
}

// Hands the rows straight to the caller: the board's own list and its cache stay as they were.
Task<Rows> NakamaLeaderboardBase::FetchAsync(GameServerSession session, std::shared_ptr<const Client> client,
                                             std::vector<std::string> userIds) {
    return FetchInternalAsync(std::move(session), std::move(client), std::move(userIds));
}

// Pairs each record with its owner's display name. Users are asked for by owner id but matched
// back by username, so a repeated username would make the match ambiguous and fails the whole
// lookup. Errors are logged here and give an empty list, not an exception.
Task<std::vector<NakamaClientRpcExtensions::LeaderboardRpcEntry>>
NakamaLeaderboardBase::GetRecordsWithDisplayNamesAsync(GameServerSession session, std::shared_ptr<const Client> client,
                                                       std::vector<ApiLeaderboardRecord> records) {
    try {
        std::vector<std::string> ids;
        for (const ApiLeaderboardRecord& record : records) ids.push_back(record.ownerId);
        std::map<std::string, std::string> names;
        // With no records the server is not asked, and the result is simply empty.
        if (!ids.empty()) {
            for (const ApiUser& user : co_await client->GetUsersAsync(session, ids)) {
                if (!names.emplace(user.username, user.displayName).second) {
                    throw std::invalid_argument("Two users have the username " + user.username);
                }
            }
        }
        std::vector<NakamaClientRpcExtensions::LeaderboardRpcEntry> entries;
        for (const ApiLeaderboardRecord& record : records) {
            const auto found = names.find(record.username);
            // A record whose user did not come back keeps its username, so no row is lost for want
            // of a name.
            entries.push_back({found == names.end() ? record.username : found->second, record});
        }
        co_return entries;
    } catch (...) {
        Log::Error("Failed to get records with display names: {}", NakamaUtil::Message(std::current_exception()));
    }
    co_return {};
}

// Puts the player's current local progress on the board in place of the row the server sent. The
// list must come in best first, because the last row is taken as the one to beat.
Rows NakamaLeaderboardBase::TryAddPlayerScore(const std::string& username, const std::string& userId,
                                              Rows records) const {
    if (!NakamaSessionProvider::HasUserId()) return records;
    const int level = StaticPlayerPref::LastOpenedLevel();
    const int stars = LevelStarController::GetEarnedStarCount();
    // The old row goes first, so the player is never measured against their own earlier score, and
    // the place it frees counts as room.
    RemovePlayerScoreByUserId(userId, records);
    // Example with a limit of 100: if 100 other rows remain and the last has level 50 and 10
    // stars, a player at level 50 with 9 stars stays off, while one with 10 stars goes on to be
    // added. With 99 rows left there is room and no comparison is made. The empty check keeps
    // back() off an empty list when the limit is zero.
    if (static_cast<int>(records.size()) >= LeaderboardEntryLimit && !records.empty()) {
        const VexorLeaderboardRecord& last = records.back();
        if (level < last.Level() || (level == last.Level() && stars < last.Stars())) return records;
    }
    return AddPlayerScore(username, userId, std::move(records), level, stars);
}

// Removes at most one row, the last one owned by the user; with no match the list is unchanged.
void NakamaLeaderboardBase::RemovePlayerScoreByUserId(const std::string& userId, Rows& recordList) {
    for (auto row = recordList.rbegin(); row != recordList.rend(); ++row) {
        if (row->OwnerId == userId) {
            // A reverse iterator's base() points one element past the one it stands for. In A, B,
            // C with `row` at B, row.base() is C and std::next(row).base() is B. The erase
            // invalidates the iterators, hence the return right after it.
            recordList.erase(std::next(row).base());
            return;
        }
    }
}

Rows NakamaLeaderboardBase::AddPlayerScore(const std::string& username, const std::string& userId, Rows scores,
                                           int lastOpenedLevel, int stars) const {
    // The player's team joins the row once the team manager keeps one.
    scores.push_back(VexorLeaderboardRecord::FromValues(lastOpenedLevel, stars, username, userId, 0, std::nullopt,
                                                        std::nullopt, TeamUserRole::None));
    Sort(scores);
    // The list is sorted by now, so the cut takes the worst rows. With a limit of 100, 101 rows
    // give a surplus of 1 and lose the last, while 100 rows give 0; the lower bound keeps a short
    // list from growing, as 40 rows would otherwise give -60.
    const int surplus = std::clamp(static_cast<int>(scores.size()) - LeaderboardEntryLimit, 0, LeaderboardEntryLimit);
    scores.resize(scores.size() - surplus);
    return scores;
}

// Unlike a fetch, a load replaces the rows even with an empty list, as when the file is missing or
// unreadable.
void NakamaLeaderboardBase::Load() {
    records = LeaderboardPersistence::LoadLeaderboard(path);
}

Task<> NakamaLeaderboardBase::LoadAsync() {
    records = co_await LeaderboardPersistence::LoadLeaderboardAsync(path);
}

void NakamaLeaderboardBase::Save() const {
    LeaderboardPersistence::SaveLeaderboard(records, path);
}

// The rows and the path are copied into the task, so a later fetch may change the board while the
// write is still going on.
Task<> NakamaLeaderboardBase::SaveAsync() const {
    return LeaderboardPersistence::SaveLeaderboardAsync(records, path);
}

Task<Rows> NakamaLeaderboardPlayer::FetchInternalAsync(GameServerSession session,
                                                       std::shared_ptr<const Client> client) {
    try {
        // No owner ids are given, so this asks for the board's own page, up to the entry limit.
        const ApiLeaderboardRecordList list = co_await client->ListLeaderboardRecordsAsync(
            session, Id, GameServerClient::Ids{}, std::nullopt, LeaderboardEntryLimit);
        auto named = co_await GetRecordsWithDisplayNamesAsync(session, client, list.records);
        // A full board's rows are many to read: off the frame.
        const Rows rows = co_await RunInBackground([named = std::move(named)] { return MakeRows(named); });
        // Local progress is read here, after the background step and in the resumed coroutine. The
        // player's row can therefore differ from what the server holds.
        co_return TryAddPlayerScore(NakamaSessionProvider::DisplayName(), NakamaSessionProvider::UserId(), rows);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        ClearSessionIfUnauthorized(error);
        Log::Error("Failed to fetch player leaderboard ({}). Returning default... ({})", Id, Failure(error));
    }
    co_return Rows{};
}

Task<Rows> NakamaLeaderboardPlayer::FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client,
                                                       std::vector<std::string> userIds) {
    try {
        // Only the owners' records are used; the ordinary page that comes along is held to one row
        // and ignored. The player's local progress is not mixed in, so everyone shows the score
        // stored on the server.
        const ApiLeaderboardRecordList list =
            co_await client->ListLeaderboardRecordsAsync(session, Id, userIds, std::nullopt, 1);
        Rows rows = MakeRows(co_await GetRecordsWithDisplayNamesAsync(session, client, list.ownerRecords));
        // These rows were picked by owner, so their order is settled here.
        Sort(rows);
        co_return rows;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        ClearSessionIfUnauthorized(error);
        Log::Error("Failed to fetch player leaderboard ({}) with IDs. Returning default... ({})", Id, Failure(error));
    }
    co_return Rows{};
}

// Builds the team rows, then looks up all their groups in one call to fill in the avatars. A
// record's owner id is the team's group id here, which is what links the two lists.
Task<Rows> NakamaLeaderboardTeam::GetRecordsWithAvatarsAsync(GameServerSession session,
                                                             std::shared_ptr<const Client> client,
                                                             std::vector<ApiLeaderboardRecord> records) {
    try {
        Rows rows;
        std::vector<std::string> ids;
        if (records.empty()) co_return rows;
        for (const ApiLeaderboardRecord& record : records) {
            rows.push_back(VexorLeaderboardRecord::FromRecord(record));
            ids.push_back(record.ownerId);
        }
        const ApiRpc reply = co_await NakamaClientRpcExtensions::RpcSearchTeamsByIdAsync(*client, session, ids);
        const std::vector<NakamaApiGroup> groups = IsBlank(reply.payload)
                                                       ? std::vector<NakamaApiGroup>{}
                                                       : NakamaClientRpcExtensions::ReadGroups(reply.payload);
        // An empty list, not rows without avatars: FetchAsync then keeps the rows it already has.
        if (groups.empty()) co_return Rows{};
        std::map<std::string, int> avatars;
        // The group's avatar_url carries an index written as text, so "7" becomes 7.
        for (const NakamaApiGroup& group : groups) avatars[group.id] = Parse<int>(group.avatar_url);
        for (VexorLeaderboardRecord& row : rows) {
            // A row with no owner, or whose group was not returned, keeps the avatar index it got
            // from FromRecord.
            if (const auto found = avatars.find(row.OwnerId.value_or("")); found != avatars.end()) {
                row.TeamAvatarIndex = found->second;
            }
        }
        co_return rows;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        ClearSessionIfUnauthorized(error);
        Log::Error(Failure(error));
    }
    co_return Rows{};
}

Task<Rows> NakamaLeaderboardTeam::FetchInternalAsync(GameServerSession session, std::shared_ptr<const Client> client) {
    try {
        const ApiLeaderboardRecordList list = co_await client->ListLeaderboardRecordsAsync(
            session, Id, GameServerClient::Ids{}, std::nullopt, LeaderboardEntryLimit);
        co_return co_await GetRecordsWithAvatarsAsync(session, client, list.records);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        ClearSessionIfUnauthorized(error);
        Log::Error("Failed to fetch team leaderboard ({}). Returning default... ({})", Id, Failure(error));
    }
    co_return Rows{};
}

Task<Rows> NakamaLeaderboardTeam::FetchInternalAsync(GameServerSession, std::shared_ptr<const Client>,
                                                     std::vector<std::string>) {
    // The unreachable co_return below makes this function a coroutine, so the exception is held in
    // the task and reaches the caller on the await, not at the call.
    throw std::logic_error("A team board has no rows by owner");
    co_return Rows{};
}

Task<Rows> NakamaLeaderboardFriend::FetchInternalAsync(GameServerSession session,
                                                       std::shared_ptr<const Client> client) {
    try {
        // A player without Facebook, or without friends, is handled like any other failure: the
        // throw lands in the catch below, is logged and gives no rows.
        if (!NakamaSessionProvider::IsFacebookAuthenticated(session)) {
            throw std::runtime_error("User is not connected to Facebook.");
        }
        // At most ten friends are asked for, whatever the board's entry limit is.
        const ApiFriendList friends = co_await client->ListFriendsAsync(session, std::nullopt, 10);
        if (friends.friends.empty()) throw std::runtime_error("No friends found :(");
        std::vector<std::string> ids;
        for (const ApiFriend& friendly : friends.friends) ids.push_back(friendly.user.id);
        const ApiLeaderboardRecordList list =
            co_await client->ListLeaderboardRecordsAsync(session, Id, ids, std::nullopt, 1);
        Rows rows;
        // The names stay as the records give them, with no display name lookup. The ids are those
        // of the friends alone, so the player's own row comes from TryAddPlayerScore.
        for (const ApiLeaderboardRecord& record : list.ownerRecords) {
            rows.push_back(VexorLeaderboardRecord::FromRecord(record));
        }
        co_return TryAddPlayerScore(NakamaSessionProvider::DisplayName(), NakamaSessionProvider::UserId(), rows);
    } catch (...) {
        Log::Error("Failed to fetch friends leaderboard ({}). Returning default... ({})", Id,
                   Failure(std::current_exception()));
    }
    co_return Rows{};
}

Task<Rows> NakamaLeaderboardFriend::FetchInternalAsync(GameServerSession, std::shared_ptr<const Client>,
                                                       std::vector<std::string>) {
    throw std::logic_error("The friends board has no rows by owner");
    co_return Rows{};
}

NakamaLeaderboardManager::NakamaLeaderboardManager(std::shared_ptr<const NakamaClientPair> client,
                                                   std::shared_ptr<ISessionProvider> sessionProvider,
                                                   std::shared_ptr<IUserRegionService> userRegionService,
                                                   int entryLimit, int requestPeriodSeconds,
                                                   std::function<bool()> checkConnection)
    : client(std::move(client)),
      sessionProvider(std::move(sessionProvider)),
      userRegionService(std::move(userRegionService)),
      entryLimit(entryLimit),
      requestPeriodSeconds(requestPeriodSeconds),
      checkConnection(std::move(checkConnection)) {
    // A local id of "ABC" gives "ABC_TEAM". It must be set before the local team board below is
    // built with it.
    LeaderboardIdLocalTeam = LeaderboardIdLocal() + "_TEAM";
    // The set is shared, so building a manager destroys the boards of an earlier one along with
    // their rows. No task that still works on an old board may be running at that point.
    Boards& boards = TheBoards();
    const std::string global(LeaderboardIdGlobal);
    boards.globalPlayers = std::make_unique<NakamaLeaderboardPlayer>(global, entryLimit, "lb-players-global");
    boards.localPlayers =
        std::make_unique<NakamaLeaderboardPlayer>(LeaderboardIdLocal(), entryLimit, "lb-players-local");
    // The same server board as the global players, but asked by the friends' ids and given a cache
    // file of its own.
    boards.friends = std::make_unique<NakamaLeaderboardFriend>(global, entryLimit, "lb-friends");
    boards.globalTeams =
        std::make_unique<NakamaLeaderboardTeam>(std::string(LeaderboardIdGlobalTeam), entryLimit, "lb-teams-global");
    boards.localTeams = std::make_unique<NakamaLeaderboardTeam>(LeaderboardIdLocalTeam, entryLimit, "lb-teams-local");
    // Reads the cache files on the calling thread, so the last saved rows are there as soon as the
    // manager is.
    LoadLeaderboards();
}

Task<> NakamaLeaderboardManager::UpdateLeaderboardsAsync() {
    // Keeps the manager alive across the awaits. The manager must be owned by a shared_ptr, or
    // this call throws.
    const auto self = shared_from_this();
    const DateTime now = DefaultDateTimeNowProvider::Instance().UtcNow();
    // With a period of 60 seconds, a call 59 seconds after the last stamp returns at once and one
    // at 60 seconds goes on.
    if (now - leaderboardUpdateTime < TimeSpan::FromSeconds(requestPeriodSeconds)) co_return;
    if (!checkConnection()) co_return;
    try {
        const std::optional<GameServerSession> session = co_await sessionProvider->PrepareSessionAsync();
        if (!session) throw std::runtime_error("No session to refresh the leaderboards with");
        std::vector<Task<Rows>> fetches;
        // Each task is created before the first is awaited; awaiting inside this loop would put
        // the boards strictly one after another.
        for (NakamaLeaderboardBase* board : TheBoards().All()) fetches.push_back(board->FetchAsync(*session, client));
        for (const Task<Rows>& fetch : fetches) co_await fetch;
        co_await SaveLeaderboardsAsync();
        // Stamped only at the end, so an attempt without a connection or a session does not use up
        // the period. An error that a board catches itself does not hold the stamp back.
        leaderboardUpdateTime = DefaultDateTimeNowProvider::Instance().UtcNow();
        // Raised once the new rows are in place, on the main scheduler, since the coroutine may
        // resume on another thread.
        SyncContextUtil::RunOnMainScheduler([] { OnLeaderboardsUpdated.Raise(); });
    } catch (...) {
        Log::Error(NakamaUtil::Message(std::current_exception()));
    }
}

// Writes to the local board's id only. A missing session and a server error both end as false with
// a log line, so the caller has no exception to handle from them.
Task<bool> NakamaLeaderboardManager::SendScoreAsync(int score, int subScore,
                                                    std::optional<VexorLeaderboardRecordMetadata> metadata) {
    const auto self = shared_from_this();
    try {
        const std::optional<GameServerSession> session = co_await sessionProvider->PrepareSessionAsync();
        if (!session) throw std::runtime_error("No session");
        co_await NakamaClientRpcExtensions::RpcWriteRecordAsync(*client, *session, LeaderboardIdLocal(), score,
                                                                subScore, metadata);
        co_return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        ClearSessionIfUnauthorized(error);
        Log::Error("Failed to send score. Leaderboard id: {}. Exception: ({})", LeaderboardIdLocal(), Failure(error));
    }
    co_return false;
}

Task<std::optional<NakamaTeamManager::NakamaTeamRecords>>
NakamaLeaderboardManager::FetchTeamMembersLeaderboardRecordsAsync(std::optional<NakamaTeamManager::NakamaTeam> team) {
    const auto self = shared_from_this();
    try {
        if (!team) throw std::invalid_argument("team");
        const std::optional<GameServerSession> session = co_await sessionProvider->PrepareSessionAsync();
        if (!session) throw std::runtime_error("No session");
        // Asks the global players' board by member id, which leaves its cached rows alone. A
        // failure in there is caught by the board, so it shows up as a result without members, not
        // as nullopt.
        const Rows fetched = co_await TheBoards().globalPlayers->FetchAsync(
            *session, client, team->MemberIds.value_or(std::vector<std::string>{}));
        std::vector<std::set<std::string>> roles;
        // The order matters: the sets are read back by position below, 0 for super admins, 1 for
        // admins and 2 for members.
        for (const auto& [role, limit] : {std::pair{TeamUserRole::SuperAdmin, 1}, std::pair{TeamUserRole::Admin, 50},
                                          std::pair{TeamUserRole::Member, 50}}) {
            std::set<std::string> ids;
            for (const ApiGroupUser& user :
                 co_await client->ListGroupUsersAsync(*session, team->Id, static_cast<int>(role), limit)) {
                ids.insert(user.user.id);
            }
            roles.push_back(std::move(ids));
        }
        NakamaTeamManager::NakamaTeamRecords result{*team, {}};
        for (const VexorLeaderboardRecord& row : fetched) {
            VexorLeaderboardRecord member = VexorLeaderboardRecord::FromRecord(row.ToRecord());
            const std::string owner = member.OwnerId.value_or("");
            // Checked from the highest role down, so an owner found in two sets gets the higher
            // one. An owner in none of them keeps the role that FromRecord gave.
            if (roles[0].contains(owner)) {
                member.Role = TeamUserRole::SuperAdmin;
            } else if (roles[1].contains(owner)) {
                member.Role = TeamUserRole::Admin;
            } else if (roles[2].contains(owner)) {
                member.Role = TeamUserRole::Member;
            }
            result.MemberRecords.push_back(std::move(member));
        }
        co_return result;
    } catch (...) {
        ClearSessionIfUnauthorized(std::current_exception());
        Log::Error("Caught: {}", NakamaUtil::Message(std::current_exception()));
    }
    // Tells a failure apart from a team whose members simply have no records.
    co_return std::nullopt;
}

// Fills in the display name from the account when none is known locally; a name already there is
// not overwritten, and a blank one from the server is ignored. Nothing is caught here, so request
// errors reach the caller.
Task<> NakamaLeaderboardManager::RefreshDisplayNameAsync(GameServerSession session) {
    const auto self = shared_from_this();
    if (NakamaSessionProvider::HasDisplayName()) co_return;
    const ApiAccount account = co_await client->GetAccountAsync(session);
    if (IsBlank(account.user.displayName)) co_return;
    co_await sessionProvider->UpdateDisplayNameAsync(account.user.displayName);
}

Task<std::vector<ApiFriend>> NakamaLeaderboardManager::ListFriendsAsync(GameServerSession session) {
    const auto self = shared_from_this();
    try {
        co_return (co_await client->ListFriendsAsync(session, std::nullopt, entryLimit)).friends;
    } catch (const std::exception& error) {
        ClearSessionIfUnauthorized(std::current_exception());
        Log::Error(error.what());
        // Unlike the score and team calls, this one passes the error on after logging it, so
        // callers must be ready for it.
        throw;
    }
}

namespace {

const Rows& RowsOf(const std::unique_ptr<NakamaLeaderboardBase>& board) {
    // Static, so that the returned reference stays valid when there is no board yet. Callers who
    // need rows beyond the next refresh or load should copy them.
    static const Rows empty;
    return board ? board->Records() : empty;
}

}  // namespace

const Rows& NakamaLeaderboardManager::PlayersGlobalLeaderboard() {
    return RowsOf(TheBoards().globalPlayers);
}

const Rows& NakamaLeaderboardManager::PlayersLocalLeaderboard() {
    return RowsOf(TheBoards().localPlayers);
}

const Rows& NakamaLeaderboardManager::TeamsGlobalLeaderboard() {
    return RowsOf(TheBoards().globalTeams);
}

const Rows& NakamaLeaderboardManager::TeamsLocalLeaderboard() {
    return RowsOf(TheBoards().localTeams);
}

const Rows& NakamaLeaderboardManager::FriendsLeaderboard() {
    return RowsOf(TheBoards().friends);
}

void NakamaLeaderboardManager::LoadLeaderboards() {
    for (NakamaLeaderboardBase* board : TheBoards().All()) board->Load();
    // Raised even when nothing was read, so listeners must cope with empty lists.
    SyncContextUtil::RunOnMainScheduler([] { OnLeaderboardsUpdated.Raise(); });
}

Task<> NakamaLeaderboardManager::LoadLeaderboardsAsync() {
    std::vector<Task<>> loads;
    // Each load writes into its board when it finishes, so the boards must not be replaced before
    // all the tasks are done.
    for (NakamaLeaderboardBase* board : TheBoards().All()) loads.push_back(board->LoadAsync());
    // The event waits for the last load, so listeners hear once and see all the boards in their
    // loaded state.
    for (const Task<>& load : loads) co_await load;
    SyncContextUtil::RunOnMainScheduler([] { OnLeaderboardsUpdated.Raise(); });
}

void NakamaLeaderboardManager::SaveLeaderboards() {
    for (const NakamaLeaderboardBase* board : TheBoards().All()) board->Save();
}

Task<> NakamaLeaderboardManager::SaveLeaderboardsAsync() {
    std::vector<Task<>> saves;
    for (const NakamaLeaderboardBase* board : TheBoards().All()) saves.push_back(board->SaveAsync());
    for (const Task<>& save : saves) co_await save;
}

void NakamaLeaderboardManager::LogLeaderboardGlobal() const {
    LogScores(PlayersGlobalLeaderboard(), entryLimit);
}

void NakamaLeaderboardManager::LogLeaderboardLocal() const {
    LogScores(PlayersLocalLeaderboard(), entryLimit);
}

void NakamaLeaderboardManager::LogLeaderboardFriends() const {
    LogScores(FriendsLeaderboard(), entryLimit);
}

void NakamaLeaderboardManager::LogLeaderboards() const {
    LogLeaderboardFriends();
    LogLeaderboardGlobal();
    LogLeaderboardLocal();
}

std::string NakamaLeaderboardManager::ScoresTable(const Rows& records, int limit) {
    // A negative limit counts as zero; cast directly to size_t it would become a huge number and
    // show every row. Three rows with a limit of 2 show 2, and with a limit of -1 only the
    // heading.
    const size_t shown = std::min(records.size(), static_cast<size_t>(std::max(limit, 0)));
    std::string table = fmt::format("| Rank | Username | Level | Stars | ({})", shown);
    for (size_t i = 0; i < shown; ++i) {
        const VexorLeaderboardRecord& row = records[i];
        // The rank is the row's place in this list, counted from 1, not a value taken from the
        // record. Fields are padded on the left, so rank 1 prints as five spaces and the digit.
        table += fmt::format("\n{:>6}  {:>10} {:>6}  {:>6}", i + 1, Utf8Prefix(row.Username.value_or(""), 10),
                             row.Score.value_or(""), row.Subscore.value_or(""));
    }
    return table;
}

void NakamaLeaderboardManager::LogScores(const Rows& records, int limit) {
    Log::Info(ScoresTable(records, limit));
}

}  // namespace glimmer::online
