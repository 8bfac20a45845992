// The game's own server functions, reached through the RPC route. Their payloads are texts: JSON for most, the raw
// word "success" for one.
#include <map>

#include <fmt/format.h>

#include "platform/storage/crypto.h"
#include "platform/text/strings.h"
#include "standins/game_server/boards.h"
#include "standins/game_server/events.h"
#include "standins/game_server/groups.h"
#include "standins/game_server/users.h"

namespace glimmer::standins::game_server {
namespace {

// The id suffix tells boards of teams from boards of players: UpdateTeamScoreRpc builds regional
// team ids with it, and UpdateRecordMetadataRpc spells the same suffix out in its SQL, so the two
// must change together.
constexpr std::string_view GlobalBoard = "GLOBAL", GlobalTeamBoard = "GLOBAL_TEAM", TeamSuffix = "_TEAM";
constexpr std::string_view Collection = "glimmerdrop", FreePlayKey = "freePlayRequest";
/// A request is complete with this many keys.
constexpr size_t KeysPerRequest = 5;
// TeamsListed and RecordsListed are bound as SQL limits, so longer results are cut off without a
// sign in the reply. LargestTeam is also written out as "100" in TeamCapacity's message.
constexpr int64_t TeamsListed = 50, RecordsListed = 100, LargestTeam = 100;
// Both limits are compared with std::string::size(), so they count bytes and not characters.
constexpr size_t LongestTeamName = 64, LongestDescription = 255;

// What each function gets: the call with its session, and the payload already unwrapped by
// PayloadOf. It holds references only, so it must not outlive the CallFunction that made it.
struct Rpc {
    Call& call;
    const std::string& payload;
    Backend& Server() const { return call.backend; }
};

using Function = std::string (*)(const Rpc&);

// Returns the error instead of throwing it, so that callers write `throw BadPayload(...)` and the
// compiler sees that their path ends there.
ApiError BadPayload(std::string_view why) {
    return {Code::InvalidArgument, fmt::format("Invalid payload: {}", why)};
}

// Text that doesn't parse and JSON of another type both fall through to the one throw at the end,
// so the caller gets the same InvalidArgument for either.
Json PayloadObject(const Rpc& rpc) {
    try {
        Json body = Json::Parse(rpc.payload);
        if (body.IsObject()) return body;
    } catch (const JsonError&) {
    }
    throw BadPayload("expected a JSON object");
}

// For the functions whose payload is a lone id or search text: the payload is itself JSON, so the
// text must still have its quotes here, after PayloadOf has taken off the outer layer.
std::string PayloadText(const Rpc& rpc) {
    try {
        const Json text = Json::Parse(rpc.payload);
        if (text.IsString()) return text.AsString();
    } catch (const JsonError&) {
    }
    throw BadPayload("expected a JSON string");
}

// An empty text passes. Functions for which empty has a meaning or is not allowed test for it
// themselves.
std::string NeedText(const Json& body, std::string_view name) {
    if (!body[name].IsString()) throw BadPayload(fmt::format("\"{}\" must be text", name));
    return body[name].AsString();
}

// Only JSON integers pass: 12 is taken, while 12.5 and "12" are refused and not rounded or
// converted.
int64_t NeedInteger(const Json& body, std::string_view name) {
    if (body[name].GetType() != Json::Type::Integer)
        throw BadPayload(fmt::format("\"{}\" must be a whole number", name));
    return body[name].AsInt64();
}

/// The payload names a user, and the session must be that user: nobody writes for another.
void CheckIsCaller(const Rpc& rpc, const Json& body, std::string_view name) {
    if (NeedText(body, name) != rpc.call.UserId()) {
        throw ApiError(Code::PermissionDenied, fmt::format("\"{}\" is not the caller", name));
    }
}

// Takes rows selected with GroupColumns, as both search functions do.
std::string GroupList(const std::vector<SqlRow>& rows) {
    Json groups = Json::Array();
    for (const SqlRow& row : rows) groups.Add(GroupJson(row));
    return groups.ToString();
}

// A missing group is an error, but stored metadata that doesn't parse or isn't an object counts as
// empty. Callers set keys on the result and write it back whole, so such a value is then replaced
// by a proper object.
Json TeamMetadata(Backend& backend, const std::string& groupId) {
    const std::vector<SqlRow> rows = backend.database.Query("SELECT metadata FROM groups WHERE id = ?", {groupId});
    if (rows.empty()) throw ApiError(Code::NotFound, "Group not found.");
    try {
        Json metadata = Json::Parse(rows.front().Text(0));
        if (metadata.IsObject()) return metadata;
    } catch (const JsonError&) {
    }
    return Json::Object();
}

// Lower Membership values carry more rights, so "greater than Member" takes in join requests and
// banned users, who are refused just like users with no membership at all.
void RequireMember(Backend& backend, const std::string& groupId, const std::string& userId) {
    const std::optional<Membership> membership = MembershipOf(backend, groupId, userId);
    if (!membership || *membership > Membership::Member) {
        throw ApiError(Code::PermissionDenied, "Not a member of the group.");
    }
}

/// Writes the caller's level and stars to the board that the payload names and to the worldwide one.
std::string WriteRecordRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    CheckIsCaller(rpc, body, "userId");
    const std::string board = NeedText(body, "leaderboardId");
    if (board.empty()) throw BadPayload("\"leaderboardId\" is empty");
    // The score and subscore are checked while this is built, before the transaction opens, so a
    // bad number writes to neither board.
    RecordWrite write{.ownerId = rpc.call.UserId(),
                      .username = rpc.call.session.username,
                      .score = NeedInteger(body, "score"),
                      .subscore = NeedInteger(body, "subScore"),
                      .how = Operator::Set};
    // Null leaves the write's metadata at its default; any other type that isn't an object is
    // refused.
    if (body["metadata"].IsObject())
        write.metadata = body["metadata"].ToString();
    else if (!body["metadata"].IsNull())
        throw BadPayload("\"metadata\" must be an object or null");
    // Takes the place of the session's username set above, so both records below carry the name
    // that the backend gives for this user.
    write.username = UsernameOf(rpc.Server(), rpc.call.UserId());
    // One transaction covers both boards, so a failure on the second also undoes the first.
    return rpc.Server().database.Transaction([&] {
        Json records = Json::Array({WriteRecord(rpc.Server(), board, write)});
        // A payload that names the worldwide board itself gets one record in the reply; any other
        // board gives two, the named one first.
        if (board != GlobalBoard) records.Add(WriteRecord(rpc.Server(), std::string(GlobalBoard), write));
        return Json::Object({{"records", records}}).ToString();
    });
}

/// The team data that rides on the caller's records, on every board of players.
std::string UpdateRecordMetadataRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    CheckIsCaller(rpc, body, "userId");
    if (!body["metadata"].IsObject()) throw BadPayload("\"metadata\" must be an object");
    // Changes only the metadata and the time, on rows that exist already; with no records it
    // changes nothing and still answers "{}". The underscore is escaped because a bare one in LIKE
    // matches any character, which would also pass over a board named "XTEAM".
    rpc.Server().database.Query(
        "UPDATE records SET metadata = ?, update_time = ? WHERE owner_id = ? AND leaderboard_id NOT LIKE '%\\_TEAM' "
        "ESCAPE '\\'",
        {body["metadata"].ToString(), rpc.Server().Now(), rpc.call.UserId()});
    return "{}";
}

