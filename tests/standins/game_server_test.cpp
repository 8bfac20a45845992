/*
 * Exercises an in-process game server by handing requests to its routes and envelopes to its
 * realtime part, then checking the replies, with no network in between. The fixture gives a test
 * its own temporary folder, a clock that moves only when told to, and a Backend over server.db in
 * that folder. The usual path is to log in with Device, which yields a session, and then to pass
 * that session to the helpers, which take the token or the user id out of it. Some tests go around
 * the routes and read or write the backend's database directly. Building a second Backend over the
 * same file plays the part of a restart, so whatever must survive one has to be in that folder.
 */
#include <limits>

#include <gmock/gmock.h>

#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/text/strings.h"
#include "standins/game_server/backend.h"
#include "standins/game_server/boards.h"
#include "standins/game_server/tokens.h"
#include "standins/game_server/wire.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using namespace standins::game_server;
using standins::Reply;
using standins::Request;

// Lifetime of a session token. Settings gives refresh tokens twice as long, so a test that
// advances the clock by 3601 seconds has an expired session token and a refresh token with 3599
// seconds left.
constexpr int TokenSeconds = 3600;

/// A socket that keeps what the server sends it.
class RecordingPeer final : public standins::SocketPeer {
public:
    explicit RecordingPeer(uint64_t id) : id(id) {}
    uint64_t Id() const override { return id; }
    // Parses on arrival, so tests can index into what came and compare it as JSON.
    void Send(std::string text) override { sent.push_back(Json::Parse(text)); }
    // Only raises the flag. Messages sent after a close would still be recorded, so a test for
    // closing has to look at closed and not at sent.
    void Close() override { closed = true; }

    std::vector<Json> sent;
    bool closed = false;

private:
    const uint64_t id;
};

class GameServerStandIn : public testing::Test {
protected:
    // Used for the first backend and again for the restarted ones, so a restart changes neither
    // the server key nor the lifetimes.
    Options Settings() const {
        return {.serverKey = "defaultkey", .tokenSeconds = TokenSeconds, .refreshSeconds = 2 * TokenSeconds};
    }

    // Takes a request apart the way a server would before routing it. For "/v2/x?a=1&b&" the path
    // is "/v2/x" and the parameters are (a, 1) and (b, empty); the piece after the last '&' is
    // empty and is skipped. Parameters are kept as a list of pairs, so a repeated name such as
    // owner_ids keeps both of its values. Nothing is percent-decoded here: a value reaches the
    // route exactly as the test wrote it.
    Reply Send(std::string method, std::string target, std::string body = {}, std::string authorization = {}) {
        // The target is copied and not moved, because the lines below still read it.
        Request request{.method = std::move(method), .target = target, .body = std::move(body)};
        // The first '?' ends the path; a later one belongs to a value, as in the user name
        // "a>b?c~d".
        const size_t mark = target.find('?');
        request.path = target.substr(0, mark);
        if (mark != std::string::npos) {
            for (const std::string& pair : Split(target.substr(mark + 1), '&', EmptyPieces::Skip)) {
                const size_t equals = pair.find('=');
                // A piece without '=' needs the test for npos: npos + 1 wraps to 0, and the whole
                // piece would become its own value.
                request.parameters.emplace_back(pair.substr(0, equals),
                                                equals == pair.npos ? "" : pair.substr(equals + 1));
            }
        }
        // An empty argument means no header at all, which the server answers differently from a
        // bad one: "Server key required" against "Server key invalid".
        if (!authorization.empty()) request.headers["authorization"] = authorization;
        return AllRoutes().Answer(*backend, request);
    }
    // The server key goes in as the user name of HTTP basic authentication, with an empty password
    // after the colon.
    static std::string Basic(std::string_view key = "defaultkey") {
        return "Basic " + ToBase64(std::string(key) + ":");
    }
    static std::string Bearer(const Json& session) { return "Bearer " + session["token"].AsString(); }

    // Checks for status 200 with an EXPECT, so a wrong status is reported with the body, and the
    // body is still parsed and returned.
    Json Ok(const Reply& reply) {
        EXPECT_EQ(reply.status, 200) << reply.body;
        return Json::Parse(reply.body);
    }
    // Compares both the HTTP status and the code inside the body. An empty message means that the
    // wording is not checked, which suits cases where only the kind of refusal matters.
    static void ExpectError(const Reply& reply, int status, int code, std::string_view message = {}) {
        EXPECT_EQ(reply.status, status) << reply.body;
        const Json body = Json::Parse(reply.body);
        EXPECT_EQ(body["code"].AsInt(), code) << reply.body;
        if (!message.empty()) EXPECT_EQ(body["message"].AsString(), message);
    }

    // Logs in with a device id, creating the account if it is new, and returns the session. The
    // same id gives the same account, so tests use a different id for each player; an id must have
    // 10 to 128 bytes.
    Json Device(const std::string& id, std::string query = "create=true&") {
        return Ok(
            Send("POST", "/v2/account/authenticate/device?" + query, Json::Object({{"id", id}}).ToString(), Basic()));
    }
    // Wraps the payload in a JSON string, since these functions take their argument as text.
    // Callers therefore pass the bare document, and a function whose argument is itself a string
    // needs it quoted beforehand, as in Json("%star%").ToString(). The answer's "payload" is text
    // too, and usually has to be parsed a second time. Ok insists on status 200 here, so a call
    // that should be refused goes through Send.
    Json Rpc(const Json& session, std::string_view id, std::string_view payload) {
        const Json answer = Ok(Send("POST", fmt::format("/v2/rpc/{}", id), Json(payload).ToString(), Bearer(session)));
        return answer;
    }
    // Reads the uid claim out of the token's middle part without checking the signature. at(1)
    // throws on a token without dots, where plain indexing would read past the end.
    static std::string UserIdOf(const Json& session) {
        const std::vector<std::string> parts = Split(session["token"].AsString(), '.');
        return Json::Parse(FromBase64Url(parts.at(1)))["uid"].AsString();
    }

