/*
 * Sends requests to the game server over one WebSocket and sorts what comes back. The Async
 * methods hand a shared State to coroutines, which can therefore outlive the GameServerSocket. Ask
 * files a TaskSource under a fresh cid and sends; Hear, GiveUpWaiting or FailWaiting later takes
 * that entry out of the map and only then completes it, so no request is settled twice. Frames
 * without a cid are pushes and go to the owner's handlers while the owner lives. Requests need a
 * connection that is open or on its way.
 */
#include "platform/services/game_server_socket.h"

#include <map>

#include <fmt/format.h>

#include "platform/net/http.h"
#include "platform/net/network.h"
#include "platform/net/web_socket.h"
#include "platform/runtime/log.h"
#include "platform/services/game_server_json.h"

namespace glimmer::inline platform {
namespace {

using namespace server_json;

/// As long as the official clients wait for an answer.
constexpr double AnswerSeconds = 10;
/// The server takes 4 KiB frames; what it sends can be longer, a list of notifications say.
constexpr size_t MostHeard = size_t{1} << 20;

UserPresence ReadPresence(const Json& json) {
    return {.userId = Text(json, "user_id"),
            .sessionId = Text(json, "session_id"),
            .username = Text(json, "username"),
            .persistence = Flag(json, "persistence")};
}

ApiNotification ReadNotification(const Json& json) {
    return {.id = Text(json, "id"),
            .subject = Text(json, "subject"),
            .content = Text(json, "content"),
            .code = Number(json, "code"),
            .senderId = Text(json, "sender_id"),
            .createTime = Text(json, "create_time"),
            .persistent = Flag(json, "persistent")};
}

// Throws when the acknowledgement itself is missing. Fields left out of it become empty texts, 0
// or false.
ChannelMessageAck ReadAck(const Json& envelope) {
    const Json& json = envelope["channel_message_ack"];
    if (!json.IsObject()) throw JsonError("the answer holds no channel_message_ack");
    return {.channelId = Text(json, "channel_id"),
            .messageId = Text(json, "message_id"),
            .code = Number(json, "code"),
            .username = Text(json, "username"),
            .createTime = Text(json, "create_time"),
            .updateTime = Text(json, "update_time"),
            .persistent = Flag(json, "persistent")};
}

}  // namespace

struct GameServerSocket::State {
    GameServerAddress address;
    WebSocket socket;
    // Null once the GameServerSocket is destroyed, so check it before calling a handler.
    GameServerSocket* owner = nullptr;
    // Carries on across reconnects, so a late answer or timer from an earlier connection can never
    // match a newer request.
    int lastCid = 0;
    std::map<std::string, TaskSource<Json>> waiting;