// Shared by creation and update, so both hold to the same range: 1 and 100 are taken, 0 and 101
// are refused. UpdateTeamRpc filters out zero first, where it means "no change".
int64_t TeamCapacity(const Json& body, std::string_view name) {
    const int64_t capacity = NeedInteger(body, name);
    if (capacity < 1 || capacity > LargestTeam) throw BadPayload(fmt::format("\"{}\" must be 1 to 100", name));
    return capacity;
}

// The length is in bytes of the text: 21 characters of three bytes make 63 and pass, 22 make 66
// and are refused.
std::string TeamName(const Json& body) {
    std::string name = NeedText(body, "name");
    if (IsBlank(name) || name.size() > LongestTeamName) throw BadPayload("\"name\" must be 1 to 64 bytes");
    return name;
}

// An empty description is allowed, unlike an empty name.
std::string TeamDescription(const Json& body) {
    std::string description = NeedText(body, "description");
    if (description.size() > LongestDescription) throw BadPayload("\"description\" is too long");
    return description;
}

/// Another team's name; a team keeps its own.
void CheckNameIsFree(Backend& backend, const std::string& name, const std::string& groupId = {}) {
    // Called inside the transaction that then writes the name, so the check and the write belong
    // together. The id condition lets a team that is updated with its present name pass.
    if (!backend.database.Query("SELECT 1 FROM groups WHERE name = ? AND id != ?", {name, groupId}).empty()) {
        throw ApiError(Code::AlreadyExists, "Group name is in use.");
    }
}