    /// A socket of the session's, opened as the upgrade would open it.
    std::shared_ptr<RecordingPeer> Connect(const Json& session) {
        Request upgrade{.method = "GET", .path = "/ws"};
        upgrade.query["token"] = session["token"].AsString();
        // Counting up before use gives the peers of one test the ids 1, 2 and so on, so no two of
        // them share one.
        auto peer = std::make_shared<RecordingPeer>(++peers);
        // Opening takes two steps: Open decides and returns either a refusal or something to run,
        // and the socket's side then runs admit. The helper does both, so a test gets its peer
        // after the whole sequence.
        const standins::Admission admission = backend->realtime.Open(*backend, upgrade, peer);
        EXPECT_FALSE(admission.refusal);
        if (admission.admit) admission.admit();
        return peer;
    }
    /// The answer to one envelope, or null if none came.
    Json Frame(const std::shared_ptr<RecordingPeer>& peer, std::string_view envelope) {
        // Remembers how much had arrived, then returns the first message after that mark, not the
        // last. Further messages from the same envelope stay in sent. This relies on the answer
        // being sent before Receive returns.
        const size_t before = peer->sent.size();
        backend->realtime.Receive(*backend, peer, envelope);
        return peer->sent.size() > before ? peer->sent[before] : Json();
    }
    // Makes an open team with room for 50 and returns its id. The name is pasted into the JSON as
    // it is, so it must not contain quotes or backslashes.
    std::string MakeTeam(const Json& owner, std::string_view name) {
        const std::string team = fmt::format(
            R"({{"metadata":{{"score":0,"min_level":0}},"user_id":"{}","name":"{}","lang":"EN","description":"","avatar_url":"1","open":true,"maxMemberCount":50}})",
            UserIdOf(owner), name);
        // Two layers of JSON: the reply's payload is a string, and the team's fields are inside
        // that string.
        return Json::Parse(Rpc(owner, "GroupCreationWithValues", team)["payload"].AsString())["id"].AsString();
    }