    // The map is emptied before the first error is set. Should a woken caller send a new request,
    // it lands in the fresh map and neither disturbs this loop nor fails with the old ones.
    void FailWaiting(const std::string& why) {
        for (auto& [cid, answer] : std::exchange(waiting, {})) {
            answer.SetError(std::make_exception_ptr(NetworkError(why)));
        }
    }
};

namespace {

using State = GameServerSocket::State;

// Holds State weakly, so a running timer does not keep it alive. If the entry is gone after the
// wait, the request was already settled. Otherwise cid "7" fails here, and an answer to it
// arriving at 11 s finds no entry in Hear and is dropped.
Task<> GiveUpWaiting(std::weak_ptr<State> weak, std::string cid) {
    co_await WaitFor::RealSeconds(AnswerSeconds);
    const std::shared_ptr<State> state = weak.lock();
    if (!state) co_return;
    const auto found = state->waiting.find(cid);
    if (found == state->waiting.end()) co_return;
    // Copied out before the erase, which destroys the map's own copy. Copies stand for the same
    // task.
    const TaskSource<Json> answer = found->second;
    state->waiting.erase(found);
    answer.SetError(std::make_exception_ptr(NetworkError("The game server did not answer on the socket")));
}

/// Sends one request and gives the whole envelope that answered it.
Task<Json> Ask(std::shared_ptr<State> state, std::string kind, Json message) {
    // Asked while the connection is on its way, the request goes once it is open or fails with it: a join that
    // follows a connect still under way is no failure. The connect's own time limit bounds the wait.
    if (state->socket.IsConnecting()) co_await WaitFor::Until([state] { return !state->socket.IsConnecting(); });
    // Tested after the wait above, so a connect that failed also ends in this error.
    if (!state->socket.IsOpen()) throw NetworkError("The socket is not connected");
    const std::string cid = std::to_string(++state->lastCid);
    const TaskSource<Json> answer;
    // Filed before sending, so that an answer or a close finds the entry however soon it comes.
    state->waiting.emplace(cid, answer);
    state->socket.Send(Json::Object({{"cid", cid}, {kind, std::move(message)}}).ToString());
    // Not awaited: the time limit runs beside the request.
    GiveUpWaiting(state, cid);
    co_return co_await answer.GetTask();
}

// With scheme "https", port 443, langTag "en" and appearOnline set, the address starts with wss,
// has port 443 and ends in /ws?lang=en&status=true&token= and the encoded token.
Task<> Connect(std::shared_ptr<State> state, GameServerSession session, bool appearOnline, int connectTimeoutSeconds,
               std::string langTag) {
    // The reference stays valid across the co_await because this coroutine holds its own
    // shared_ptr to State.
    const GameServerAddress& address = state->address;
    // The token travels in the address, which is therefore never logged.
    const std::string url =
        fmt::format("{}://{}:{}/ws?lang={}&status={}&token={}", address.scheme == "https" ? "wss" : "ws", address.host,
                    address.port, UrlEncode(langTag), appearOnline ? "true" : "false", UrlEncode(session.AuthToken()));
    // These requests went out on an earlier connection, so they fail now instead of sitting out
    // their time limit. Requests held back in Ask until the connect ends are not in the map yet
    // and are untouched.
    state->FailWaiting("The socket connects again");
    // An empty text means success; any other text is the reason for the failure. The certificate
    // check is fetched afresh for each connect, or is null when none is set.
    const std::string problem = co_await state->socket.Connect(
        url, {.connectTimeoutSeconds = static_cast<double>(connectTimeoutSeconds),
              .maxFrameBytes = MostHeard,
              .acceptCertificate = address.certificateCheck ? address.certificateCheck() : nullptr});
    if (!problem.empty()) throw NetworkError("The socket could not connect: " + problem);
}

Task<ChatChannel> Join(std::shared_ptr<State> state, std::string target, ChannelType type, bool persistence,
                       bool hidden) {
    const Json answer = co_await Ask(
        state, "channel_join",
        Json::Object(
            {{"target", target}, {"type", static_cast<int>(type)}, {"persistence", persistence}, {"hidden", hidden}}));
    // Points into `answer`, which must stay a named local for as long as this is read.
    const Json& channel = answer["channel"];
    // A refusal has already been thrown by Ask; this catches an answer of the wrong shape.
    if (!channel.IsObject()) throw JsonError("the answer holds no channel");
    co_return ChatChannel{.id = Text(channel, "id"),
                          .presences = List(channel, "presences", ReadPresence),
                          .self = ReadPresence(channel["self"]),
                          .groupId = Text(channel, "group_id"),
                          .roomName = Text(channel, "room_name")};
}

Task<> Leave(std::shared_ptr<State> state, std::string channelId) {
    // The answer's content is not needed, but awaiting it lets a refusal or timeout reach the
    // caller.
    co_await Ask(state, "channel_leave", Json::Object({{"channel_id", channelId}}));
}

// Sending, updating and removing a message are all answered by the same acknowledgement, so they
// share this path.
Task<ChannelMessageAck> Write(std::shared_ptr<State> state, std::string kind, Json message) {
    co_return ReadAck(co_await Ask(state, std::move(kind), std::move(message)));
}

/// One frame from the server, on the main thread.
void Hear(const std::shared_ptr<State>& state, const std::string& text) {
    Json envelope;
    try {
        envelope = Json::Parse(text);
    } catch (const JsonError& error) {
        // A frame that cannot be read is dropped and the connection carries on.
        Log::Warning("Game server | the socket heard something that is no JSON: {}", error.what());
        return;
    }
    if (!envelope.IsObject()) return Log::Warning("Game server | the socket heard something that is no envelope");
    // A cid marks an answer. It is compared as text, the form in which Ask sent it.
    if (const Json* cid = envelope.Find("cid"); cid && cid->IsString()) {
        const auto found = state->waiting.find(cid->AsString());
        // Nobody waits any more: the request timed out or was failed.
        if (found == state->waiting.end()) return;
        const TaskSource<Json> answer = found->second;
        state->waiting.erase(found);
        // {"cid": "4", "error": {"code": 3, "message": "..."}} makes the fourth request throw a
        // SocketErrorException whose Code is 3.
        if (const Json* error = envelope.Find("error"); error && error->IsObject()) {
            answer.SetError(
                std::make_exception_ptr(SocketErrorException(Number(*error, "code"), Text(*error, "message"))));
        } else {
            // `cid` and `error` point into the envelope, so neither may be read after this move.
            answer.SetResult(std::move(envelope));
        }
        return;
    }
    // State can outlive its owner while a coroutine still holds it; pushes are then dropped.
    GameServerSocket* owner = state->owner;
    if (!owner) return;
    if (const Json* message = envelope.Find("channel_message"); message && message->IsObject()) {
        if (owner->ReceivedChannelMessage) owner->ReceivedChannelMessage(ReadChannelMessage(*message));
    } else if (const Json* notifications = envelope.Find("notifications"); notifications) {
        // The outer "notifications" is an object that holds the list under the same name.
        for (const ApiNotification& notification : List(*notifications, "notifications", ReadNotification)) {
            // A handler may let the socket go.
            if (!state->owner || !state->owner->ReceivedNotification) break;
            // Goes through state->owner each time, since the local `owner` would dangle if a
            // handler destroyed the socket.
            state->owner->ReceivedNotification(notification);
        }
    } else if (const Json* presence = envelope.Find("channel_presence_event"); presence && presence->IsObject()) {
        if (owner->ReceivedChannelPresence) {
            owner->ReceivedChannelPresence({.channelId = Text(*presence, "channel_id"),
                                            .joins = List(*presence, "joins", ReadPresence),
                                            .leaves = List(*presence, "leaves", ReadPresence)});
        }
    }
}

}  // namespace

GameServerSocket::GameServerSocket(GameServerAddress address) : state(std::make_shared<State>()) {
    state->address = std::move(address);
    state->owner = this;
    // State owns the WebSocket, which owns these callbacks. A shared_ptr in them would close a
    // circle and State would never be freed.
    const std::weak_ptr<State> weak = state;
    state->socket.onText = [weak](std::string text) {
        if (const std::shared_ptr<State> alive = weak.lock()) Hear(alive, text);
    };
    state->socket.onClosed = [weak](std::string reason) {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive) return;
        Log::Info("Game server | the socket closed: {}", reason);
        // Waiting requests fail before Closed is called, so requests that its handler starts are
        // not failed with them. The owner is looked up afterwards, as a woken caller may have
        // destroyed it.
        alive->FailWaiting("The socket closed: " + reason);
        if (alive->owner && alive->owner->Closed) alive->owner->Closed();
    };
}