std::string CreateTeamRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    CheckIsCaller(rpc, body, "user_id");
    const std::string name = TeamName(body), description = TeamDescription(body);
    if (!body["metadata"].IsObject()) throw BadPayload("\"metadata\" must be an object");
    if (!body["open"].IsBool()) throw BadPayload("\"open\" must be true or false");
    Backend& backend = rpc.Server();
    // The name check, the group row and the creator's membership stand or fall together, so no
    // team is left without its superadmin.
    return backend.database.Transaction([&] {
        CheckNameIsFree(backend, name);
        const std::string id = NewUuid();
        // The language, avatar and capacity are checked while the parameter list is built, so a
        // bad one throws before the INSERT runs and ends the transaction.
        backend.database.Query(
            "INSERT INTO groups (id, creator_id, name, description, lang_tag, metadata, avatar_url, open, edge_count, "
            "max_count, create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
            {id, rpc.call.UserId(), name, description, NeedText(body, "lang"), body["metadata"].ToString(),
             NeedText(body, "avatar_url"), int64_t{body["open"].AsBool()}, TeamCapacity(body, "maxMemberCount"),
             backend.Now(), backend.Now()});
        // Comes after the INSERT, as the membership refers to the new group's id.
        SetMembership(backend, id, rpc.call.UserId(), Membership::SuperAdmin);
        // Read back after the membership is set, so that the reply shows the group as stored. The
        // row was inserted in this same transaction, so the result is there to dereference.
        return FindGroup(backend, id)->ToString();
    });
}

/// Empty texts, zeros and nulls leave a value as it is; a value that is given is held to creation's rules.
std::string UpdateTeamRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    const std::string groupId = NeedText(body, "group_id");
    // True only for a text that isn't empty. A value that is neither null nor text throws from
    // NeedText, so a wrong type is refused and not taken as "leave as it is".
    const auto given = [&](std::string_view key) { return !body[key].IsNull() && !NeedText(body, key).empty(); };
    const std::optional<std::string> name = given("name") ? std::optional(TeamName(body)) : std::nullopt;
    // Called for its length check alone; the text is read from the body again when it is written
    // below.
    if (given("description")) TeamDescription(body);
    // Zero and non-numbers mean "no change". 30 becomes the new capacity, 101 is refused by
    // TeamCapacity, and a number with a fraction is refused by NeedInteger.
    const std::optional<int64_t> capacity =
        body["maxMemberCount"].IsNumber() && NeedInteger(body, "maxMemberCount") != 0
            ? std::optional(TeamCapacity(body, "maxMemberCount"))
            : std::nullopt;
    Backend& backend = rpc.Server();
    return backend.database.Transaction([&] {
        const std::optional<Membership> membership = MembershipOf(backend, groupId, rpc.call.UserId());
        const std::vector<SqlRow> group =
            backend.database.Query("SELECT edge_count FROM groups WHERE id = ?", {groupId});
        // Admins and superadmins may go on. A missing group and a lack of rights give the same
        // error, so the caller can't tell which it was.
        if (group.empty() || !membership || *membership > Membership::Admin) {
            throw ApiError(Code::NotFound, "Group not found or permission denied.");
        }
        if (name) CheckNameIsFree(backend, *name, groupId);
        // A team with an edge_count of 20 can be set to 20 but not to 19.
        if (capacity && *capacity < group.front().Int(0)) {
            throw BadPayload("\"maxMemberCount\" is below the member count");
        }
        // A column name can't be a bound parameter, so it is formatted into the statement. It must
        // therefore stay one of the literals passed below and never come from the payload; the
        // value itself is bound.
        const auto text = [&](std::string_view key, std::string_view column) {
            if (!given(key)) return;
            backend.database.Query(fmt::format("UPDATE groups SET {} = ? WHERE id = ?", column),
                                   {NeedText(body, key), groupId});
        };
        text("name", "name");
        text("lang", "lang_tag");
        text("description", "description");
        text("avatar_url", "avatar_url");
        // False is a real value here and closes the team, unlike the empty texts and zeros that
        // are skipped. Any other type is ignored.
        if (body["open"].IsBool()) {
            backend.database.Query("UPDATE groups SET open = ? WHERE id = ?",
                                   {int64_t{body["open"].AsBool()}, groupId});
        }
        if (capacity) backend.database.Query("UPDATE groups SET max_count = ? WHERE id = ?", {*capacity, groupId});
        if (body["metadata"].IsObject()) {
            // Merges key by key into what is stored: {"a":1,"b":2} updated with {"b":3,"c":null}
            // becomes {"a":1,"b":3}. A null neither sets nor removes a key, and keys the payload
            // doesn't name, such as the team's score, are kept.
            Json metadata = TeamMetadata(backend, groupId);
            for (const Json::Member& member : body["metadata"].Members()) {
                if (!member.value.IsNull()) metadata.Set(member.key, member.value);
            }
            backend.database.Query("UPDATE groups SET metadata = ? WHERE id = ?", {metadata.ToString(), groupId});
        }
        // Moves forward even if the payload gave nothing to change.
        backend.database.Query("UPDATE groups SET update_time = ? WHERE id = ?", {backend.Now(), groupId});
        return FindGroup(backend, groupId)->ToString();
    });
}