    // The id given to the latest peer; Connect raises it before each use.
    uint64_t peers = 0;
    // Declared before backend because members are built in this order and destroyed in reverse:
    // the folder and the clock exist before the backend uses them and outlast it.
    TempFolder folder;
    // A fixed start makes expiry exact: a session token issued at once expires at 1,800,003,600.
    // Fixed expiry times in the tests have to be chosen against this value.
    VirtualClock clock{UtcTime(std::chrono::seconds(1'800'000'000))};
    // Held by pointer so that a test can drop the backend or put a new one over the same file.
    std::unique_ptr<Backend> backend = std::make_unique<Backend>(clock, Settings(), folder.Path() / "server.db");
};

TEST_F(GameServerStandIn, DeviceAccountsAreMadeOnceAndTheirTokensCarryTheClaims) {
    const Json first = Device("device-0001-abc");
    EXPECT_TRUE(first["created"].AsBool());
    const Json again = Device("device-0001-abc");
    // For an account that already exists the field is left out, not sent as false.
    EXPECT_FALSE(again.Contains("created"));
    EXPECT_EQ(UserIdOf(first), UserIdOf(again));

    const std::vector<std::string> parts = Split(first["token"].AsString(), '.');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(Json::Parse(FromBase64Url(parts[0])), Json::Parse(R"({"alg":"HS256","typ":"JWT"})"));
    const Json claims = Json::Parse(FromBase64Url(parts[1]));
    // The difference is compared, not the two times, so the check doesn't depend on where the
    // clock starts.
    EXPECT_EQ(claims["exp"].AsInt64() - claims["iat"].AsInt64(), TokenSeconds);
    // The request named no user, so the server made up a user name, of ten characters.
    EXPECT_EQ(claims["usn"].AsString().size(), 10);
    EXPECT_TRUE(IsUuid(claims["tid"].AsString()));

    // With create=false an unknown device is an error, and no account comes of it.
    ExpectError(Send("POST", "/v2/account/authenticate/device?create=false&",
                     Json::Object({{"id", "device-unknown"}}).ToString(), Basic()),
                404, 5, "User account not found.");
}

// The replies are collected while the table is being filled, one Send after another, and the loop
// at the end only compares them.
TEST_F(GameServerStandIn, RefusesWhatTheRealServerRefuses) {
    const std::string device = Json::Object({{"id", "device-0001-abc"}}).ToString();
    // Rows differ from an acceptable request in one respect. "short" has 5 bytes where 10 are
    // needed; "has a blank in it" has 17, so its length is fine and its content is what is
    // refused. "Basic !!!" is not base64 and gets the same answer as a wrong key. The row with an
    // unknown path and the one for a function without a token show that the first is 404 and the
    // second 401.
    const struct {
        Reply reply;
        int status, code;
        std::string_view message;
    } cases[] = {
        {Send("POST", "/v2/account/authenticate/device", device), 401, 16, "Server key required"},
        {Send("POST", "/v2/account/authenticate/device", device, Basic("wrong")), 401, 16, "Server key invalid"},
        {Send("POST", "/v2/account/authenticate/device", device, "Basic !!!"), 401, 16, "Server key invalid"},
        {Send("POST", "/v2/account/authenticate/device", R"({"id":"short"})", Basic()), 400, 3,
         "Device ID invalid, must be 10-128 bytes."},
        {Send("POST", "/v2/account/authenticate/device", R"({"id":"has a blank in it"})", Basic()), 400, 3, {}},
        {Send("POST", "/v2/account/authenticate/device", R"({"id":12})", Basic()), 400, 3, {}},
        {Send("POST", "/v2/account/authenticate/device", "{\"id\":", Basic()), 400, 3, {}},
        {Send("POST", "/v2/account/authenticate/device", "[1]", Basic()), 400, 3, {}},
        {Send("GET", "/v2/account"), 401, 16, "Auth token required"},
        {Send("GET", "/v2/account", {}, "Bearer a.b.c"), 401, 16, "Auth token invalid"},
        {Send("GET", "/v2/nothing/here"), 404, 5, "Not Found"},
        {Send("POST", "/v2/rpc/GroupSearching", "\"%a%\""), 401, 16, "Auth token or HTTP key required"},
    };
    for (const auto& [reply, status, code, message] : cases) ExpectError(reply, status, code, message);
}

TEST_F(GameServerStandIn, ATokenFailsOnceExpiredOrForgedAndTheRefreshGivesANewOne) {
    const Json session = Device("device-0001-abc");
    EXPECT_EQ(Ok(Send("GET", "/v2/account", {}, Bearer(session)))["user"]["id"].AsString(), UserIdOf(session));

    std::string forged = session["token"].AsString();
    forged.back() = forged.back() == 'A' ? 'B' : 'A';
    ExpectError(Send("GET", "/v2/account", {}, "Bearer " + forged), 401, 16, "Auth token invalid");
    // The user is real and the expiry lies well past the clock's 1,800,000,000, so the secret is
    // the only thing wrong with this token.
    const Claims claims{.userId = UserIdOf(session), .username = "x", .expires = 2'000'000'000};
    ExpectError(Send("GET", "/v2/account", {}, "Bearer " + SignToken(claims, "not the secret")), 401, 16);

    // Built by hand because Send cannot set a mode. The token in it is still good, so the refusal
    // comes from the mode alone, and it reads the same as the one for a bad token.
    Request unauthorized{.method = "GET", .path = "/v2/account", .mode = UnauthorizedMode};
    unauthorized.headers["authorization"] = Bearer(session);
    ExpectError(AllRoutes().Answer(*backend, unauthorized), 401, 16, "Auth token invalid");

    // One second past the session token's life and about half way through the refresh token's, so
    // the first must fail while the second still works.
    clock.Advance(TokenSeconds + 1);
    ExpectError(Send("GET", "/v2/account", {}, Bearer(session)), 401, 16, "Auth token invalid");
    const Json refreshed = Ok(Send("POST", "/v2/account/session/refresh",
                                   Json::Object({{"token", session["refresh_token"]}}).ToString(), Basic()));
    EXPECT_EQ(Ok(Send("GET", "/v2/account", {}, Bearer(refreshed)))["user"]["id"].AsString(), UserIdOf(session));
    // A session token does not serve as a refresh token; by now it has run out as well.
    ExpectError(
        Send("POST", "/v2/account/session/refresh", Json::Object({{"token", session["token"]}}).ToString(), Basic()),
        401, 16, "Refresh token invalid or expired.");

    // A restarted server knows its tokens: the secret is kept with the data.
    backend = std::make_unique<Backend>(clock, Settings(), folder.Path() / "server.db");
    // The token was signed by the backend before the restart, so accepting it proves that the new
    // one signs and checks with the same secret.
    EXPECT_EQ(Send("GET", "/v2/account", {}, Bearer(refreshed)).status, 200);
}

TEST_F(GameServerStandIn, RefreshKeepsVarsUnlessItIsGivenSome) {
    const Json session =
        Ok(Send("POST", "/v2/account/authenticate/email?create=true&",
                R"({"email":"tester@example.org","password":"thirteenchars","vars":{"isFacebook":"true"}})", Basic()));
    // Reads the vrs claim from the token itself, since that is where the vars have to end up.
    const auto varsOf = [](const Json& answer) {
        return Json::Parse(FromBase64Url(Split(answer["token"].AsString(), '.').at(1)))["vrs"];
    };
    EXPECT_EQ(varsOf(session)["isFacebook"].AsString(), "true");
    // No "vars" in this request at all, which means that those of the session are carried over.
    const std::string token = Json::Object({{"token", session["refresh_token"]}}).ToString();
    EXPECT_EQ(varsOf(Ok(Send("POST", "/v2/account/session/refresh", token, Basic())))["isFacebook"].AsString(), "true");
    // An empty object counts as given and replaces the old vars, after which the claim reads as
    // null. The refresh token is the one already used above, so using it once does not spend it.
    const std::string wiping = Json::Object({{"token", session["refresh_token"]}, {"vars", Json::Object()}}).ToString();
    EXPECT_TRUE(varsOf(Ok(Send("POST", "/v2/account/session/refresh", wiping, Basic()))).IsNull());

    ExpectError(Send("POST", "/v2/account/authenticate/email",
                     R"({"email":"tester@example.org","password":"wrongwrong"})", Basic()),
                401, 16, "Invalid credentials.");
    // The address differs from the registered one only in case and still leads to the same
    // account.
    EXPECT_EQ(UserIdOf(Ok(Send("POST", "/v2/account/authenticate/email",
                               R"({"email":"TESTER@example.org","password":"thirteenchars"})", Basic()))),
              UserIdOf(session));
}

// Token parts are in URL-safe base64, which writes '-' and '_' for the six-bit values 62 and 63,
// where plain base64 has '+' and '/'. The claims must avoid both values, so that either alphabet
// decodes them. Names with '>', '?', '~' or bytes beyond ASCII easily produce such values, hence
// the choice. The name must nonetheless come back unchanged.
TEST_F(GameServerStandIn, TokenClaimsStayInPlainBase64WhateverTheName) {
    for (const char* name : {"a>b?c~d", "Ünïcødé名前", "plain", "\"quoted\\"}) {
        const Json session = Ok(Send("POST", "/v2/account/authenticate/device?username=" + std::string(name) + "&",
                                     Json::Object({{"id", fmt::format("device-{}-id", name)}}).ToString(), Basic()));
        const std::string payload = Split(session["token"].AsString(), '.').at(1);
        EXPECT_EQ(payload.find_first_of("-_"), std::string::npos) << name;
        EXPECT_EQ(Json::Parse(FromBase64Url(payload))["usn"].AsString(), name);
    }
}

TEST_F(GameServerStandIn, TheScoreGoesToTheRegionAndTheWorldAndListsByOwner) {
    const Json one = Device("device-0001-abc"), two = Device("device-0002-abc");
    // The metadata is pasted in as raw JSON, so the default is the literal null and not a string.
    const auto send = [&](const Json& session, int level, int stars, std::string_view metadata = "null") {
        return Rpc(session, "rpc_write_record",
                   fmt::format(R"({{"leaderboardId":"TURKISH","userId":"{}","score":{},"subScore":{},"metadata":{}}})",
                               UserIdOf(session), level, stars, metadata));
    };
    // Three writes, two players: the second write of the first player replaces 20 and 55 with 21
    // and 58, leaving two records. They were written to TURKISH only, yet GLOBAL has them too.
    send(one, 20, 55, R"({"TeamAvatarIndex":0,"TeamUserRole":"None"})");
    send(two, 31, 70);
    send(one, 21, 58);  // no metadata: the team data on the record stays

    const Json global = Ok(Send("GET", "/v2/leaderboard/GLOBAL?limit=100&", {}, Bearer(one)));
    ASSERT_EQ(global["records"].Size(), 2);
    EXPECT_EQ(global["records"][0]["owner_id"].AsString(), UserIdOf(two));
    // Scores, subscores and ranks travel as strings in this answer, so they are compared as text.
    EXPECT_EQ(global["records"][1]["score"].AsString(), "21");
    EXPECT_EQ(global["records"][1]["subscore"].AsString(), "58");
    EXPECT_EQ(global["records"][1]["rank"].AsString(), "2");
    EXPECT_EQ(Json::Parse(global["records"][1]["metadata"].AsString())["TeamUserRole"].AsString(), "None");

    // The limit of 1 applies to "records" only; both owners asked for come back in
    // "owner_records".
    const Json owners = Ok(Send(
        "GET", fmt::format("/v2/leaderboard/TURKISH?owner_ids={}&owner_ids={}&limit=1&", UserIdOf(one), UserIdOf(two)),
        {}, Bearer(two)));
    EXPECT_EQ(owners["records"].Size(), 1);
    EXPECT_EQ(owners["owner_records"].Size(), 2);
    // Without a limit, asking by owner leaves "records" out altogether.
    EXPECT_EQ(Ok(Send("GET", fmt::format("/v2/leaderboard/TURKISH?owner_ids={}&", UserIdOf(one)), {}, Bearer(two)))
                  .Contains("records"),
              false);
    // A board that nobody has written to is an empty answer, not an error.
    EXPECT_EQ(Ok(Send("GET", "/v2/leaderboard/NEVER_WRITTEN?limit=10&", {}, Bearer(two))), Json::Object());

    // Nobody writes a score for somebody else.
    const Reply theft =
        Send("POST", "/v2/rpc/rpc_write_record",
             Json(fmt::format(R"({{"leaderboardId":"GLOBAL","userId":"{}","score":999,"subScore":0,"metadata":null}})",
                              UserIdOf(two)))
                 .ToString(),
             Bearer(one));
    ExpectError(theft, 403, 7);
    // Errors of a function also carry an "error" text beside the code and the message.
    EXPECT_TRUE(Json::Parse(theft.body)["error"].IsString());
}

// A rank is counted as the listing orders the board: by score, then subscore, then who came first, then the owner's
// id; another board's rows don't count. The counts of each score that it sums follow every write, and are made anew
// at a start.
TEST_F(GameServerStandIn, RanksFollowTheListingThroughEveryTieAndChange) {
    struct Row {
        const char* owner;
        // Each neighbouring pair of rows below is decided by one step of the order: f1 over e2 by
        // score, e2 over d3 by subscore, d3 over a4 by the earlier time (4 before 5), and a4 over
        // b5 by id alone. c6 has the highest subscore and an early time but a lower score, so it
        // stays below them, and a7 covers a negative score.
        int64_t score, subscore, updated;
    };
    // In rank order.
    const std::vector<Row> rows{{"f1", 11, 0, 9}, {"e2", 10, 2, 9}, {"d3", 10, 1, 4}, {"a4", 10, 1, 5},
                                {"b5", 10, 1, 5}, {"c6", 9, 9, 1},  {"a7", -3, 0, 0}};
    for (const char* board : {"TIES", "ELSEWHERE"}) EnsureBoard(*backend, board);
    // With 99 this row would lead the other board, and would shift every rank there by one if
    // boards were mixed up.
    backend->database.Query("INSERT INTO records VALUES ('ELSEWHERE', 'z0', 'z', 99, 0, 1, '{}', 0, 0)");
    // Inserted from last to first, so the order of insertion cannot produce the expected ranking
    // by accident.
    for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
        backend->database.Query("INSERT INTO records VALUES ('TIES', ?, 'u', ?, ?, 1, '{}', ?, ?)",
                                {std::string(at->owner), at->score, at->subscore, at->updated, at->updated});
    }
    // Checks two separate computations against each other: the SQL listing sorted by RankOrder,
    // and RankOf, which has to give each listed owner its position plus one. The expected list
    // pins both down, so they cannot be wrong in the same way unnoticed.
    const auto ranksAsListed = [&](const std::vector<std::string>& expected) {
        std::vector<std::string> listed;
        for (const SqlRow& row : backend->database.Query(
                 fmt::format("SELECT owner_id FROM records WHERE leaderboard_id = 'TIES' ORDER BY {}", RankOrder))) {
            listed.push_back(row.Text(0));
        }
        EXPECT_EQ(listed, expected);
        for (size_t at = 0; at < listed.size(); ++at) {
            EXPECT_EQ(RankOf(*backend, "TIES", listed[at]), static_cast<int64_t>(at) + 1) << listed[at];
        }
        EXPECT_EQ(RecordCount(*backend, "TIES"), static_cast<int64_t>(listed.size()));
        // z0 has a record, but on the other board; rank 0 means that there is none on this one.
        EXPECT_EQ(RankOf(*backend, "TIES", "z0"), 0);
    };
    ranksAsListed({"f1", "e2", "d3", "a4", "b5", "c6", "a7"});

    // This change and the deletion go to the table as plain SQL, past WriteRecord, so the counts
    // cannot depend on that function alone to stay right. c6 moves from 9 to 12 and takes the
    // lead.
    backend->database.Query("UPDATE records SET score = 12 WHERE owner_id = 'c6'");
    backend->database.Query("DELETE FROM records WHERE owner_id = 'e2'");
    // Takes a7 from last place into the group with score 10, where subscore 5 puts it ahead of the
    // three with subscore 1.
    WriteRecord(*backend, "TIES", {.ownerId = "a7", .username = "u", .score = 10, .subscore = 5, .how = Operator::Set});
    ranksAsListed({"c6", "f1", "a7", "d3", "a4", "b5"});

    // Counts gone astray, as in a file written before they were kept, are made anew at the next start.
    backend->database.Query("DELETE FROM board_scores");
    // The new backend is built before the assignment destroys the old one, so for a moment both
    // have the file open.
    backend = std::make_unique<Backend>(clock, Settings(), folder.Path() / "server.db");
    ranksAsListed({"c6", "f1", "a7", "d3", "a4", "b5"});
}

TEST_F(GameServerStandIn, RpcIdsAreCaseBlindAndPayloadsMustBeStrings) {
    const Json session = Device("device-0001-abc");
    // Quoted twice: once here as the function's string argument and once in Rpc as the request
    // body. No match gives an empty list.
    EXPECT_EQ(Rpc(session, "GROUPSEARCHING", Json("%no such%").ToString())["payload"].AsString(), "[]");
    ExpectError(Send("POST", "/v2/rpc/GroupSearching", R"({"a":1})", Bearer(session)), 400, 3,
                "json: cannot unmarshal object into Go value of type string");
    ExpectError(Send("POST", "/v2/rpc/NoSuchThing", "\"\"", Bearer(session)), 404, 5, "RPC function not found");
    // Tries every one of these functions with each bad payload. Nonsense from a client has to be
    // answered as the client's mistake, in the 400s, and never as a failure of the server.
    for (const char* id : {"rpc_write_record", "GroupCreationWithValues", "GroupUpdating", "KeySending",
                           "GroupDistributeFreePlay", "GroupGetById", "rpc_get_records", "GroupFiltering"}) {
        for (const char* payload : {"", "nonsense", "[", "{\"userId\":1}", "7"}) {
            // Json(payload) makes a proper string of the nonsense, so the check of the body's
            // outer type passes and the function's own parsing is what gets tested.
            const Reply reply = Send("POST", fmt::format("/v2/rpc/{}", id), Json(payload).ToString(), Bearer(session));
            EXPECT_GE(reply.status, 400) << id << " " << payload;
            EXPECT_LT(reply.status, 500) << id << " " << payload;
        }
    }
}

TEST_F(GameServerStandIn, ATeamIsMadeFoundScoredAndLeft) {
    const Json owner = Device("device-0001-abc"), other = Device("device-0002-abc");
    Rpc(owner, "rpc_write_record",
        fmt::format(R"({{"leaderboardId":"ENGLISH","userId":"{}","score":40,"subScore":90,"metadata":null}})",
                    UserIdOf(owner)));
    const Json created = Json::Parse(
        Rpc(owner, "GroupCreationWithValues",
            fmt::format(
                R"({{"metadata":{{"score":90,"min_level":0}},"user_id":"{}","name":"Star \"Team\"","lang":"ENGLISH","description":"We play","avatar_url":"3","open":true,"maxMemberCount":50}})",
                UserIdOf(owner)))["payload"]
            .AsString());
    const std::string id = created["id"].AsString();
    EXPECT_EQ(created["name"].AsString(), "Star \"Team\"");
    // The creator is counted as the first member.
    EXPECT_EQ(created["edge_count"].AsInt(), 1);
    EXPECT_EQ(created["lang_tag"].AsString(), "ENGLISH");
    EXPECT_EQ(created["open"].AsBool(), true);

