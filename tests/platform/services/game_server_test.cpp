/*
 * Drives GameServerClient over loopback HTTP against a fake server that the test owns. A test
 * registers replies by method and path or switches the fake's mode, starts a call that returns a
 * Task, and pumps the runtime until that task is done. It then checks both ends: what the client
 * made of the reply, and what the fake received. The session tests need no server, as a session is
 * read from the token's text alone.
 */
#include "platform/services/game_server.h"

#include "platform/net/network.h"
#include "tests/support/game_server_fake.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using standins::Reply;
using standins::Request;

// Each test gets its own fake and a client aimed at the fake's port. The tasks advance while the
// runtime is pumped, so tests reach results through Await or Failure and don't read a task
// directly after starting it.
class GameServerTest : public RuntimeTest {
protected:
    // Pumps the runtime until the task is done, within a limit of 30, then hands out its result. A
    // failed task throws from Result, which ends the test with that error.
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, 30));
        return task.Result();
    }
    // The counterpart of Await for calls that must fail: it pumps in the same way, then catches
    // what Result throws and returns it, so that the caller can rethrow it and check its type. A
    // task that succeeds is reported as a test failure here.
    template <class T>
    std::exception_ptr Failure(const Task<T>& task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, 30));
        try {
            task.Result();
        } catch (...) {
            return std::current_exception();
        }
        ADD_FAILURE() << "the task did not fail";
        return {};
    }

    // Builds a session straight from a token, so tests of other calls need no sign-in first. The
    // token must be one that Restore accepts, since the result is dereferenced at once.
    GameServerSession Session() const {
        return *GameServerSession::Restore(GameServerFake::Token("u-1", "player", 2'000'000'000));
    }

    // Must stay declared before the client: members are initialised in this order, and the
    // client's settings read the fake's port.
    GameServerFake fake;
    GameServerClient client{{.scheme = "http", .host = "127.0.0.1", .port = fake.port, .serverKey = "defaultkey"}};
};

TEST(GameServerSessionTest, ClaimsAreReadFromTheTokenIncludingUrlSafeAndNonAsciiText) {
    // "?>~" and non-ASCII letters make "-" and "_" in the encoded claims, which a careless decoder gets wrong.
    const std::string token = GameServerFake::Token("4b1c0f3e-1111-2222-3333-444455556666", "ö?>~ñ", 1'800'000'000,
                                                    Json::Object({{"isFacebook", "true"}}));
    const auto session = GameServerSession::Restore(token);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->UserId(), "4b1c0f3e-1111-2222-3333-444455556666");
    EXPECT_EQ(session->Username(), "ö?>~ñ");
    EXPECT_EQ(session->Vars().at("isFacebook"), "true");
    EXPECT_EQ(session->ExpireTime(), DateTime::FromUnixSeconds(1'800'000'000));

    // Refused in turn: no text, two parts instead of three, claims that aren't valid base64,
    // claims without the needed content, and a part too many. The last turns h.c.s into x.c.s.y,
    // so the good claims still stand second and the count of parts alone gives it away.
    const std::vector<std::string> bad = {"", "a.b", "a.%%%.c", "a.e30.c",
                                          "x." + token.substr(token.find('.') + 1) + ".y"};
    for (const std::string& text : bad) {
        EXPECT_FALSE(GameServerSession::Restore(text)) << text;
    }
}

TEST_F(GameServerTest, SignInsAndCallsTakeTheServersPathsQueriesAndBodies) {
    const std::string token = GameServerFake::Token("u-1", "player", 2'000'000'000);
    // The handlers append to this by reference while the calls below are pumped, so it has to
    // outlive them.
    std::vector<std::string> authorizations;
    fake.On("POST /v2/account/authenticate/device", [&](const Request& request) {
        authorizations.push_back(request.headers.at("authorization"));
        return Reply::Of(Json::Object({{"token", token}, {"refresh_token", token}}));
    });
    fake.On("POST /v2/rpc/rpc_write_record", [&](const Request& request) {
        authorizations.push_back(request.headers.at("authorization"));
        EXPECT_EQ(request.headers.at("content-type"), "application/json");
        return Reply::Of(Json::Object({{"payload", "{\"ok\":1}"}}));
    });
    // Mixes the shapes a record may come in: scores as text in the first list, a bare number and
    // no subscore in the second.
    fake.On("GET /v2/leaderboard/TR", [](const Request&) {
        return Reply{
            200,
            R"({"records":[{"owner_id":"u-2","username":"ann","score":"57","subscore":"150","num_score":3,)"
            R"("metadata":"{}","rank":"1"}],"owner_records":[{"owner_id":"u-1","score":12}],"rank_count":"2"})",
            "application/json"};
    });

    // The calls are awaited one after another, which fixes the order of the requests that are
    // compared by index below.
    const GameServerSession session = Await(client.AuthenticateDeviceAsync("device-0123456789"));
    EXPECT_EQ(session.UserId(), "u-1");
    const ApiRpc reply = Await(client.RpcAsync(session, "rpc_write_record", R"({"a":"ü\n"})"));
    EXPECT_EQ(reply.payload, "{\"ok\":1}");
    const ApiLeaderboardRecordList board =
        Await(client.ListLeaderboardRecordsAsync(session, "TR", {"u-1", "u 3"}, std::nullopt, 100));
    ASSERT_EQ(board.records.size(), 1u);
    EXPECT_EQ(board.records[0].score, "57");
    EXPECT_EQ(board.records[0].numScore, 3);
    EXPECT_EQ(board.ownerRecords[0].score, "12") << "a number where a text is due is read as well";
    EXPECT_EQ(board.ownerRecords[0].subscore, "0") << "a left-out zero";

    const auto requests = fake.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/v2/account/authenticate/device?create=true&");
    EXPECT_EQ(requests[0].body, R"({"id":"device-0123456789"})");
    // The payload is itself JSON text, so its quotes and its backslash are escaped once more on
    // the way out: \n becomes \\n.
    EXPECT_EQ(requests[1].body, R"("{\"a\":\"ü\\n\"}")") << "the payload travels as one JSON string";
    // The owner ids repeat the same query name, the space in "u 3" is percent-encoded, and the
    // cursor passed as nullopt leaves no trace.
    EXPECT_EQ(requests[2].target, "/v2/leaderboard/TR?owner_ids=u-1&owner_ids=u%203&limit=100&");
    // Two entries for three requests, because the leaderboard handler records none. The sign-in
    // goes with Basic credentials, the later call with the session's token.
    EXPECT_EQ(authorizations, (std::vector<std::string>{"Basic ZGVmYXVsdGtleTo=", "Bearer " + token}));
}

TEST_F(GameServerTest, RefusalsOfEitherShapeCarryTheirStatusesAndOtherFailuresTheirOwnKinds) {
    struct Case {
        int status;
        std::string body;
        int grpc;
        std::string message;
    };
    // The error field may be missing, a text or an object, yet the message comes from the top
    // level in all three. A body that isn't JSON, as with 503, becomes the message whole, with -1
    // for the gRPC status.
    for (const Case& refusal :
         {Case{404, R"({"code":5,"message":"User account not found."})", 5, "User account not found."},
          Case{401, R"({"error":"Auth token invalid","message":"Auth token invalid","code":16})", 16,
               "Auth token invalid"},
          Case{400, R"({"error":{"Message":"x","Code":3},"message":"Bad team","code":3})", 3, "Bad team"},
          Case{503, "upstream down", -1, "upstream down"}}) {
        // Registered anew each round for the same path. Capturing the case by reference works
        // because Failure returns after the request is over, still inside the round.
        fake.On("POST /v2/rpc/GroupCheckBan",
                [&](const Request&) { return Reply{refusal.status, refusal.body, "application/json"}; });
        try {
            std::rethrow_exception(Failure(client.RpcAsync(Session(), "GroupCheckBan", "\"t\"")));
        } catch (const ApiResponseException& error) {
            EXPECT_EQ(error.StatusCode, refusal.status);
            EXPECT_EQ(error.GrpcStatusCode, refusal.grpc);
            EXPECT_EQ(std::string(error.what()), refusal.message);
        }
    }

    fake.SetMode("garbage");
    EXPECT_THROW(std::rethrow_exception(Failure(client.GetAccountAsync(Session()))), JsonError);
    // Back to a working server first, so that the next failure can come from the reachability
    // status alone.
    fake.SetMode("ok");
    Network::SetStatus(Reachability::NotReachable);
    EXPECT_THROW(std::rethrow_exception(Failure(client.GetAccountAsync(Session()))), NetworkError);
    Network::SetStatus(Reachability::ViaLocalNetwork);
}

TEST_F(GameServerTest, AHangingServerFailsTheRequestAtItsTimeLimit) {
    fake.SetMode("hang");
    // The client's own limit of 0.5 seconds has to end the request well before the wait in Failure
    // gives up.
    GameServerClient impatient({.host = "127.0.0.1", .port = fake.port, .timeoutSeconds = 0.5});
    EXPECT_THROW(std::rethrow_exception(Failure(impatient.GetAccountAsync(Session()))), NetworkError);
}

}  // namespace
}  // namespace glimmer
