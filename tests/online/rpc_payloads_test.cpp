/*
 * Pins the exact text that each server function is sent and how its reply is understood. The
 * fixture answers the listed functions with one shared reply text, which a test can change between
 * calls. A call goes through the real client to the fake server, and the test then takes the
 * recorded request and unwraps its payload. Since taking the requests empties the list, each call
 * has to be looked at or cleared before the next one is checked.
 */
#include "online/rpc/nakama_client_rpc_extensions.h"
#include "tests/support/game_server_fake.h"
#include "tests/support/runtime_test.h"

namespace glimmer::online {
namespace {

using standins::Reply;
using Rpc = NakamaClientRpcExtensions;

class RpcPayloadsTest : public RuntimeTest {
protected:
    // The handlers call Answer on each request and do not store a reply when they are registered,
    // so a later SetReply takes effect for all of them.
    RpcPayloadsTest() {
        fake.On("POST /v2/rpc/GroupCheckBan", [this](const standins::Request&) { return Answer(); });
        for (const char* id : {"rpc_write_record", "GroupUpdating", "GroupCreationWithValues", "GroupGetById",
                               "KeySending", "GroupUpdateScore", "GroupFiltering", "rpc_update_record_metadata"}) {
            fake.On(std::string("POST /v2/rpc/") + id, [this](const standins::Request&) { return Answer(); });
        }
    }

    // The reply travels as a string in "payload", not as nested JSON, so a reply of [] arrives as
    // the two characters of a text. The lock guards the text against SetReply, which writes it
    // while the server's handlers may be reading.
    Reply Answer() {
        const std::lock_guard lock(replyMutex);
        return Reply::Of(Json::Object({{"payload", reply}}));
    }

    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Result();
    }

    /// The payload as the server function gets it, from the request's JSON string.
    std::string Sent() {
        // Expects exactly one request since the last look. The body is a JSON string that holds
        // the payload, so one parse removes the outer quotes and escapes. The size check does not
        // stop the test, hence the guard before back() is called on a list that may be empty.
        const auto requests = fake.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? "" : Json::Parse(requests.back().body).AsString();
    }

    void SetReply(std::string text) {
        const std::lock_guard lock(replyMutex);
        reply = std::move(text);
    }