    // The pattern is in lower case and the name starts with "Star", so the search ignores case;
    // the percent signs match any text around it.
    EXPECT_EQ(
        Json::Parse(Rpc(other, "GroupSearching", Json("%star%").ToString())["payload"].AsString())[0]["id"].AsString(),
        id);
    EXPECT_EQ(
        Json::Parse(Rpc(other, "GroupFiltering", R"({"min":10,"location":"ENGLISH"})")["payload"].AsString()).Size(),
        1);
    EXPECT_EQ(
        Json::Parse(Rpc(other, "GroupFiltering", R"({"min":10,"location":"GERMAN"})")["payload"].AsString()).Size(), 0);
    // An id that does not exist is left out of the result, without an error.
    EXPECT_EQ(
        Json::Parse(Rpc(other, "GroupGetById", Json::Array({id, "missing"}).ToString())["payload"].AsString()).Size(),
        1);
    EXPECT_EQ(Rpc(other, "GroupCheckBan", Json(id).ToString())["payload"].AsString(), "false");

    // Only an admin changes a team, and what is sent empty stays.
    const std::string update = fmt::format(
        R"({{"group_id":"{}","name":"","creator_id":"","lang":"","description":null,"avatar_url":"","open":false,"metadata":{{"min_level":50}},"maxMemberCount":0}})",
        id);
    // Somebody outside the team gets 404, not 403.
    ExpectError(Send("POST", "/v2/rpc/GroupUpdating", Json(update).ToString(), Bearer(other)), 404, 5);
    const Json updated = Json::Parse(Rpc(owner, "GroupUpdating", update)["payload"].AsString());
    EXPECT_EQ(updated["open"].AsBool(), false);
    EXPECT_EQ(updated["description"].AsString(), "We play");
    EXPECT_EQ(updated["max_count"].AsInt(), 50);
    // The metadata is merged and not replaced: min_level was sent and changes to 50, while score
    // was not sent and stays 90.
    EXPECT_EQ(Json::Parse(updated["metadata"].AsString()), Json::Parse(R"({"score":90,"min_level":50})"));