/// A superadmin who leaves hands the team to the longest-standing member; the last one out closes it.
std::string LeaveTeamRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    const std::string groupId = NeedText(body, "group_id");
    Backend& backend = rpc.Server();
    return backend.database.Transaction([&] {
        const std::optional<Membership> membership = MembershipOf(backend, groupId, rpc.call.UserId());
        // Someone with only a join request may leave, which withdraws it. A banned user gets "not
        // found", so leaving can't be used to remove the ban.
        if (!membership || *membership > Membership::JoinRequest) throw ApiError(Code::NotFound, "Group not found.");
        // Must come before the query below, which would otherwise count the leaver among those who
        // remain.
        RemoveMembership(backend, groupId, rpc.call.UserId());
        // Uses the membership read before the removal: withdrawing a join request posts no event,
        // since that user was never in the team.
        if (*membership <= Membership::Member) PostGroupEvent(backend, groupId, GroupEvent::Left, rpc.call.UserId());
        // Sorting by state first puts a remaining superadmin at the front, then admins, then
        // members; position only decides between equals. The first row thus answers both whether
        // there is still a superadmin and who would be next.
        const std::vector<SqlRow> rest = backend.database.Query(
            "SELECT user_id, state FROM group_users WHERE group_id = ? AND state <= 2 ORDER BY state, position",
            {groupId});
        // Join requests and bans don't count here, so they don't keep an otherwise empty team
        // open.
        if (rest.empty()) {
            DeleteGroup(backend, groupId);
        } else if (rest.front().Int(1) != static_cast<int64_t>(Membership::SuperAdmin)) {
            // Reached only when no superadmin remains. With an admin at position 7 and a member at
            // position 3 the admin takes over, because the state sorts before the position.
            SetMembership(backend, groupId, rest.front().Text(0), Membership::SuperAdmin);
            PostGroupEvent(backend, groupId, GroupEvent::Promoted, rest.front().Text(0));
        }
        return std::string("{}");
    });
}