GameServerSocket::~GameServerSocket() {
    // Cleared first, so that nothing woken by the failures below can reach the handlers of an
    // object being destroyed.
    state->owner = nullptr;
    state->FailWaiting("The socket was let go");
}

bool GameServerSocket::IsConnected() const {
    return state->socket.IsOpen();
}

bool GameServerSocket::IsConnecting() const {
    return state->socket.IsConnecting();
}

// Like the other Async methods, a plain function that passes on a copy of the shared_ptr, so the
// coroutine never touches `this`.
Task<> GameServerSocket::ConnectAsync(GameServerSession session, bool appearOnline, int connectTimeoutSeconds,
                                      std::string langTag) {
    return Connect(state, std::move(session), appearOnline, connectTimeoutSeconds, std::move(langTag));
}

Task<ChatChannel> GameServerSocket::JoinChatAsync(std::string target, ChannelType type, bool persistence, bool hidden) {
    return Join(state, std::move(target), type, persistence, hidden);
}

Task<> GameServerSocket::LeaveChatAsync(std::string channelId) {
    return Leave(state, std::move(channelId));
}

Task<ChannelMessageAck> GameServerSocket::WriteChatMessageAsync(std::string channelId, std::string content) {
    return Write(state, "channel_message_send", Json::Object({{"channel_id", channelId}, {"content", content}}));
}

Task<ChannelMessageAck> GameServerSocket::UpdateChatMessageAsync(std::string channelId, std::string messageId,
                                                                 std::string content) {
    return Write(state, "channel_message_update",
                 Json::Object({{"channel_id", channelId}, {"message_id", messageId}, {"content", content}}));
}

Task<ChannelMessageAck> GameServerSocket::RemoveChatMessageAsync(std::string channelId, std::string messageId) {
    return Write(state, "channel_message_remove", Json::Object({{"channel_id", channelId}, {"message_id", messageId}}));
}

// Leaves the waiting requests to the onClosed callback set in the constructor.
void GameServerSocket::Close() {
    state->socket.Close();
}

}  // namespace glimmer::inline platform