    // The fake is built first because the address needs its port. The session's user id "u-1" is
    // taken from the token and turns up in the payloads below as userId or user_id.
    GameServerFake fake;
    std::mutex replyMutex;
    std::string reply = "{}";
    GameServerAddress address{.host = "127.0.0.1", .port = fake.port};
    NakamaClientPair client{GameServerClient(address), GameServerClient(address), [] { return false; }};
    GameServerSession session = *GameServerSession::Restore(GameServerFake::Token("u-1", "me", 2'000'000'000));
};

TEST_F(RpcPayloadsTest, EachPayloadIsWrittenByteForByte) {
    VexorLeaderboardRecordMetadata team;
    team.TeamId = "g-1";
    team.TeamName = "A \"b\"\n\x01ü";
    team.TeamAvatarIndex = 3;
    team.TeamUserRole = TeamUserRole::Admin;

    // The call is kept as a function, so no request is made until the loop reaches its case. Tasks
    // started while the list was being built would mix their requests.
    struct Case {
        std::function<Task<ApiRpc>()> call;
        std::string payload;
    };
    // Missing values are not written alike. Absent metadata on a score is null, while in a team
    // update a missing description or open flag is null, a missing minimum level leaves the
    // metadata as {}, and the fields that the call does not take are empty strings or 0.
    const std::vector<Case> cases = {
        {[&] { return Rpc::RpcWriteRecordAsync(client, session, "TR", 20, 57, std::nullopt); },
         R"({"leaderboardId":"TR","userId":"u-1","score":20,"subScore":57,"metadata":null})"},
        {[&] { return Rpc::RpcWriteRecordAsync(client, session, "TR", 20, 57, team); },
         "{\"leaderboardId\":\"TR\",\"userId\":\"u-1\",\"score\":20,\"subScore\":57,\"metadata\":{\"TeamId\":\"g-1\","
         "\"TeamName\":\"A \\\"b\\\"\\n\\u0001ü\",\"TeamAvatarIndex\":3,\"TeamUserRole\":\"Admin\"}}"},
        {[&] {
             // Empty metadata still writes the avatar index and the role by name, but leaves out
             // the team id and team name. The role is spelled "None", so it cannot be confused
             // with an absent one.
             return Rpc::RpcLeaderboardUpdateRecordMetadataAsync(client, session,
                                                                 VexorLeaderboardRecordMetadata::Empty);
         },
         R"({"userId":"u-1","metadata":{"TeamAvatarIndex":0,"TeamUserRole":"None"}})"},
        {[&] { return Rpc::RpcUpdateTeamAsync(client, session, "g-1", std::nullopt, true, std::nullopt); },
         R"({"group_id":"g-1","name":"","creator_id":"","lang":"","description":null,"avatar_url":"","open":true,"metadata":{},"maxMemberCount":0})"},
        {[&] { return Rpc::RpcUpdateTeamAsync(client, session, "g-1", "Hi", std::nullopt, 100); },
         R"({"group_id":"g-1","name":"","creator_id":"","lang":"","description":"Hi","avatar_url":"","open":null,"metadata":{"min_level":100},"maxMemberCount":0})"},
        {[&] {
             return Rpc::RpcCreateTeamAsync(client, session, "Owls", "", 50, false, {.score = 9, .min_level = 50},
                                            "TURKISH", "4");
         },
         R"({"metadata":{"score":9,"min_level":50},"user_id":"u-1","name":"Owls","lang":"TURKISH","description":"","avatar_url":"4","open":false,"maxMemberCount":50})"},
        {[&] { return Rpc::RpcUpdateTeamScoreAsync(client, session, "g-1"); }, R"("g-1")"},
        {[&] { return Rpc::RpcSearchTeamsByIdAsync(client, session, {"g-1", "g-2"}); }, R"(["g-1","g-2"])"},
        {[&] { return Rpc::RpcFilterTeamsAsync(client, session, 50, "ENGLISH"); },
         R"({"min":50,"location":"ENGLISH"})"},
    };
    for (const Case& test : cases) {
        Await(test.call());
        EXPECT_EQ(Sent(), test.payload);
    }
}

TEST_F(RpcPayloadsTest, RepliesAreReadAsTheGameRelies) {
    // Case and surrounding spaces do not matter. A reply that cannot be read counts as banned and
    // is logged, so an unclear answer keeps the player out.
    for (const auto& [answer, banned] : std::vector<std::pair<std::string, bool>>{
             {"true", true}, {" FALSE ", false}, {"True", true}, {"maybe", true}}) {
        SetReply(answer);
        EXPECT_EQ(Await(Rpc::RpcIsBannedFromTeam(client, session, "g")), banned) << answer;
        // Clears the recorded request, since the ban check does not look at its payload and Sent
        // would otherwise find several.
        fake.Requests();
    }
    EXPECT_EQ(Logged("Failed to parse bool: \"maybe\""), 1);

    // Unlike the ban reply, this one is compared exactly: "Success" with a capital letter counts
    // as not sent.
    for (const auto& [answer, sent] :
         std::vector<std::pair<std::string, bool>>{{"success", true}, {"Success", false}}) {
        SetReply(answer);
        EXPECT_EQ(Await(Rpc::RpcSendFreePlay(client, session, "u-2")), sent);
        EXPECT_EQ(Sent(), R"({"ownerId":"u-2"})");
    }

    // The search for one team uses the list form both ways: one id goes out in an array, and the
    // first team of the array that returns is the result. An empty array gives no team and is no
    // error.
    SetReply(R"([{"id":"g-7","name":"Owls","avatar_url":"12","edge_count":4,"open":true,"metadata":"{\"score\":3}"}])");
    const auto group = Await(Rpc::RpcSearchTeamByIdAsync(client, session, "g-7"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->edge_count, 4);
    EXPECT_EQ(Sent(), R"(["g-7"])");
    SetReply("[]");
    EXPECT_FALSE(Await(Rpc::RpcSearchTeamByIdAsync(client, session, "g-7")));
}

}  // namespace
}  // namespace glimmer::online