/// A team's score is its members' stars; its rows on the worldwide and the regional team boards carry it, with the
/// members' levels summed as the subscore.
std::string UpdateTeamScoreRpc(const Rpc& rpc) {
    const std::string groupId = PayloadText(rpc);
    Backend& backend = rpc.Server();
    return backend.database.Transaction([&] {
        const std::vector<SqlRow> group =
            backend.database.Query("SELECT name, lang_tag, avatar_url FROM groups WHERE id = ?", {groupId});
        if (group.empty()) throw ApiError(Code::NotFound, "Group not found.");
        // Summed here, held at the ends of 64 bits, where SQL's sum would fail on an overflow.
        int64_t stars = 0, levels = 0;
        // Players' records hold the level as score and the stars as subscore, so the columns swap
        // roles for the team. Members with (score 12, subscore 30) and (8, 25) give the team a
        // score of 55 and a subscore of 20. The inner join passes over members with no row on the
        // worldwide board, who add nothing.
        for (const SqlRow& member : backend.database.Query(
                 "SELECT r.subscore, r.score FROM group_users g JOIN records r ON r.owner_id = g.user_id AND "
                 "r.leaderboard_id = ? WHERE g.group_id = ? AND g.state <= 2",
                 {std::string(GlobalBoard), groupId})) {
            stars = HeldSum(stars, member.Int(0)), levels = HeldSum(levels, member.Int(1));
        }
        // Read, changed and written back whole, so that the other keys, such as "min_level",
        // survive.
        Json metadata = TeamMetadata(backend, groupId);
        metadata.Set("score", stars);
        backend.database.Query("UPDATE groups SET metadata = ? WHERE id = ?", {metadata.ToString(), groupId});
        // The avatar is stored as text but goes out as a number; a text that isn't one becomes 0.
        const Json teamData = Json::Object({{"TeamId", groupId},
                                            {"TeamName", group.front().Text(0)},
                                            {"TeamAvatarIndex", TryParse<int>(group.front().Text(2)).value_or(0)},
                                            {"TeamUserRole", "None"}});
        // The owner of a team's record is the group's id and not a user's. Operator::Set replaces
        // the old total, since the sum is worked out anew on every call.
        const RecordWrite write{.ownerId = groupId,
                                .username = group.front().Text(0),
                                .score = stars,
                                .subscore = levels,
                                .metadata = teamData.ToString(),
                                .how = Operator::Set};
        WriteRecord(backend, std::string(GlobalTeamBoard), write);
        // A team with the language tag "en" goes on the board "en_TEAM"; one without a tag is on
        // the worldwide team board only.
        if (!group.front().Text(1).empty())
            WriteRecord(backend, group.front().Text(1) + std::string(TeamSuffix), write);
        return Json::Object({{"score", stars}}).ToString();
    });
}

/// Names that hold the text, in any letter case; the `%` at either end of the payload is the game's own wildcard.
std::string SearchTeamsRpc(const Rpc& rpc) {
    // The payload "%a_b%" is trimmed to "a_b", escaped to "a\_b" and bound as "%a\_b%", so it
    // finds names that hold exactly "a_b" and not "axb". Once only the wildcards are left, every
    // name matches and the limit decides how many come back.
    std::string text = Trim(PayloadText(rpc), "%");
    std::string escaped;
    for (const char character : text) {
        if (character == '%' || character == '_' || character == '\\') escaped += '\\';
        escaped += character;
    }
    return GroupList(rpc.Server().database.Query(fmt::format("SELECT {} FROM groups WHERE name LIKE ? ESCAPE '\\' "
                                                             "ORDER BY edge_count DESC, name LIMIT ?",
                                                             GroupColumns),
                                                 {"%" + escaped + "%", TeamsListed}));
}

/// Teams of the region that a player of level `min` may join and that have room, fullest first.
std::string FilterTeamsRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    // The CASE hands json_extract a null for metadata that isn't valid JSON, which would otherwise
    // fail the whole query. COALESCE then counts a missing "min_level" as 0. A team that asks for
    // level 10 is listed for a "min" of 10 but not of 9.
    return GroupList(rpc.Server().database.Query(
        fmt::format("SELECT {} FROM groups WHERE lang_tag = ? AND edge_count < max_count AND "
                    "COALESCE(json_extract(CASE WHEN json_valid(metadata) THEN metadata END, "
                    "'$.min_level'), 0) <= ? ORDER BY edge_count DESC, name LIMIT ?",
                    GroupColumns),
        {NeedText(body, "location"), NeedInteger(body, "min"), TeamsListed}));
}

std::string GroupsByIdRpc(const Rpc& rpc) {
    // Stays null if the payload doesn't parse, so the array check below covers that case too.
    Json ids;
    try {
        ids = Json::Parse(rpc.payload);
    } catch (const JsonError&) {
    }
    if (!ids.IsArray()) throw BadPayload("expected a list of ids");
    Json groups = Json::Array();
    for (const Json& id : ids.Items()) {
        if (!id.IsString()) throw BadPayload("expected a list of ids");
        // Ids without a group are left out, so the reply can be shorter than the request and must
        // be matched by id and not by place. The order is that of the request, and an id given
        // twice is answered twice.
        if (const std::optional<Json> group = FindGroup(rpc.Server(), id.AsString())) groups.Add(*group);
    }
    return groups.ToString();
}

std::string CheckBanRpc(const Rpc& rpc) {
    const std::string groupId = PayloadText(rpc);
    // A user with no membership, or in a group that isn't there, compares unequal to Banned and
    // gets "false". Both words are also valid JSON.
    return MembershipOf(rpc.Server(), groupId, rpc.call.UserId()) == Membership::Banned ? "true" : "false";
}