    // Puts the team on the board named after its language with "_TEAM" added. The 90 there equals
    // the owner's subscore, not the owner's score of 40.
    Rpc(owner, "GroupUpdateScore", Json(id).ToString());
    const Json teams = Ok(Send("GET", "/v2/leaderboard/ENGLISH_TEAM?limit=10&", {}, Bearer(other)));
    EXPECT_EQ(teams["records"][0]["owner_id"].AsString(), id);
    EXPECT_EQ(teams["records"][0]["score"].AsString(), "90");
    // The state filter of 0 picks out the superadmin, here the creator.
    const Json members = Ok(Send("GET", fmt::format("/v2/group/{}/user?state=0&limit=1&", id), {}, Bearer(other)));
    EXPECT_EQ(members["group_users"][0]["user"]["id"].AsString(), UserIdOf(owner));
    EXPECT_EQ(members["group_users"][0]["state"].AsInt(), 0);

    // When the last member leaves through this function, the team goes too. The plain leave route
    // behaves differently: it refuses the last superadmin.
    Rpc(owner, "GroupLeaving", Json::Object({{"group_id", id}}).ToString());
    EXPECT_EQ(Rpc(other, "GroupGetById", Json::Array({id}).ToString())["payload"].AsString(), "[]");
}

TEST_F(GameServerStandIn, MembersComeByRequestOrAtOnceAndOnlyAdminsChangeOthers) {
    const Json owner = Device("device-0001-abc"), asker = Device("device-0002-abc"), joiner = Device("device-0003-abc");
    // The flag is used twice, as the value of "open" and in the name, so the two teams are called
    // "Team false" and "Team true" and don't clash.
    const auto create = [&](bool open, int capacity) {
        return Json::
            Parse(Rpc(owner, "GroupCreationWithValues",
                      fmt::format(
                          R"({{"metadata":{{"score":0,"min_level":0}},"user_id":"{}","name":"Team {}","lang":"EN","description":"","avatar_url":"1","open":{},"maxMemberCount":{}}})",
                          UserIdOf(owner), open, open, capacity))["payload"]
                      .AsString())["id"]
                .AsString();
    };
    // The capacity of 2 leaves the open team one free place beside its owner.
    const std::string closed = create(false, 50), open = create(true, 2);
    // The table and the column become part of the SQL text, so they must be fixed names; only the
    // value is bound.
    const auto count = [&](std::string_view table, std::string_view where, const std::string& value) {
        return backend->database.Query(fmt::format("SELECT COUNT(*) FROM {} WHERE {} = ?", table, where), {value})
            .front()
            .Int(0);
    };
    // The states of a group's users in the order listed: 0 is the superadmin, 1 an admin, 2 a
    // member and 3 somebody who has asked to join. An empty "state=" filters nothing out.
    const auto states = [&](const std::string& group) {
        std::vector<int64_t> found;
        const Json users = Ok(Send("GET", fmt::format("/v2/group/{}/user?state=&", group), {}, Bearer(owner)));
        for (const Json& user : users["group_users"].Items()) found.push_back(user["state"].AsInt64());
        return found;
    };

    // Joining a closed team succeeds but only leaves a request, state 3.
    Ok(Send("POST", fmt::format("/v2/group/{}/join", closed), "{}", Bearer(asker)));
    EXPECT_EQ(states(closed), (std::vector<int64_t>{0, 3}));
    EXPECT_EQ(count("notifications", "user_id", UserIdOf(owner)), 1) << "the admin hears of the request";
    const std::string add = fmt::format("/v2/group/{}/add?user_ids={}&", closed, UserIdOf(asker));
    ExpectError(Send("POST", add, "{}", Bearer(joiner)), 404, 5, "Group not found or permission denied.");
    // Adding somebody with a pending request accepts it, which turns 3 into 2.
    Ok(Send("POST", add, "{}", Bearer(owner)));
    EXPECT_EQ(states(closed), (std::vector<int64_t>{0, 2}));
    EXPECT_EQ(count("notifications", "user_id", UserIdOf(asker)), 1) << "the added player hears of it";

    Ok(Send("POST", fmt::format("/v2/group/{}/join", open), "{}", Bearer(joiner)));
    // The owner and the joiner fill both places, so a third player is turned away even though the
    // team is open.
    ExpectError(Send("POST", fmt::format("/v2/group/{}/join", open), "{}", Bearer(asker)), 400, 3, "Group is full.");
    // A join leaves one message in the team's channel, whose id is built from 3 and the team's id;
    // the refused join left none.
    EXPECT_EQ(count("channel_messages", "channel_id", "3." + open + ".."), 1);

    // Empty lists do nothing, but for the demotion, which the server refuses.
    Ok(Send("POST", fmt::format("/v2/group/{}/kick", closed), "{}", Bearer(owner)));
    ExpectError(Send("POST", fmt::format("/v2/group/{}/demote", closed), "{}", Bearer(owner)), 400, 3,
                "User IDs must be set.");
    Ok(Send("POST", fmt::format("/v2/group/{}/promote?user_ids={}&", closed, UserIdOf(asker)), "{}", Bearer(owner)));
    EXPECT_EQ(states(closed), (std::vector<int64_t>{0, 1}));
    // An admin cannot act on the superadmin.
    Ok(Send("POST", fmt::format("/v2/group/{}/ban?user_ids={}&", closed, UserIdOf(owner)), "{}", Bearer(asker)));
    // The ban was answered with 200 although it did nothing, so only the list of states shows that
    // it was ignored.
    EXPECT_EQ(states(closed), (std::vector<int64_t>{0, 1}));
    Ok(Send("POST", fmt::format("/v2/group/{}/ban?user_ids={}&", closed, UserIdOf(asker)), "{}", Bearer(owner)));
    // A banned member vanishes from the listing; the ban itself is visible through GroupCheckBan.
    EXPECT_EQ(states(closed), (std::vector<int64_t>{0}));
    EXPECT_EQ(Rpc(asker, "GroupCheckBan", Json(closed).ToString())["payload"].AsString(), "true");
    ExpectError(Send("POST", fmt::format("/v2/group/{}/leave", closed), "{}", Bearer(owner)), 400, 3,
                "Cannot leave group when you are the last superadmin.");
}

