#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/storage/crypto.h"
#include "platform/text/strings.h"
#include "standins/game_server/backend.h"

using namespace glimmer;
using namespace glimmer::standins;
using namespace glimmer::standins::game_server;

namespace {

/// The first byte picks the call, the rest is its body or, for a call that takes none, its payload or query. In the
/// path, "{team}" stands for a team of the player's, "{channel}" for its chat and "{me}" for the player; "{in}" takes
/// the input itself.
struct Target {
    const char* method;
    const char* path;
    // True sends the input as query parameters; false sends it as the body, unless the path takes
    // it through `{in}`.
    bool isQuery;
};
// The first byte, modulo the table's size, is the index here. Adding, removing or moving an entry
// therefore changes which call a saved input makes.
constexpr Target Targets[] = {
    {"POST", "/v2/account/authenticate/device?create=true&", false},
    {"POST", "/v2/account/authenticate/email?create=true&", false},
    {"POST", "/v2/account/authenticate/facebook?create=false&", false},
    {"POST", "/v2/account/session/refresh", false},
    {"PUT", "/v2/account", false},
    {"GET", "/v2/user?", true},
    {"GET", "/v2/friend?", true},
    {"POST", "/v2/storage", false},
    {"PUT", "/v2/storage", false},
    {"PUT", "/v2/storage/delete", false},
    {"GET", "/v2/leaderboard/GLOBAL?", true},
    {"POST", "/v2/leaderboard/GLOBAL", false},
    {"GET", "/v2/group?", true},
    {"POST", "/v2/rpc/rpc_write_record", false},
    {"POST", "/v2/rpc/rpc_update_record_metadata", false},
    {"POST", "/v2/rpc/GroupCreationWithValues", false},
    {"POST", "/v2/rpc/GroupUpdating", false},
    {"POST", "/v2/rpc/GroupLeaving", false},
    {"POST", "/v2/rpc/GroupUpdateScore", false},
    {"POST", "/v2/rpc/GroupSearching", false},
    {"POST", "/v2/rpc/GroupFiltering", false},
    {"POST", "/v2/rpc/GroupGetById", false},
    {"POST", "/v2/rpc/GroupCheckBan", false},
    {"POST", "/v2/rpc/KeySending", false},
    {"POST", "/v2/rpc/GroupDistributeFreePlay", false},
    {"POST", "/v2/rpc/rpc_update_display_name", false},
    {"POST", "/v2/rpc/rpc_get_records", false},
    {"POST", "/v2/account/link/facebook", false},
    {"GET", "/v2/group/{team}/user?", true},
    {"GET", "/v2/user/{me}/group?", true},
    {"GET", "/v2/channel/{channel}?", true},
    {"POST", "/v2/group/{team}/add?", true},
    {"POST", "/v2/group/{team}/kick?", true},
    {"POST", "/v2/group/{team}/promote?", true},
    {"POST", "/v2/group/{team}/demote?", true},
    {"POST", "/v2/group/{team}/ban?", true},
    {"POST", "/v2/group/{in}/join", false},
    {"POST", "/v2/group/{in}/leave", false},
    {"DELETE", "/v2/group/{in}", false},
    {"DELETE", "/v2/leaderboard/{in}", false},
    {"GET", "/v2/rpc/{in}?", true},
};

/// A socket whose frames are checked as they go out: the server sends only whole JSON envelopes.
class Peer final : public SocketPeer {
public:
    uint64_t Id() const override { return 1; }
    // The parsed value is dropped; the call is there only for the check.
    void Send(std::string text) override { Json::Parse(text); }
    void Close() override {}
};

struct World {
    // Nothing here advances this clock, so the player's token does not run out during a long run,
    // although it is valid for only 3600 seconds. It is declared before the backend, which is
    // constructed with it.
    VirtualClock clock{UtcTime(std::chrono::seconds(1'800'000'000))};
    Backend backend{clock, {.serverKey = "key", .tokenSeconds = 3600, .refreshSeconds = 7200}, ":memory:"};
    std::string bearer, userId, teamId;

    // The order matters: signing in gives the token, `Answer` needs the token to fetch the
    // player's id, and creating the team needs that id.
    World() {
        Request request{
            .method = "POST", .path = "/v2/account/authenticate/device", .body = R"({"id":"fuzzing-device"})"};
        // Signing in uses the server key as the Basic user name with an empty password, so this
        // request can't go through `Answer`, which sends the bearer token.
        request.headers["authorization"] = "Basic " + ToBase64("key:");
        bearer = "Bearer " + Json::Parse(AllRoutes().Answer(backend, request).body)["token"].AsString();
        userId = Json::Parse(Answer("GET", "/v2/account", "").body)["user"]["id"].AsString();
        const Json team = Json::Object({{"metadata", Json::Object({{"score", 0}, {"min_level", 0}})},
                                        {"user_id", userId},
                                        {"name", "Fuzzers"},
                                        {"lang", "ENGLISH"},
                                        {"description", ""},
                                        {"avatar_url", "1"},
                                        {"open", true},
                                        {"maxMemberCount", 50}});
        // An RPC's body is its payload as a JSON text.
        const Reply made = Answer("POST", "/v2/rpc/GroupCreationWithValues", Json(team.ToString()).ToString());
        // The payload in the reply is a JSON text inside JSON, so it is parsed twice.
        teamId = Json::Parse(Json::Parse(made.body)["payload"].AsString())["id"].AsString();
        // With an empty id, the paths for the player or the team would name nothing, and those
        // calls would test little.
        if (userId.empty() || teamId.empty()) std::abort();
    }

    Reply Answer(const char* method, const std::string& path, std::string body) {
        Request request{.method = method, .target = path, .path = path, .body = std::move(body)};
        request.headers["authorization"] = bearer;
        return AllRoutes().Answer(backend, request);
    }
};

/// After a first byte of 0xff, the input is one connection's envelopes, split at each line break.
void OnTheSocket(World& world, std::string_view frames) {
    Request upgrade{.method = "GET", .path = "/ws"};
    // Cuts off the seven characters of `Bearer `, since the socket takes the bare token as a query
    // value.
    upgrade.query["token"] = world.bearer.substr(7);
    const auto peer = std::make_shared<Peer>();
    const Admission admission = world.backend.realtime.Open(world.backend, upgrade, peer);
    // The token is valid, so a refusal means that the setup is broken, not that the input found
    // something.
    if (admission.refusal || !admission.admit) std::abort();
    admission.admit();
    for (const std::string& frame : Split(frames, '\n')) {
        world.backend.realtime.Receive(world.backend, peer, frame);
        // Flushing after every frame lets the replies to it go out, and be checked by the peer,
        // before the next frame is handled.
        world.backend.realtime.Flush();
    }
    // Every input opens its own connection under the same peer id, so this one is closed before
    // the next input comes. The last flush sends what the closing itself caused.
    world.backend.realtime.Closed(world.backend, peer);
    world.backend.realtime.Flush();
}

}  // namespace

/// Whatever comes, the server answers with one of its own errors or a success, never a fault of its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Built on the first call and kept, so groups, records and messages that one input creates or
    // deletes are still that way for the next.
    static World world;
    if (size == 0) return 0;
    // Tested before the table lookup, so 0xff is not reduced to an index.
    if (bytes[0] == 0xff) {
        OnTheSocket(world, std::string_view(reinterpret_cast<const char*>(bytes) + 1, size - 1));
        return 0;
    }
    const Target& target = Targets[bytes[0] % std::size(Targets)];
    const std::string rest(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    Request request{.method = target.method};
    std::string path = target.path;
    // The input goes in last, so a `{team}` or `{me}` within it stays plain text and is not
    // expanded.
    path = Replace(Replace(Replace(Replace(path, "{team}", world.teamId), "{channel}", "3." + world.teamId + ".."),
                           "{me}", world.userId),
                   "{in}", rest);
    if (target.isQuery) {
        // The same bytes go under every key, so one input form serves all the query calls,
        // whichever of these keys a call reads.
        for (const char* key : {"ids", "limit", "owner_ids", "state", "name", "cursor", "user_ids", "forward",
                                "payload", "unwrap", "sync", "username", "usernames", "facebook_ids", "create"}) {
            request.parameters.emplace_back(key, rest);
        }
    } else if (!Contains(target.path, "{in}")) {
        request.body = rest;
    }
    // The path ends before the first question mark while the target keeps the whole: `/v2/user?`
    // gives the path `/v2/user`. Without a question mark `find` gives `npos` and the path stays
    // complete.
    request.path = path.substr(0, path.find('?'));
    request.target = path;
    // Signing in and refreshing a session happen without a valid bearer token, so they carry the
    // server key instead.
    const bool withServerKey =
        request.path.starts_with("/v2/account/authenticate") || request.path.ends_with("refresh");
    request.headers["authorization"] = withServerKey ? "Basic " + ToBase64("key:") : world.bearer;
    const Reply reply = AllRoutes().Answer(world.backend, request);
    // Statuses in the 400s are proper answers to bad input and pass.
    if (reply.status >= 500) std::abort();
    // Error replies are parsed too, so their bodies must also be JSON.
    Json::Parse(reply.body);
    return 0;
}