/// A key for a teammate: the sender joins the helpers of the owner's stored request.
std::string SendKeyRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    const std::string ownerId = NeedText(body, "ownerId");
    Backend& backend = rpc.Server();
    // From here on a refusal is a plain word in the payload of a successful reply and not an
    // error; only "success" means that the key was stored.
    if (ownerId == rpc.call.UserId()) return "own request";
    // The helper list is read, checked and written back whole, so all of it sits in one
    // transaction. The return type is spelled out because the returns mix string literals of
    // different lengths, from which no std::string would be deduced.
    return backend.database.Transaction([&]() -> std::string {
        const std::vector<SqlRow> stored =
            backend.database.Query("SELECT value FROM storage WHERE collection = ? AND key = ? AND user_id = ?",
                                   {std::string(Collection), std::string(FreePlayKey), ownerId});
        if (stored.empty()) return "no request";
        Json request;
        try {
            request = Json::Parse(stored.front().Text(0));
        } catch (const JsonError&) {
            return "unreadable request";
        }
        const std::string teamId = request["teamId"].IsString() ? request["teamId"].AsString() : "";
        // The team is the one named in the stored request, not one the sender claims.
        const auto isMember = [&](const std::string& userId) {
            const std::optional<Membership> membership = MembershipOf(backend, teamId, userId);
            return membership && *membership <= Membership::Member;
        };
        // The owner is checked too: a request left over from a team that the owner has since left
        // takes no more keys.
        if (teamId.empty() || !isMember(ownerId) || !isMember(rpc.call.UserId())) return "not teammates";
        Json helpers = request["helperIds"].IsArray() ? request["helperIds"] : Json::Array();
        // Each sender counts once. This comes before the size check, so a helper of a full request
        // hears "already sent" and not "request full".
        for (const Json& helper : helpers.Items()) {
            if (helper == Json(rpc.call.UserId())) return "already sent";
        }
        // With four helpers stored the fifth is added; with five the request is full and stays
        // unchanged.
        if (helpers.Size() >= KeysPerRequest) return "request full";
        helpers.Add(rpc.call.UserId());
        request.Set("helperIds", helpers);
        const std::string value = request.ToString();
        // The version is the MD5 of the value, so both must come from the same string; a changed
        // value with the old version would look unchanged to a reader that compares versions.
        backend.database.Query(
            "UPDATE storage SET value = ?, version = ?, update_time = ? WHERE collection = ? AND key = ? AND user_id = "
            "?",
            {value, Md5Hex(value), backend.Now(), std::string(Collection), std::string(FreePlayKey), ownerId});
        return "success";
    });
}

/// The open requests of the caller's teammates.
std::string TeamRequestsRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    const std::string groupId = NeedText(body, "groupId");
    Backend& backend = rpc.Server();
    // Runs before anything is read, so the requests of a team are shown only to its members.
    RequireMember(backend, groupId, rpc.call.UserId());
    Json requests = Json::Array();
    for (const SqlRow& row : backend.database.Query(
             "SELECT s.value FROM storage s JOIN group_users g ON g.user_id = s.user_id WHERE g.group_id = ? AND "
             "g.state <= 2 AND s.collection = ? AND s.key = ? ORDER BY s.update_time",
             {groupId, std::string(Collection), std::string(FreePlayKey)})) {
        try {
            const Json request = Json::Parse(row.Text(0));
            // The query finds the requests by who owns them, and a member may still have one
            // stored for another team; this comparison drops those. A value that doesn't parse is
            // skipped, so one bad row doesn't cost the others. The caller's own request is listed
            // as well.
            if (request["teamId"] == Json(groupId)) requests.Add(request);
        } catch (const JsonError&) {
        }
    }
    return Json::Object({{"requests", requests}}).ToString();
}

std::string ChangeDisplayNameRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    CheckIsCaller(rpc, body, "userId");
    const std::string name = NeedText(body, "displayName");
    // Changes the display name only; the username that records carry is left alone.
    rpc.Server().database.Query("UPDATE users SET display_name = ?, update_time = ? WHERE id = ?",
                                {name, rpc.Server().Now(), rpc.call.UserId()});
    return "{}";
}