TEST_F(GameServerStandIn, AnUpdateIsHeldToTheRulesOfCreation) {
    const Json owner = Device("device-0001-abc"), member = Device("device-0002-abc");
    const auto create = [&](std::string_view name) {
        return Json::Parse(
                   Rpc(owner, "GroupCreationWithValues",
                       fmt::format(R"({{"metadata":{{}},"user_id":"{}","name":"{}","lang":"EN","description":"",)"
                                   R"("avatar_url":"1","open":true,"maxMemberCount":50}})",
                                   UserIdOf(owner), name))["payload"]
                       .AsString())["id"]
            .AsString();
    };
    // The team being changed, and below it a second one whose name is there to clash with.
    const std::string id = create("Comets");
    create("Meteors");
    // Brings the team to two members, which is what makes a capacity of 1 too small and 2 just
    // enough.
    Ok(Send("POST", fmt::format("/v2/group/{}/join", id), "{}", Bearer(member)));
    // Returns the raw reply, since most calls are meant to fail. An empty text or a capacity of 0
    // leaves that field as it is, so a call can change one thing at a time.
    const auto update = [&](std::string_view name, int capacity, std::string_view description = "") {
        return Send("POST", "/v2/rpc/GroupUpdating",
                    Json(Json::Object({{"group_id", id},
                                       {"name", std::string(name)},
                                       {"description", std::string(description)},
                                       {"maxMemberCount", capacity}})
                             .ToString())
                        .ToString(),
                    Bearer(owner));
    };

    // Nearly every row breaks a single rule: a name taken, blank or too long, a capacity below the
    // two members or above the limit, a description too long. The last row pairs a taken name with
    // a capacity and a description that are fine, to show that none of it is applied.
    const struct {
        std::string name;
        int capacity;
        std::string description;
        int status, code;
    } refused[] = {
        {"Meteors", 0, "", 409, 6},
        {"   ", 0, "", 400, 3},
        {std::string(300, 'a'), 0, "", 400, 3},
        {"", 1, "", 400, 3},
        {"", 101, "", 400, 3},
        {"", 0, std::string(300, 'd'), 400, 3},
        {"Meteors", 2, "Fast", 409, 6},
    };
    for (const auto& change : refused) {
        SCOPED_TRACE(change.name.substr(0, 10) + " " + std::to_string(change.capacity));
        const Reply reply = update(change.name, change.capacity, change.description);
        ExpectError(reply, change.status, change.code);
        EXPECT_TRUE(Json::Parse(reply.body)["error"].IsString()) << "the shape of a function's error";
    }
    // Read after all the refusals: name and capacity are as created, so a refused update changes
    // nothing, not even its valid parts.
    const Json kept = Json::Parse(Rpc(owner, "GroupGetById", Json::Array({id}).ToString())["payload"].AsString())[0];
    EXPECT_EQ(std::pair(kept["name"].AsString(), kept["max_count"].AsInt()), std::pair(std::string("Comets"), 50));

    // A team keeps its own name, and may shrink to its members.
    const Json changed = Json::Parse(Ok(update("Comets", 2, "Fast"))["payload"].AsString());
    EXPECT_EQ(changed["max_count"].AsInt(), 2);
    EXPECT_EQ(changed["description"].AsString(), "Fast");
    EXPECT_EQ(Json::Parse(Ok(update("Stars", 0))["payload"].AsString())["name"].AsString(), "Stars");
}

