/*
 * Serves the group routes: listing groups and memberships, joining, leaving, deleting, and the
 * changes that admins make to others. A handler checks its input, reads the caller's standing with
 * MembershipOf and throws an ApiError to refuse. Changes of standing go through SetMembership and
 * RemoveMembership, which recount the group at once, so that IsFull can compare the stored count
 * with the maximum. Standings are numbers in which a smaller one ranks higher, and the comparisons
 * here rest on that order. Joining, leaving and the admins' changes run inside a database
 * transaction, which keeps the checks together with the writes they allow.
 */
#include "standins/game_server/groups.h"

#include <fmt/format.h>

#include "platform/text/strings.h"
#include "standins/game_server/events.h"
#include "standins/game_server/users.h"

namespace glimmer::standins::game_server {
namespace {

constexpr int64_t MostListed = 100;

// Recounts from the rows instead of adding or subtracting one, so it must run after the row has
// changed. States up to 2 count: pending requests and banned users have rows but take no place in
// the group. The group's update time moves along with the count.
void CountMembers(Backend& backend, const std::string& groupId) {
    backend.database.Query(
        "UPDATE groups SET edge_count = (SELECT COUNT(*) FROM group_users WHERE group_id = ?1 AND state <= 2), "
        "update_time = ?2 WHERE id = ?1",
        {groupId, backend.Now()});
}

// The fallback applies when the query has no limit, and it passes the same range check. A limit of
// 0 or 101 is refused, not clamped.
int64_t Limit(const Request& request, int64_t otherwise) {
    const int64_t limit = QueryInteger(request, "limit").value_or(otherwise);
    if (limit < 1 || limit > MostListed) {
        throw ApiError(Code::InvalidArgument, "Invalid limit - limit must be between 1 and 100.");
    }
    return limit;
}

// An absent state stays empty and is not an error; the callers turn it into -1, which StateClause
// reads as no filter.
std::optional<int64_t> StateFilter(const Request& request) {
    const std::optional<int64_t> state = QueryInteger(request, "state");
    if (state && (*state < 0 || *state > 4)) {
        throw ApiError(Code::InvalidArgument, "Invalid state - state must be between 0 and 4.");
    }
    return state;
}

// The cursor is simply the number of rows already passed. A missing, unreadable or negative one
// starts again at the first row instead of failing.
int64_t Offset(const Request& request) {
    return std::max<int64_t>(TryParse<int64_t>(QueryText(request, "cursor").value_or("")).value_or(0), 0);
}

/// Without a state the banned are left out; the order is by standing, then by who came first.
constexpr std::string_view StateClause = "(?2 < 0 AND state <= 3 OR state = ?2)";

// Asks for one row more than the limit, and that extra row only tells whether another page
// follows. With limit 2 and cursor 4, three rows back mean that two are listed and the next cursor
// is "6".
Reply ListGroupUsers(Call& call) {
    Backend& backend = call.backend;
    const std::string& groupId = call.pathValues.at(0);
    if (!IsUuid(groupId)) throw ApiError(Code::InvalidArgument, "Group ID must be a valid ID.");
    const int64_t limit = Limit(call.request, MostListed), offset = Offset(call.request);
    // StateClause speaks of ?2, so the state filter must stay second in the argument list. The
    // clause carries its own parentheses, without which its OR would escape the group condition.
    const std::vector<SqlRow> rows = backend.database.Query(
        fmt::format("SELECT user_id, state FROM group_users WHERE group_id = ?1 AND {} ORDER BY state, position "
                    "LIMIT ?3 OFFSET ?4",
                    StateClause),
        {groupId, StateFilter(call.request).value_or(-1), limit + 1, offset});
    Json users = Json::Array();
    for (size_t at = 0; at < rows.size() && static_cast<int64_t>(at) < limit; ++at) {
        // A row whose user can't be found is left out, so a page may be shorter than the limit.
        // The cursor counts rows and not listed users, so the next page still starts at the right
        // place.
        if (const std::optional<Json> user = FindUser(backend, rows[at].Text(0))) {
            users.Add(Json::Object({{"user", *user}, {"state", rows[at].Int(1)}}));
        }
    }
    Json answer = Json::Object();
    if (users.Size() > 0) answer.Set("group_users", users);
    if (static_cast<int64_t>(rows.size()) > limit) answer.Set("cursor", std::to_string(offset + limit));
    return Reply::Of(answer);
}

// The mirror of ListGroupUsers: the same paging and state filter, but keyed by user. Any session
// may ask about any user, since the id comes from the path and is not compared with the caller's.
Reply ListUserGroups(Call& call) {
    Backend& backend = call.backend;
    const std::string& userId = call.pathValues.at(0);
    if (!IsUuid(userId)) throw ApiError(Code::InvalidArgument, "User ID must be a valid ID.");
    const int64_t limit = Limit(call.request, MostListed), offset = Offset(call.request);
    const std::vector<SqlRow> rows = backend.database.Query(
        fmt::format("SELECT group_id, state FROM group_users WHERE user_id = ?1 AND {} ORDER BY state, position "
                    "LIMIT ?3 OFFSET ?4",
                    StateClause),
        {userId, StateFilter(call.request).value_or(-1), limit + 1, offset});
    Json groups = Json::Array();
    for (size_t at = 0; at < rows.size() && static_cast<int64_t>(at) < limit; ++at) {
        if (const std::optional<Json> group = FindGroup(backend, rows[at].Text(0))) {
            groups.Add(Json::Object({{"group", *group}, {"state", rows[at].Int(1)}}));
        }
    }
    Json answer = Json::Object();
    // An empty list is left out of the answer altogether, as in the other listings here.
    if (groups.Size() > 0) answer.Set("user_groups", groups);
    if (static_cast<int64_t>(rows.size()) > limit) answer.Set("cursor", std::to_string(offset + limit));
    return Reply::Of(answer);
}

/// `%` matches any run and `_` one character, as in SQL; a leading `%` or space is dropped, so that the match starts
/// at the name's first letter.
Reply ListGroups(Call& call) {
    Backend& backend = call.backend;
    // Without a limit a single group comes back, unlike the member listings, which default to the
    // maximum.
    const int64_t limit = Limit(call.request, 1), offset = Offset(call.request);
    const std::string name = TrimStart(QueryText(call.request, "name").value_or(""), "% ");
    // The appended "%" makes this a prefix match: "% cat" is trimmed to "cat" and searched as
    // "cat%". An empty name is passed on as empty text, which switches the filter off and lists
    // the groups by name.
    const std::vector<SqlRow> rows = backend.database.Query(
        fmt::format("SELECT {} FROM groups WHERE ?1 = '' OR name LIKE ?1 ORDER BY name LIMIT ?2 OFFSET ?3",
                    GroupColumns),
        {name.empty() ? std::string() : name + "%", limit + 1, offset});
    Json groups = Json::Array();
    for (size_t at = 0; at < rows.size() && static_cast<int64_t>(at) < limit; ++at) groups.Add(GroupJson(rows[at]));
    Json answer = Json::Object();
    if (groups.Size() > 0) answer.Set("groups", groups);
    if (static_cast<int64_t>(rows.size()) > limit) answer.Set("cursor", std::to_string(offset + limit));
    return Reply::Of(answer);
}

// A caller without a membership compares unequal to SuperAdmin, so an unknown group, a stranger
// and a lower standing all end in the same refusal.
Reply DeleteOwnGroup(Call& call) {
    Backend& backend = call.backend;
    const std::string& groupId = call.pathValues.at(0);
    if (MembershipOf(backend, groupId, call.UserId()) != Membership::SuperAdmin) {
        throw ApiError(Code::InvalidArgument, "Group not found or you're not allowed to delete.");
    }
    game_server::DeleteGroup(backend, groupId);
    return Empty();
}

/// The group of the path, which must exist.
std::string GroupOfPath(Call& call) {
    // Checks the form of the id before looking it up, and answers NotFound in both cases.
    const std::string& groupId = call.pathValues.at(0);
    if (!IsUuid(groupId) || !FindGroup(call.backend, groupId)) throw ApiError(Code::NotFound, "Group not found.");
    return groupId;
}

// The group must exist, as the first row is read unchecked; callers establish that beforehand.
// Since the count leaves out requests and bans, a group of 50 places with 49 members and 10
// requests is not full.
bool IsFull(Backend& backend, const std::string& groupId) {
    return backend.database.Query("SELECT edge_count >= max_count FROM groups WHERE id = ?", {groupId})
               .front()
               .Int(0) != 0;
}

/// An open group takes the player at once; a closed one keeps a request, which its admins hear of.
Reply JoinGroup(Call& call) {
    Backend& backend = call.backend;
    return backend.database.Transaction([&] {
        const std::string groupId = GroupOfPath(call);
        const std::optional<Membership> membership = MembershipOf(backend, groupId, call.UserId());
        // The ban is tested ahead of the general membership test, which would otherwise answer a
        // banned player with success.
        if (membership == Membership::Banned) throw ApiError(Code::PermissionDenied, "User is banned from the group.");
        // Joining twice is harmless: a member stays as they are, and a player whose request is
        // pending does not notify the admins again.
        if (membership) return Empty();
        // Applies to closed groups too, so a full group doesn't collect requests.
        if (IsFull(backend, groupId)) throw ApiError(Code::InvalidArgument, "Group is full.");
        const Json group = *FindGroup(backend, groupId);
        if (group["open"].AsBool()) {
            SetMembership(backend, groupId, call.UserId(), Membership::Member);
            PostGroupEvent(backend, groupId, GroupEvent::Joined, call.UserId());
            return Empty();
        }
        SetMembership(backend, groupId, call.UserId(), Membership::JoinRequest);
        const std::string username = UsernameOf(backend, call.UserId());
        // States 0 and 1 are the superadmins and admins; each of them gets a notice of their own.
        for (const SqlRow& admin :
             backend.database.Query("SELECT user_id FROM group_users WHERE group_id = ? AND state <= 1", {groupId})) {
            Notify(backend, admin.Text(0), NoticeCode::JoinRequest,
                   fmt::format("User {} wants to join your group", username),
                   Json::Object({{"group_id", groupId}, {"username", username}}), call.UserId());
        }
        return Empty();
    });
}

Reply LeaveGroup(Call& call) {
    Backend& backend = call.backend;
    return backend.database.Transaction([&] {
        const std::string groupId = GroupOfPath(call);
        const std::optional<Membership> membership = MembershipOf(backend, groupId, call.UserId());
        // A ban is kept here. Were the row removed, a banned player could leave and then join
        // afresh.
        if (!membership || *membership == Membership::Banned) return Empty();
        // The last superadmin must stay, or the group would have nobody left who may delete it or
        // promote others to that standing.
        if (*membership == Membership::SuperAdmin &&
            backend.database.Query("SELECT COUNT(*) FROM group_users WHERE group_id = ? AND state = 0", {groupId})
                    .front()
                    .Int(0) == 1) {
            throw ApiError(Code::InvalidArgument, "Cannot leave group when you are the last superadmin.");
        }
        RemoveMembership(backend, groupId, call.UserId());
        // A player with a pending request merely withdraws it, which the group is not told. The
        // standing read before the removal decides this, since the row is gone by now.
        if (*membership <= Membership::Member) PostGroupEvent(backend, groupId, GroupEvent::Left, call.UserId());
        return Empty();
    });
}

/// The checks of every call that changes others: an admin, and users that exist. Gives the caller's standing.
Membership RequireAdmin(Call& call, const std::string& groupId) {
    // The greater number is the lower standing, so members, requesters and banned users fail here
    // just as strangers do, with an answer that doesn't tell whether the group exists.
    const std::optional<Membership> caller = MembershipOf(call.backend, groupId, call.UserId());
    if (!caller || *caller > Membership::Admin) throw ApiError(Code::NotFound, "Group not found or permission denied.");
    return *caller;
}

// One malformed id refuses the whole call, before anything has been changed. Ids that are well
// formed but unknown pass here, and ChangeMembers skips them.
std::vector<std::string> UserIdsOf(Call& call) {
    std::vector<std::string> ids = QueryList(call.request, "user_ids");
    for (const std::string& id : ids) {
        if (!IsUuid(id)) throw ApiError(Code::InvalidArgument, "Invalid user ID.");
    }
    return ids;
}

enum class Change { Add, Kick, Promote, Demote, Ban };

/// One route for the five, since each is the same walk over the listed users with its own rule for one of them.
Reply ChangeMembers(Call& call, Change change) {
    Backend& backend = call.backend;
    const std::vector<std::string> userIds = UserIdsOf(call);
    if (change == Change::Demote && userIds.empty()) throw ApiError(Code::InvalidArgument, "User IDs must be set.");
    return backend.database.Transaction([&] {
        const std::string groupId = call.pathValues.at(0);
        if (!IsUuid(groupId)) throw ApiError(Code::NotFound, "Group not found or permission denied.");
        // The caller's standing is read once for the whole walk; it can't change on the way, as
        // the caller's own id is skipped.
        const Membership caller = RequireAdmin(call, groupId);
        const std::string groupName = (*FindGroup(backend, groupId))["name"].AsString();
        for (const std::string& userId : userIds) {
            if (!FindUser(backend, userId)) continue;
            const std::optional<Membership> now = MembershipOf(backend, groupId, userId);
            // Nobody acts on one who stands above them, nor on themselves.
            if (userId == call.UserId() || (now && *now < caller)) continue;
            switch (change) {
                case Change::Add:
                    // Only strangers and requesters can be added: present members keep their
                    // standing, and a ban is not lifted this way.
                    if (now && *now != Membership::JoinRequest) break;
                    // Checked anew for each user, because the previous addition has already raised
                    // the count.
                    if (IsFull(backend, groupId)) throw ApiError(Code::InvalidArgument, "Group is full.");
                    SetMembership(backend, groupId, userId, Membership::Member);
                    PostGroupEvent(backend, groupId, GroupEvent::Added, userId);
                    Notify(backend, userId, NoticeCode::AddedToGroup,
                           fmt::format("You've been added to group {}", groupName),
                           Json::Object({{"group_id", groupId}, {"name", groupName}}), call.UserId());
                    break;
                case Change::Kick:
                    // Kicking also turns down a pending request and lifts a ban, since it deletes
                    // whatever row there is. Only the departure of a real member is posted to the
                    // group.
                    if (!now) break;
                    RemoveMembership(backend, groupId, userId);
                    if (*now <= Membership::Member) PostGroupEvent(backend, groupId, GroupEvent::Kicked, userId);
                    break;
                case Change::Promote:
                    // Promoting a requester moves them from 3 to 2, which is how a request gets
                    // accepted. A banned user can't climb from 4 to 3.
                    if (!now || *now == Membership::SuperAdmin || *now == Membership::Banned) break;
                    // Nobody lifts another above themselves. An admin (1) may make a member (2) an
                    // admin, as 2 - 1 is not below 1, but can't make an admin a superadmin, as 1 -
                    // 1 is.
                    if (static_cast<int>(*now) - 1 < static_cast<int>(caller)) break;
                    SetMembership(backend, groupId, userId, static_cast<Membership>(static_cast<int>(*now) - 1));
                    PostGroupEvent(backend, groupId, GroupEvent::Promoted, userId);
                    break;
                case Change::Demote:
                    // Demotion ends at Member: one step further down would turn the member into a
                    // requester. Strangers, requesters and banned users are passed over too.
                    if (!now || *now >= Membership::Member) break;
                    SetMembership(backend, groupId, userId, static_cast<Membership>(static_cast<int>(*now) + 1));
                    PostGroupEvent(backend, groupId, GroupEvent::Demoted, userId);
                    break;
                case Change::Ban:
                    // A stranger can be banned in advance, as no membership is required. The row
                    // stays with its new state, and JoinGroup refuses by it later.
                    if (now == Membership::Banned) break;
                    SetMembership(backend, groupId, userId, Membership::Banned);
                    PostGroupEvent(backend, groupId, GroupEvent::Banned, userId);
                    break;
            }
        }
        return Empty();
    });
}

}  // namespace

// Reads by position, so the row must come from a SELECT of GroupColumns in that very order:
// columns 0 to 6 are the texts, 7 is "open", 8 and 9 the counts, 10 and 11 the times in Unix
// seconds.
Json GroupJson(const SqlRow& row) {
    Json group = Json::Object();
    const char* texts[] = {"id", "creator_id", "name", "description", "lang_tag", "metadata", "avatar_url"};
    for (size_t column = 0; column < std::size(texts); ++column) SetUnlessZero(group, texts[column], row.Text(column));
    group.Set("open", row.Int(7) != 0);
    SetUnlessZero(group, "edge_count", row.Int(8));
    SetUnlessZero(group, "max_count", row.Int(9));
    group.Set("create_time", Timestamp(FromUnixSeconds(row.Int(10))));
    group.Set("update_time", Timestamp(FromUnixSeconds(row.Int(11))));
    return group;
}

std::optional<Json> FindGroup(Backend& backend, const std::string& groupId) {
    const std::vector<SqlRow> rows =
        backend.database.Query(fmt::format("SELECT {} FROM groups WHERE id = ?", GroupColumns), {groupId});
    if (rows.empty()) return std::nullopt;
    return GroupJson(rows.front());
}

// Empty means that there is no row at all; a pending request and a ban are both memberships in
// this sense, so callers must look at the value as well.
std::optional<Membership> MembershipOf(Backend& backend, const std::string& groupId, const std::string& userId) {
    const std::vector<SqlRow> rows =
        backend.database.Query("SELECT state FROM group_users WHERE group_id = ? AND user_id = ?", {groupId, userId});
    if (rows.empty()) return std::nullopt;
    return static_cast<Membership>(rows.front().Int(0));
}

// A new row goes behind the highest position of the whole table, while a change of standing leaves
// the position alone. Someone who joined at position 8 and becomes an admin still has 8, which
// keeps the listings in order of arrival within a standing.
void SetMembership(Backend& backend, const std::string& groupId, const std::string& userId, Membership membership) {
    backend.database.Query(
        "INSERT INTO group_users (group_id, user_id, state, position, update_time) VALUES (?1, ?2, ?3, "
        "(SELECT COALESCE(MAX(position), 0) + 1 FROM group_users), ?4) ON CONFLICT DO UPDATE SET state = ?3, "
        "update_time = ?4",
        {groupId, userId, static_cast<int64_t>(membership), backend.Now()});
    CountMembers(backend, groupId);
}

void RemoveMembership(Backend& backend, const std::string& groupId, const std::string& userId) {
    backend.database.Query("DELETE FROM group_users WHERE group_id = ? AND user_id = ?", {groupId, userId});
    CountMembers(backend, groupId);
}

// The channel goes first, so that its sockets leave it before the history is deleted. The group's
// rows on the boards are found by owner, because there the group itself is the owner.
void DeleteGroup(Backend& backend, const std::string& groupId) {
    backend.realtime.CloseChannel(GroupChannelId(groupId));
    backend.database.Query("DELETE FROM channel_messages WHERE group_id = ?", {groupId});
    backend.database.Query("DELETE FROM records WHERE owner_id = ?", {groupId});
    backend.database.Query("DELETE FROM groups WHERE id = ?", {groupId});
}

void AddGroupRoutes(Router& router) {
    router.Add("GET", "/v2/group", Auth::Session, ListGroups);
    router.Add("GET", "/v2/group/{}/user", Auth::Session, ListGroupUsers);
    router.Add("GET", "/v2/user/{}/group", Auth::Session, ListUserGroups);
    router.Add("DELETE", "/v2/group/{}", Auth::Session, DeleteOwnGroup);
    router.Add("POST", "/v2/group/{}/join", Auth::Session, JoinGroup);
    router.Add("POST", "/v2/group/{}/leave", Auth::Session, LeaveGroup);
    // The doubled braces come out of the formatting as a plain "{}", the router's placeholder, so
    // "kick" becomes "/v2/group/{}/kick". The handler keeps its own copy of the change, which
    // outlives the loop.
    for (const auto& [action, change] :
         {std::pair{"add", Change::Add}, std::pair{"kick", Change::Kick}, std::pair{"promote", Change::Promote},
          std::pair{"demote", Change::Demote}, std::pair{"ban", Change::Ban}}) {
        router.Add("POST", fmt::format("/v2/group/{{}}/{}", action), Auth::Session,
                   [change](Call& call) { return ChangeMembers(call, change); });
    }
}

}  // namespace glimmer::standins::game_server