std::string GetRecordsRpc(const Rpc& rpc) {
    const Json body = PayloadObject(rpc);
    const std::string board = NeedText(body, "leaderboardId");
    Backend& backend = rpc.Server();
    Json records = Json::Array();
    // Ranks are places in this sorted list, starting at 1, so rows that tie still get different
    // numbers.
    int64_t rank = 0;
    // The display name comes from a subselect and not a join, so that records whose owner is no
    // user, as on the team boards, still come back.
    for (const SqlRow& row :
         backend.database.Query(fmt::format("SELECT {}, (SELECT display_name FROM users WHERE id = owner_id) FROM "
                                            "records WHERE leaderboard_id = ? ORDER BY {} LIMIT ?",
                                            RecordColumns, RankOrder),
                                {board, RecordsListed})) {
        // Column 9 is the display name, right after the columns of RecordColumns; adding a column
        // there moves it and this index must follow.
        records.Add(Json::Object({{"DisplayName", row.Text(9)}, {"Record", RecordJson(row, ++rank)}}));
    }
    return Json::Object({{"Records", records}}).ToString();
}

/// By lower-case id, as the server looks them up.
const std::map<std::string, Function>& Functions() {
    static const std::map<std::string, Function> functions{
        {"rpc_write_record", WriteRecordRpc},
        {"rpc_update_record_metadata", UpdateRecordMetadataRpc},
        {"groupcreationwithvalues", CreateTeamRpc},
        {"groupupdating", UpdateTeamRpc},
        {"groupleaving", LeaveTeamRpc},
        {"groupupdatescore", UpdateTeamScoreRpc},
        {"groupsearching", SearchTeamsRpc},
        {"groupfiltering", FilterTeamsRpc},
        {"groupgetbyid", GroupsByIdRpc},
        {"groupcheckban", CheckBanRpc},
        {"keysending", SendKeyRpc},
        {"groupdistributefreeplay", TeamRequestsRpc},
        {"rpc_update_display_name", ChangeDisplayNameRpc},
        {"rpc_get_records", GetRecordsRpc},
    };
    return functions;
}

/// The body is the payload written as one JSON string, unless the query asks for it raw.
std::string PayloadOf(const Request& request) {
    // A GET has no body to unwrap, so its payload is taken from the query as it stands, and a
    // missing one is empty.
    if (request.method == "GET") return QueryText(request, "payload").value_or("");
    // Only the presence of "unwrap" counts, not its value. The body is then passed on unread, and
    // any check is left to the function itself.
    if (QueryText(request, "unwrap")) return request.body;
    // No body is allowed and gives an empty payload; a function that needs one refuses it when it
    // parses.
    if (IsBlank(request.body)) return "";
    Json body;
    try {
        body = Json::Parse(request.body);
    } catch (const JsonError&) {
        throw ApiError(Code::InvalidArgument, "invalid character looking for beginning of value");
    }
    // The body "\"abc\"" gives the payload "abc" with its quotes, whereas a bare {"a":1} is
    // refused here unless "unwrap" is given. Whatever is neither object nor array is reported as a
    // number.
    if (!body.IsString()) {
        throw ApiError(Code::InvalidArgument, fmt::format("json: cannot unmarshal {} into Go value of type string",
                                                          body.IsObject()  ? "object"
                                                          : body.IsArray() ? "array"
                                                                           : "number"));
    }
    return body.AsString();
}

// The common path of all functions: the name is looked up first, so an unknown one is NotFound
// whatever its body holds; then the payload is unwrapped, the function runs, and its text is
// wrapped in "payload". Errors thrown on the way pass through to the caller of this handler.
Reply CallFunction(Call& call) {
    // The name in the path is lowered before the lookup, so it matches in any letter case, but a
    // key in the table that held a capital could never be found.
    const auto found = Functions().find(ToLower(call.pathValues.at(0)));
    if (found == Functions().end()) throw ApiError(Code::NotFound, "RPC function not found");
    // Kept in a local because Rpc refers to it for as long as the function runs.
    const std::string payload = PayloadOf(call.request);
    const std::string result = found->second(Rpc{call, payload});
    Json answer = Json::Object();
    // An empty result leaves the key out of the answer.
    SetUnlessZero(answer, "payload", result);
    return Reply::Of(answer);
}

}  // namespace

// Both methods share one handler, and PayloadOf tells them apart. The functions rely on
// Auth::Session, as they take the caller's id from the session and not from the payload.
void AddRpcRoutes(Router& router) {
    router.Add("POST", "/v2/rpc/{}", Auth::Session, CallFunction);
    router.Add("GET", "/v2/rpc/{}", Auth::Session, CallFunction);
}

}  // namespace glimmer::standins::game_server