TEST_F(GameServerStandIn, StorageKeepsOwnObjectsToTheOwner) {
    const Json one = Device("device-0001-abc"), two = Device("device-0002-abc");
    const std::string write =
        R"({"objects":[{"collection":"glimmerdrop","key":"playerData","value":"{\"isTestUser\":false}"}]})";
    const Json acks = Ok(Send("PUT", "/v2/storage", write, Bearer(one)));
    // The version is the MD5 of the value's text after the request's own escaping is undone.
    EXPECT_EQ(acks["acks"][0]["version"].AsString(), Md5Hex(R"({"isTestUser":false})"));
    const std::string read = fmt::format(
        R"({{"object_ids":[{{"collection":"glimmerdrop","key":"playerData","user_id":"{}"}}]}})", UserIdOf(one));
    EXPECT_EQ(Ok(Send("POST", "/v2/storage", read, Bearer(one)))["objects"][0]["value"].AsString(),
              R"({"isTestUser":false})");
    // Another player's read is answered as if the object did not exist, with an empty object and
    // no error.
    EXPECT_EQ(Ok(Send("POST", "/v2/storage", read, Bearer(two))), Json::Object());
    // The value is valid JSON but an array, and only an object is accepted.
    ExpectError(Send("PUT", "/v2/storage", R"({"objects":[{"collection":"c","key":"k","value":"[1]"}]})", Bearer(one)),
                400, 3, "Value must be a JSON object.");
    ExpectError(Send("PUT", "/v2/storage", R"({"objects":[{"collection":"","key":"k","value":"{}"}]})", Bearer(one)),
                400, 3);
    // A deletion names no user and applies to the caller's own objects, so this one succeeds and
    // leaves the first player's object in place.
    Ok(Send("PUT", "/v2/storage/delete", R"({"object_ids":[{"collection":"glimmerdrop","key":"playerData"}]})",
            Bearer(two)));
    EXPECT_EQ(Ok(Send("POST", "/v2/storage", read, Bearer(one))).Contains("objects"), true);
    Ok(Send("PUT", "/v2/storage/delete", R"({"object_ids":[{"collection":"glimmerdrop","key":"playerData"}]})",
            Bearer(one)));
    EXPECT_EQ(Ok(Send("POST", "/v2/storage", read, Bearer(one))), Json::Object());
}

// A score moved past either end of 64 bits stays at that end, whether a client moves it or a team's members' sum it.
TEST_F(GameServerStandIn, AScoreIsHeldAtTheLimitsOfItsSixtyFourBits) {
    constexpr int64_t Most = std::numeric_limits<int64_t>::max(), Least = std::numeric_limits<int64_t>::min();
    constexpr int Set = 2, Increment = 3, Decrement = 4;
    const Json player = Device("device-0001-abc");
    // Sends the score as a string, so that all 64 bits arrive intact, and uses the same number as
    // the subscore, so that one call tests both.
    const auto write = [&](int64_t score, int how) {
        const Json body =
            Json::Object({{"score", std::to_string(score)}, {"subscore", std::to_string(score)}, {"operator", how}});
        return Ok(Send("POST", "/v2/leaderboard/LIMITS", body.ToString(), Bearer(player)));
    };
    // Each row reads: start from this score, apply this operator with this amount, expect this
    // result. A negative amount turns the direction round, so decrementing Most by -1 would pass
    // the upper end and is held there. Two rows reach the lower end exactly without passing it: -1
    // minus Most is Least, and so is Least + 1 minus 1. The rows with 40 show that ordinary sums
    // are left alone, with 40 - 50 giving -10.
    const struct {
        int64_t start;
        int how;
        int64_t by, held;
    } cases[] = {
        {Most, Increment, 1, Most},       {Most - 1, Increment, Most, Most},
        {Least, Decrement, 1, Least},     {Least, Increment, -1, Least},
        {Most, Decrement, -1, Most},      {-1, Decrement, Most, Least},
        {Least + 1, Decrement, 1, Least}, {40, Increment, 2, 42},
        {40, Decrement, 50, -10},
    };
    for (const auto& [start, how, by, held] : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", start, how, by));
        // Set overwrites what the row before left behind, so the rows don't depend on each other.
        write(start, Set);
        const Json record = write(by, how);
        EXPECT_EQ(record["score"].AsString(), std::to_string(held));
        EXPECT_EQ(record["subscore"].AsString(), std::to_string(held));
    }

    const Json other = Device("device-0002-abc");
    const std::string team = MakeTeam(player, "Limits");
    Ok(Send("POST", fmt::format("/v2/group/{}/join", team), {}, Bearer(other)));
    // Two members at the maximum each: their sum does not fit in 64 bits and has to stop at the
    // maximum.
    for (const Json* member : {&player, &other}) {
        const Json body =
            Json::Object({{"score", std::to_string(Most)}, {"subscore", std::to_string(Most)}, {"operator", Set}});
        Ok(Send("POST", "/v2/leaderboard/GLOBAL", body.ToString(), Bearer(*member)));
    }
    EXPECT_EQ(
        Json::Parse(Rpc(player, "GroupUpdateScore", Json(team).ToString())["payload"].AsString())["score"].AsInt64(),
        Most);
}

// The real server's rules for an object's address: a collection and a key of 1 to 128 characters, none of them a
// control character; and a client deletes only an object that a client may write.
TEST_F(GameServerStandIn, StorageRefusesOverlongOrControlAddressesAndKeepsWhatNoClientMayWrite) {
    const Json player = Device("device-0001-abc");
    std::string accented;
    // Each round adds one escaped character. The key is 768 characters long in the request and 256
    // bytes long in UTF-8, but has 128 characters once decoded, so it is taken only if the limit
    // counts characters.
    for (int count = 0; count < 128; ++count) accented += "\\u00e9";
    const struct {
        std::string collection, key;
        bool taken;
    } cases[] = {
        {"glimmerdrop", std::string(128, 'k'), true},
        {"glimmerdrop", std::string(129, 'k'), false},
        {std::string(128, 'c'), "key", true},
        {std::string(10000, 'c'), "key", false},
        {"glimmerdrop", std::string(10000, 'k'), false},
        {"glimmerdrop", "a\\u0000b", false},
        {"glimmer\\u0000drop", "key", false},
        {"glimmerdrop", "line\\nbreak", false},
        {"glimmerdrop", accented, true},
    };
    for (const auto& [collection, key, taken] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", collection.size(), key.substr(0, 20)));
        const std::string body =
            fmt::format(R"({{"objects":[{{"collection":"{}","key":"{}","value":"{{}}"}}]}})", collection, key);
        const Reply reply = Send("PUT", "/v2/storage", body, Bearer(player));
        if (taken) {
            Ok(reply);
        } else {
            ExpectError(reply, 400, 3);
        }
    }
    // Three rows are marked as taken, so the refused ones have stored nothing.
    EXPECT_EQ(backend->database.Query("SELECT COUNT(*) FROM storage").front().Int(0), 3);

    // A client may create an object with write permission 0, but that closes it to clients from
    // then on, its owner included.
    Ok(Send("PUT", "/v2/storage",
            R"({"objects":[{"collection":"glimmerdrop","key":"sealed","value":"{}","permission_write":0}]})",
            Bearer(player)));
    const Reply refused = Send("PUT", "/v2/storage/delete",
                               R"({"object_ids":[{"collection":"glimmerdrop","key":"sealed"}]})", Bearer(player));
    ExpectError(refused, 400, 3, "Storage delete rejected - permission denied.");
    const std::string read = fmt::format(
        R"({{"object_ids":[{{"collection":"glimmerdrop","key":"sealed","user_id":"{}"}}]}})", UserIdOf(player));
    // The refused deletion left the object, and its owner can still read it.
    EXPECT_TRUE(Ok(Send("POST", "/v2/storage", read, Bearer(player))).Contains("objects"));
}

