/*
 * Runs the realtime sockets: admits them by session token, answers their JSON envelopes, and keeps
 * track of who is in which chat channel. Receive parses an envelope, Handle picks the method for
 * its kind, and the reply goes back under the request's "cid". What others should hear is queued
 * on the way and leaves with Flush, after the reply. Refused turns into an error answer and the
 * socket stays, whereas Malformed closes it. The history of a channel is read over HTTP, from the
 * table that Write fills.
 */
#include "standins/game_server/realtime.h"

#include <algorithm>
#include <initializer_list>

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "platform/text/strings.h"
#include "standins/game_server/backend.h"
#include "standins/game_server/events.h"
#include "standins/game_server/groups.h"
#include "standins/game_server/users.h"

namespace glimmer::standins::game_server {
namespace {

/// The server reads envelopes strictly: this ends the connection rather than answering.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The socket's error codes.
constexpr int BadInput = 3, FunctionNotFound = 6;

/// A refusal of one request, answered under its "cid"; the connection stays.
struct Refused : std::runtime_error {
    // Bad input is the usual reason, so the code needs naming only where it differs.
    explicit Refused(const std::string& message, int code = BadInput) : std::runtime_error(message), code(code) {}
    int code;
};

/// The requests a client may send that the game never makes.
constexpr std::string_view Unserved[] = {"match_create",
                                         "match_join",
                                         "match_leave",
                                         "match_data_send",
                                         "matchmaker_add",
                                         "matchmaker_remove",
                                         "status_follow",
                                         "status_unfollow",
                                         "status_update",
                                         "party_create",
                                         "party_join",
                                         "party_leave",
                                         "party_promote",
                                         "party_accept",
                                         "party_remove",
                                         "party_close",
                                         "party_join_request_list",
                                         "party_matchmaker_add",
                                         "party_matchmaker_remove",
                                         "party_data_send",
                                         "party_update"};

/// Unknown fields are refused, as the server reads with nothing discarded; both spellings of a name are known.
void OnlyFields(const Json& message, std::initializer_list<std::string_view> names) {
    // Checks for surplus fields, not for missing ones: those read as empty text, 0 or a default
    // later on. Both "channel_id" and "channelId" pass.
    if (!message.IsObject()) throw Malformed("a message is not an object");
    for (const Json::Member& member : message.Members()) {
        const bool known = std::ranges::any_of(
            names, [&](std::string_view name) { return member.key == name || member.key == CamelCase(name); });
        if (!known) throw Malformed("unknown field " + member.key);
    }
}

// The field readers throw ApiError, which is meant for HTTP answers and which Receive doesn't
// catch. Here it becomes Malformed, so a field of the wrong type closes the socket. A missing
// field gives empty text.
std::string Text(const Json& message, std::string_view name) {
    try {
        return TextField(message, name).value_or("");
    } catch (const ApiError& error) {
        throw Malformed(error.what());
    }
}

// The caller chooses what a missing flag means, as the default differs from field to field.
bool Flag(const Json& message, std::string_view name, bool otherwise) {
    try {
        return BoolField(message, name).value_or(otherwise);
    } catch (const ApiError& error) {
        throw Malformed(error.what());
    }
}

// A missing number reads as 0, which Join then refuses as an invalid channel type.
int64_t Number(const Json& message, std::string_view name) {
    try {
        return IntegerField(message, name).value_or(0);
    } catch (const ApiError& error) {
        throw Malformed(error.what());
    }
}

/// The name of a room from its channel id, "2...<name>"; empty for other channels.
std::string RoomOf(const std::string& channelId) {
    // "2...lobby" gives "lobby": the prefix is four characters long.
    return channelId.starts_with("2...") ? channelId.substr(4) : std::string();
}

// Cuts two characters off each end, so that "3.<id>.." leaves the id: with a 36-character UUID the
// channel id has 40 characters, and 40 - 4 = 36 are kept. Other channels give empty text, which
// callers take to mean that this is no group.
std::string GroupOf(const std::string& channelId) {
    if (!channelId.starts_with("3.") || !channelId.ends_with("..")) return {};
    return channelId.substr(2, channelId.size() - 4);
}

/// "group_id" or "room_name", whichever the channel has.
void SetTarget(Json& object, const std::string& channelId) {
    // The two prefixes exclude each other, so at most one of the fields is set.
    if (const std::string group = GroupOf(channelId); !group.empty()) object.Set("group_id", group);
    if (const std::string room = RoomOf(channelId); !room.empty()) object.Set("room_name", room);
}

bool IsJsonObjectText(const std::string& content) {
    // The first character must be the brace itself: text with a space before it is refused, even
    // though it would parse to an object.
    if (!content.starts_with('{')) return false;
    try {
        return Json::Parse(content).IsObject();
    } catch (const JsonError&) {
        return false;
    }
}

}  // namespace

// Decides on the upgrade before the socket exists for the others. A format other than JSON is
// answered with 400 and a failed token check with 401; on success the returned admission carries a
// function that registers the socket.
Admission Realtime::Open(Backend& backend, const Request& upgrade, std::shared_ptr<SocketPeer> peer) {
    const auto format = upgrade.query.find("format");
    if (format != upgrade.query.end() && format->second != "json") {
        return Admission::Refuse({400, "Invalid format parameter", "text/plain"});
    }
    std::string token;
    if (const auto given = upgrade.query.find("token"); given != upgrade.query.end()) token = given->second;
    // The header is consulted only when the query gave no token or an empty one; "Bearer " is the
    // seven characters cut off.
    if (const auto header = upgrade.headers.find("authorization");
        token.empty() && header != upgrade.headers.end() && header->second.starts_with("Bearer ")) {
        token = header->second.substr(7);
    }
    std::optional<Claims> claims = VerifyToken(token, backend.tokenSecret, backend.Now());
    // The mode discards even valid claims, so the client sees the same 401 as for a bad token.
    if (upgrade.mode == UnauthorizedMode) claims.reset();
    // A token can still verify after its user's row is gone, so the user is looked up too.
    if (claims && backend.database.Query("SELECT 1 FROM users WHERE id = ?", {claims->userId}).empty()) claims.reset();
    if (!claims) return Admission::Refuse({401, "Missing or invalid token", "text/plain"});
    // Nothing is stored until admit runs. Up to then Receive and Closed don't find the peer and do
    // nothing.
    return {.admit = [this,
                      socket = Socket{.peer = std::move(peer), .session = std::move(*claims), .sessionId = NewUuid()}] {
        sockets.emplace(socket.peer->Id(), socket);
    }};
}

// Handles one text frame from start to end. Frames from a peer that isn't registered are ignored.
void Realtime::Receive(Backend& backend, const std::shared_ptr<SocketPeer>& peer, std::string_view text) {
    const auto found = sockets.find(peer->Id());
    if (found == sockets.end()) return;
    Socket& socket = found->second;
    try {
        Json envelope;
        try {
            envelope = Json::Parse(text);
        } catch (const JsonError& error) {
            throw Malformed(error.what());
        }
        if (!envelope.IsObject()) throw Malformed("an envelope is not an object");
        std::string cid, kind;
        const Json* message = nullptr;
        // Whatever key is not "cid" names the message, and there must be exactly one: {"cid": "1",
        // "ping": {}} has the kind "ping". The order of the two doesn't matter.
        for (const Json::Member& member : envelope.Members()) {
            if (member.key == "cid") {
                if (!member.value.IsString()) throw Malformed("cid is not a string");
                cid = member.value.AsString();
            } else if (message) {
                throw Malformed("an envelope holds two messages");
            } else {
                kind = member.key;
                message = &member.value;
            }
        }
        if (!message) throw Malformed("an envelope holds no message");

        Json reply;
        // Refusals are caught in here, inside the outer try, so that they still get their "cid"
        // and the queue is still flushed.
        try {
            reply = Handle(backend, socket, kind, *message);
        } catch (const Refused& refusal) {
            reply = Json::Object({{"error", Json::Object({{"code", refusal.code}, {"message", refusal.what()}})}});
        }
        // The "cid" is added to the reply's own members, so a pong becomes {"cid": "1", "pong":
        // {}}. Without one in the request the reply goes out as it is.
        if (!cid.empty() && !reply.IsNull()) {
            Json withCid = Json::Object({{"cid", cid}});
            for (const Json::Member& member : reply.Members()) withCid.Set(member.key, member.value);
            reply = std::move(withCid);
        }
        // The reply leaves before the queue does, so a sender gets the acknowledgement ahead of
        // the message pushed to the channel. A null reply means that there is nothing to answer.
        if (!reply.IsNull()) socket.peer->Send(reply.ToString());
        Flush();
    } catch (const Malformed& error) {
        Log::Info("Game server | a socket of {} is closed: {}", socket.session.userId, error.what());
        // Empties the queue without sending, so that nothing from the broken request goes out with
        // a later flush.
        Flush(false);
        socket.peer->Close();
    }
}

// Announces the departure from each channel that was joined openly, then forgets the socket. The
// erase must come last, since the events are built from the socket and its channel list.
void Realtime::Closed(Backend&, const std::shared_ptr<SocketPeer>& peer) {
    const auto found = sockets.find(peer->Id());
    if (found == sockets.end()) return;
    for (const auto& [channelId, joined] : found->second.channels) {
        if (!joined.hidden) TellPresence(found->second, channelId, "leaves");
    }
    sockets.erase(found);
    Flush();
}

// Returns the reply without its "cid", or null for none. Throws Refused to answer with an error,
// or Malformed to have the socket closed, as happens with an unknown kind.
Json Realtime::Handle(Backend& backend, Socket& socket, const std::string& kind, const Json& message) {
    if (kind == "ping") {
        OnlyFields(message, {});
        return Json::Object({{"pong", Json::Object()}});
    }
    // The answer to the server's own ping, which this server never sends: nothing to answer.
    if (kind == "pong") {
        OnlyFields(message, {});
        return Json();
    }
    if (kind == "rpc") {
        OnlyFields(message, {"id", "payload", "http_key"});
        // Read only for the check: a field that isn't text closes the socket before the refusal is
        // reached.
        for (const std::string_view name : {"id", "payload", "http_key"}) Text(message, name);  // texts, if there
        // The server's functions are served over HTTP only: here the socket lacks them all, as the server lacks one
        // that nobody registered.
        throw Refused("RPC function not found", FunctionNotFound);
    }
    if (kind == "channel_join") return Join(backend, socket, message);
    if (kind == "channel_leave") return Leave(socket, message);
    if (kind == "channel_message_send" || kind == "channel_message_update" || kind == "channel_message_remove") {
        return Write(backend, socket, kind, message);
    }
    // The protocol's other requests are the server's to serve, so they keep the socket: a refusal here, as for direct
    // messages.
    if (std::ranges::find(Unserved, kind) != std::end(Unserved)) {
        // The body must at least be an object; its fields go unchecked, as the request is refused
        // anyway.
        if (!message.IsObject()) throw Malformed("a message is not an object");
        throw Refused(fmt::format("{} is not served here", kind));
    }
    throw Malformed("unknown message " + kind);
}

// Enters the socket into a room (type 1) or a group's channel (type 3) and answers with those
// already there. A room needs no more than a name, while a group needs membership.
Json Realtime::Join(Backend& backend, Socket& socket, const Json& message) {
    OnlyFields(message, {"target", "type", "persistence", "hidden"});
    const std::string target = Text(message, "target");
    const int64_t type = Number(message, "type");
    std::string channelId;
    if (type == 1) {
        if (target.empty()) throw Refused("Invalid channel target");
        channelId = "2..." + target;
    } else if (type == 3) {
        // Looks up the membership only for a well-formed id. Requesters (3) and banned users (4)
        // rank below Member (2) and are turned away like strangers.
        const std::optional<Membership> membership =
            IsUuid(target) ? MembershipOf(backend, target, socket.session.userId) : std::nullopt;
        if (!membership || *membership > Membership::Member) throw Refused("Group not found: Invalid channel target");
        channelId = GroupChannelId(target);
    } else if (type == 2) {
        throw Refused("Direct messages are not served here");
    } else {
        throw Refused("Invalid channel type");
    }

    // Both flags are read before the channel list is touched, so a malformed one can't leave the
    // socket half joined.
    const Joined joined{.persistent = Flag(message, "persistence", true), .hidden = Flag(message, "hidden", false)};
    // Must be asked before the entry is written. Joining again replaces the flags but sends no
    // second "joins" event.
    const bool already = socket.channels.contains(channelId);
    socket.channels[channelId] = joined;
    Json presences = Json::Array();
    // The caller is left out of "presences" and given separately as "self"; hidden sockets are not
    // listed.
    for (const Socket* other : Others(socket, channelId)) presences.Add(Presence(*other));
    if (!already && !joined.hidden) TellPresence(socket, channelId, "joins");

    Json channel = Json::Object({{"id", channelId}, {"presences", presences}, {"self", Presence(socket)}});
    SetTarget(channel, channelId);
    return Json::Object({{"channel", channel}});
}

// Leaving a channel that was never joined is no error. The reply is an empty object and not null,
// so the client still gets its "cid" back.
Json Realtime::Leave(Socket& socket, const Json& message) {
    OnlyFields(message, {"channel_id"});
    const std::string channelId = Text(message, "channel_id");
    const auto joined = socket.channels.find(channelId);
    if (joined != socket.channels.end()) {
        // Copied out first, because the erase invalidates the iterator.
        const bool hidden = joined->second.hidden;
        socket.channels.erase(joined);
        if (!hidden) TellPresence(socket, channelId, "leaves");
    }
    return Json::Object();
}

// Serves sending, updating and removing, which share the checks, the push to the channel and the
// acknowledgement. They differ in the fields allowed and in what happens to the stored row.
Json Realtime::Write(Backend& backend, Socket& socket, const std::string& kind, const Json& message) {
    const bool sending = kind == "channel_message_send", removing = kind == "channel_message_remove";
    if (sending) OnlyFields(message, {"channel_id", "content"});
    if (!sending && !removing) OnlyFields(message, {"channel_id", "message_id", "content"});
    if (removing) OnlyFields(message, {"channel_id", "message_id"});
    const std::string channelId = Text(message, "channel_id");
    // Having joined is the permission to write, and the entry also says whether this socket's
    // messages are stored.
    const auto joined = socket.channels.find(channelId);
    const char* verb = sending ? "sending" : removing ? "removing" : "updating";
    if (joined == socket.channels.end()) throw Refused(fmt::format("Must join channel before {} messages", verb));
    // A removal carries no content, so an empty object stands in, which passes the check below and
    // is what the channel receives.
    std::string content = removing ? "{}" : Text(message, "content");
    if (!IsJsonObjectText(content)) throw Refused("Message content must be a valid JSON object");

    const std::string& userId = socket.session.userId;
    const std::string username = socket.session.username;
    const int64_t now = backend.Now();
    // Empty when sending, since OnlyFields lets no "message_id" through there; a new id is made
    // below.
    std::string messageId = Text(message, "message_id");
    // Right for a new message; an update or removal replaces it with the stored time, so that the
    // original creation time is reported.
    int64_t created = now;
    // Tells the receivers what happened: 0 for a new message, 1 for an update, 2 for a removal.
    const int code = sending ? 0 : removing ? 2 : 1;
    const bool persistent = joined->second.persistent;
    if (sending) {
        messageId = NewUuid();
        // A message sent without persistence is still pushed, but leaves no row. It therefore
        // can't be updated or removed afterwards, as the lookup below won't find it.
        if (persistent) {
            backend.database.Query(
                "INSERT INTO channel_messages (id, channel_id, group_id, code, sender_id, username, content, "
                "create_time, update_time) VALUES (?1, ?2, ?3, 0, ?4, ?5, ?6, ?7, ?7)",
                {messageId, channelId, GroupOf(channelId), userId, username, content, now});
        }
    } else {
        if (!IsUuid(messageId)) throw Refused("Invalid message identifier");
        // Matching the sender as well as the channel lets users change only their own messages.
        // Because this has been established, the statements below can go by the id alone.
        const std::vector<SqlRow> kept = backend.database.Query(
            "SELECT create_time FROM channel_messages WHERE id = ? AND channel_id = ? AND sender_id = ?",
            {messageId, channelId, userId});
        if (kept.empty()) {
            throw Refused(
                fmt::format("Could not find message to {} in channel history", removing ? "remove" : "update"));
        }
        created = kept.front().Int(0);
        if (removing) {
            backend.database.Query("DELETE FROM channel_messages WHERE id = ?", {messageId});
        } else {
            backend.database.Query("UPDATE channel_messages SET content = ?, update_time = ? WHERE id = ?",
                                   {content, now, messageId});
        }
    }

    const std::string createTime = Timestamp(FromUnixSeconds(created)), updateTime = Timestamp(FromUnixSeconds(now));
    Json pushed = Json::Object({{"channel_id", channelId},
                                {"message_id", messageId},
                                {"code", code},
                                {"sender_id", userId},
                                {"username", username},
                                {"content", content},
                                {"create_time", createTime},
                                {"update_time", updateTime},
                                {"persistent", persistent}});
    SetTarget(pushed, channelId);
    // Goes to the sender's own socket too. It is only queued here, so the acknowledgement returned
    // below arrives first.
    ToChannel(channelId, Json::Object({{"channel_message", pushed}}));

    Json ack = Json::Object({{"channel_id", channelId},
                             {"message_id", messageId},
                             {"code", code},
                             {"username", username},
                             {"create_time", createTime},
                             {"update_time", updateTime},
                             {"persistent", persistent}});
    SetTarget(ack, channelId);
    return Json::Object({{"channel_message_ack", ack}});
}

Json Realtime::Presence(const Socket& socket) const {
    return Json::Object({{"user_id", socket.session.userId},
                         {"session_id", socket.sessionId},
                         {"username", socket.session.username},
                         {"persistence", true}});
}

// The sockets visibly in the channel, without the given one. The pointers lead into the socket
// table, so they must be used before it changes.
std::vector<const Realtime::Socket*> Realtime::Others(const Socket& socket, const std::string& channelId) const {
    std::vector<const Socket*> others;
    for (const auto& [id, other] : sockets) {
        const auto joined = other.channels.find(channelId);
        if (&other != &socket && joined != other.channels.end() && !joined->second.hidden) others.push_back(&other);
    }
    return others;
}

// The last argument becomes the JSON key of the event, so it must be "joins" or "leaves". The
// socket concerned is not told itself, as Others leaves it out.
void Realtime::TellPresence(const Socket& socket, const std::string& channelId, const char* joinsOrLeaves) {
    std::vector<std::shared_ptr<SocketPeer>> to;
    for (const Socket* other : Others(socket, channelId)) to.push_back(other->peer);
    Json event = Json::Object({{"channel_id", channelId}, {joinsOrLeaves, Json::Array({Presence(socket)})}});
    SetTarget(event, channelId);
    Queue(std::move(to), Json::Object({{"channel_presence_event", event}}));
}

// Unlike presence events, this reaches hidden sockets and the one that caused it: hiding affects
// who is seen, not who hears.
void Realtime::ToChannel(const std::string& channelId, const Json& envelope) {
    std::vector<std::shared_ptr<SocketPeer>> to;
    for (const auto& [id, socket] : sockets) {
        if (socket.channels.contains(channelId)) to.push_back(socket.peer);
    }
    Queue(std::move(to), envelope);
}

// A user may be connected more than once, and each of those sockets gets the envelope.
void Realtime::ToUser(const std::string& userId, const Json& envelope) {
    std::vector<std::shared_ptr<SocketPeer>> to;
    for (const auto& [id, socket] : sockets) {
        if (socket.session.userId == userId) to.push_back(socket.peer);
    }
    Queue(std::move(to), envelope);
}

// Takes the user out of the channel on all their sockets. The number erased tells whether a socket
// was in it, so those that weren't cause no event.
void Realtime::LeaveChannel(const std::string& userId, const std::string& channelId) {
    for (auto& [id, socket] : sockets) {
        if (socket.session.userId == userId && socket.channels.erase(channelId) > 0) {
            TellPresence(socket, channelId, "leaves");
        }
    }
}

// Empties the channel and sends a single event to everyone who was in it. The peers are collected
// during the walk, because once the entries are erased nothing tells who was there. Hidden sockets
// get the event but are not named in it.
void Realtime::CloseChannel(const std::string& channelId) {
    std::vector<std::shared_ptr<SocketPeer>> to;
    Json leaves = Json::Array();
    for (auto& [id, socket] : sockets) {
        const auto joined = socket.channels.find(channelId);
        if (joined == socket.channels.end()) continue;
        if (!joined->second.hidden) leaves.Add(Presence(socket));
        socket.channels.erase(joined);
        to.push_back(socket.peer);
    }
    Json event = Json::Object({{"channel_id", channelId}});
    if (leaves.Size() > 0) event.Set("leaves", leaves);
    SetTarget(event, channelId);
    Queue(std::move(to), Json::Object({{"channel_presence_event", event}}));
}

// The envelope is turned into text at once, so one rendering serves all receivers. With no
// receivers nothing is queued.
void Realtime::Queue(std::vector<std::shared_ptr<SocketPeer>> to, const Json& envelope) {
    if (!to.empty()) outgoing.push_back({std::move(to), envelope.ToString()});
}

// Sends in the order of queueing. The queue is cleared in either case, so an event goes out at
// most once.
void Realtime::Flush(bool send) {
    if (send) {
        for (const Outgoing& out : outgoing) {
            for (const auto& peer : out.to) peer->Send(out.text);
        }
    }
    outgoing.clear();
}

namespace {

constexpr int64_t MostListed = 100;

/// Oldest first unless "forward" is false; the cursor is the count already listed.
Reply ListChannelMessages(Call& call) {
    Backend& backend = call.backend;
    const std::string& channelId = call.pathValues.at(0);
    const std::string groupId = GroupOf(channelId);
    if (groupId.empty() && RoomOf(channelId).empty()) throw ApiError(Code::InvalidArgument, "Invalid channel ID.");
    if (!groupId.empty()) {
        // A group's history is for its members, whereas a room's is open to any session. The
        // refusal reads the same for a missing group and a missing membership.
        const std::optional<Membership> membership = MembershipOf(backend, groupId, call.UserId());
        if (!membership || *membership > Membership::Member) throw ApiError(Code::InvalidArgument, "Group not found.");
    }
    const int64_t limit = QueryInteger(call.request, "limit").value_or(1);
    if (limit < 1 || limit > MostListed) {
        throw ApiError(Code::InvalidArgument, "Invalid limit - limit must be between 1 and 100.");
    }
    const bool forward = QueryBool(call.request, "forward").value_or(true);
    const int64_t offset =
        std::max<int64_t>(TryParse<int64_t>(QueryText(call.request, "cursor").value_or("")).value_or(0), 0);
    // Times are whole seconds, so messages often share one; the rowid then settles the order. Both
    // turn round together, which makes the backward listing the exact reverse of the forward one.
    const std::vector<SqlRow> rows = backend.database.Query(
        fmt::format("SELECT {} FROM channel_messages WHERE channel_id = ? ORDER BY create_time {}, rowid {} LIMIT ? "
                    "OFFSET ?",
                    ChannelMessageColumns, forward ? "ASC" : "DESC", forward ? "ASC" : "DESC"),
        {channelId, limit + 1, offset});
    Json messages = Json::Array();
    for (size_t at = 0; at < rows.size() && static_cast<int64_t>(at) < limit; ++at) {
        messages.Add(ChannelMessageJson(rows[at]));
    }
    Json answer = Json::Object();
    if (messages.Size() > 0) answer.Set("messages", messages);
    // The extra row fetched above shows that more follow. With limit 10 and offset 20, eleven rows
    // give the next cursor "30", and the previous one is "10".
    if (static_cast<int64_t>(rows.size()) > limit) answer.Set("next_cursor", std::to_string(offset + limit));
    if (offset > 0) answer.Set("prev_cursor", std::to_string(std::max<int64_t>(offset - limit, 0)));
    return Reply::Of(answer);
}

}  // namespace

SocketHandler RealtimeSockets(std::shared_ptr<Backend> backend) {
    // Each callback holds a share of the backend, so it lives as long as the handler does. The
    // realtime state is a part of that backend and gets it passed in with each call.
    return {.open =
                [backend](const Request& upgrade, std::shared_ptr<SocketPeer> peer) {
                    // The path is checked before the token, so another path gets a plain NotFound
                    // and not a 401.
                    if (upgrade.path != "/ws") return Admission::Refuse(Reply::NotFound());
                    return backend->realtime.Open(*backend, upgrade, std::move(peer));
                },
            .text = [backend](const std::shared_ptr<SocketPeer>& peer,
                              std::string text) { backend->realtime.Receive(*backend, peer, text); },
            .closed = [backend](const std::shared_ptr<SocketPeer>& peer) { backend->realtime.Closed(*backend, peer); }};
}

void AddChannelRoutes(Router& router) {
    router.Add("GET", "/v2/channel/{}", Auth::Session, ListChannelMessages);
}

}  // namespace glimmer::standins::game_server