// Those in a deleted group's channel hear that everyone has left it, and can send to it no more.
TEST_F(GameServerStandIn, ADeletedGroupsChannelTakesNoMoreMessages) {
    const Json owner = Device("device-0001-abc"), member = Device("device-0002-abc");
    // The channel's id follows from the team's: the 3 is the type sent in the join envelope.
    const std::string team = MakeTeam(owner, "Gone"), channel = "3." + team + "..";
    Ok(Send("POST", fmt::format("/v2/group/{}/join", team), {}, Bearer(member)));
    const auto owners = Connect(owner), members = Connect(member);
    const std::string join = fmt::format(R"({{"cid":"1","channel_join":{{"target":"{}","type":3}}}})", team);
    ASSERT_TRUE(Frame(owners, join).Contains("channel"));
    ASSERT_TRUE(Frame(members, join).Contains("channel"));
    // Clears what the joins brought, so that the first message counted below is the one the
    // deletion causes.
    owners->sent.clear(), members->sent.clear();

    Ok(Send("DELETE", "/v2/group/" + team, {}, Bearer(owner)));
    // Both sockets get one event, and it names both players as leaving, the receiver included. The
    // order of the names is left open.
    for (const auto& [peer, session] : {std::pair{owners, owner}, std::pair{members, member}}) {
        ASSERT_EQ(peer->sent.size(), 1);
        const Json& event = peer->sent[0]["channel_presence_event"];
        EXPECT_EQ(event["channel_id"].AsString(), channel);
        std::vector<std::string> left;
        for (const Json& presence : event["leaves"].Items()) left.push_back(presence["user_id"].AsString());
        EXPECT_THAT(left, testing::UnorderedElementsAre(UserIdOf(owner), UserIdOf(member)));
    }

    // Emptied again, so that anything found here afterwards would be the refused message getting
    // through.
    owners->sent.clear();
    const Json refused =
        Frame(members,
              fmt::format(R"({{"cid":"2","channel_message_send":{{"channel_id":"{}","content":"{{}}"}}}})", channel));
    EXPECT_EQ(refused["cid"].AsString(), "2");
    EXPECT_EQ(refused["error"]["code"].AsInt(), 3);
    EXPECT_EQ(refused["error"]["message"].AsString(), "Must join channel before sending messages");
    EXPECT_TRUE(owners->sent.empty());
    // Joining again fails too, because the group behind the channel no longer exists.
    EXPECT_EQ(Frame(members, join)["error"]["message"].AsString(), "Group not found: Invalid channel target");
    EXPECT_FALSE(members->closed);
}

// A call that the socket does not serve is answered as the real server answers a function it lacks, and the socket
// stays; a kind of message that the protocol doesn't have still ends it.
TEST_F(GameServerStandIn, TheSocketAnswersACallItDoesNotServeAndStaysOpen) {
    const auto peer = Connect(Device("device-0001-abc"));
    // The cid of the request comes back in the answer, which is how a client matches the two.
    EXPECT_EQ(Frame(peer, R"({"cid":"4","rpc":{"id":"GroupSearching","payload":"\"%a%\""}})").ToString(),
              R"({"cid":"4","error":{"code":6,"message":"RPC function not found"}})");
    EXPECT_FALSE(peer->closed);
    EXPECT_EQ(Frame(peer, R"({"cid":"5","ping":{}})").ToString(), R"({"cid":"5","pong":{}})");
    // The protocol's other requests, which the game never makes, are refused one by one; a pong needs no answer.
    for (const char* kind : {"match_create", "match_join", "match_leave", "match_data_send", "matchmaker_add",
                             "matchmaker_remove", "status_follow", "status_unfollow", "status_update", "party_create",
                             "party_join", "party_leave", "party_data_send"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Frame(peer, fmt::format(R"({{"cid":"7","{}":{{}}}})", kind)).ToString(),
                  fmt::format(R"({{"cid":"7","error":{{"code":3,"message":"{} is not served here"}}}})", kind));
        EXPECT_FALSE(peer->closed);
    }
    // A null frame alone means only that nothing was sent. Here and for the unknown kind below it
    // is the closed flag that tells the two cases apart.
    EXPECT_TRUE(Frame(peer, R"({"pong":{}})").IsNull());
    EXPECT_FALSE(peer->closed);
    EXPECT_TRUE(Frame(peer, R"({"cid":"6","no_such_thing":{}})").IsNull());
    EXPECT_TRUE(peer->closed);
}

TEST_F(GameServerStandIn, ADamagedDatabaseIsSetAsideAndTheServerStartsAnew) {
    Device("device-0001-abc");
    // Lets go of the database before its file is overwritten; otherwise the old backend would
    // still have it open.
    backend.reset();
    Files::Write(folder.Path() / "server.db", "this is no database at all, not a single page of one");
    backend = std::make_unique<Backend>(clock, Settings(), folder.Path() / "server.db");
    // The same device counts as new, so nothing of the old data was carried over.
    EXPECT_TRUE(Device("device-0001-abc")["created"].AsBool());
    EXPECT_TRUE(Files::Exists(folder.Path() / "server.db.damaged"));
}

TEST(GameServerWire, TimestampsAreUtcWithMicrosecondsOnlyWhenThereAreAny) {
    using namespace std::chrono;
    // Midnight on two days, given in seconds since 1970. The second is 29 February 2000.
    const UtcTime day{seconds(1767052800)}, leapDay{seconds(951782400)};
    EXPECT_EQ(Timestamp(day), "2025-12-30T00:00:00Z");
    // The fraction is padded to six digits, so 42 microseconds become .000042.
    EXPECT_EQ(Timestamp(day + hours(13) + minutes(5) + seconds(9) + microseconds(42)), "2025-12-30T13:05:09.000042Z");
    // A single tick back from midnight gives .999999, so a tick is one microsecond, and the borrow
    // runs through to the day before.
    EXPECT_EQ(Timestamp(leapDay - Ticks(1)), "2000-02-28T23:59:59.999999Z");
}

}  // namespace
}  // namespace glimmer
