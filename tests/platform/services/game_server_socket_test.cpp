#include "platform/services/game_server_socket.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "platform/net/network.h"
#include "tests/standins/stand_in_test.h"

namespace glimmer {
namespace {

/// Two players of the game-server stand-in, each with a socket, as the game's team members meet there.
class GameServerSocketTest : public standins::StandInTest {
protected:
    GameServerSocketTest() {
        const Json production = Json::Parse(standIns->RemoteValues()["nakamaModuleDataPair"].AsString())["production"];
        address = {.scheme = "http",
                   .host = production["host"].AsString(),
                   .port = production["port"].AsInt(),
                   .serverKey = production["serverKey"].AsString()};
        // Optional because it can be built only once the address is known; the sign-ins below need
        // it.
        client.emplace(address);
        owner = SignIn("socket-owner-device");
        member = SignIn("socket-member-device");
    }

    /// The socket's thread works in real time, whatever the game's clock does.
    bool Settle(const std::function<bool()>& done, double seconds = 5) { return RunUntilInRealTime(done, seconds); }

    // A failed task throws from Result, so tests can wrap this in EXPECT_THROW.
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(Settle([&] { return task.IsDone(); }));
        return task.Result();
    }

    // Returns the exception itself so that a test can look at its fields. An exception of another
    // type is not caught here and fails the test.
    template <class Exception, class T>
    Exception Failure(const Task<T>& task) {
        EXPECT_TRUE(Settle([&] { return task.IsDone(); }));
        try {
            task.Result();
        } catch (const Exception& error) {
            return error;
        }
        ADD_FAILURE() << "the task did not fail as expected";
        // Reached only after the failure has been reported. It asks that the exception type can be
        // built from a number and a text.
        return Exception(0, "");
    }

    GameServerSession SignIn(const std::string& device) { return Await(client->AuthenticateDeviceAsync(device)); }

    std::string MakeClosedTeam() {
        const Json payload = Json::Object({{"metadata", Json::Object({{"score", 0}, {"min_level", 0}})},
                                           {"user_id", owner.UserId()},
                                           {"name", "Night owls"},
                                           {"lang", "ENGLISH"},
                                           {"description", ""},
                                           {"avatar_url", "3"},
                                           {"open", false},
                                           {"maxMemberCount", 50}});
        const ApiRpc created = Await(client->RpcAsync(owner, "GroupCreationWithValues", payload.ToString()));
        return Json::Parse(created.payload)["id"].AsString();
    }

    struct Player {
        std::unique_ptr<GameServerSocket> socket;
        std::vector<ApiChannelMessage> messages;
        std::vector<ApiNotification> notifications;
        int closings = 0;
    };

    // The callbacks refer to the caller's Player, which must therefore stay where it is for as
    // long as its socket lives. They are set before connecting so that nothing early is missed.
    void Connect(Player& player, const GameServerSession& session) {
        player.socket = std::make_unique<GameServerSocket>(address);
        player.socket->ReceivedChannelMessage = [&](const ApiChannelMessage& message) {
            player.messages.push_back(message);
        };
        player.socket->ReceivedNotification = [&](const ApiNotification& notification) {
            player.notifications.push_back(notification);
        };
        player.socket->Closed = [&] { ++player.closings; };
        Await(player.socket->ConnectAsync(session, true, 30, "en"));
        EXPECT_TRUE(player.socket->IsConnected());
    }

    GameServerAddress address;
    std::optional<GameServerClient> client;
    GameServerSession owner, member;
};

TEST_F(GameServerSocketTest, ATeamHearsItsRequestsAndItsChatInOrderAndRefusalsKeepTheSocket) {
    const std::string team = MakeClosedTeam();
    Player admin, candidate;
    Connect(admin, owner);
    Connect(candidate, member);

    // Notifications come without a channel: a candidate has only the socket.
    Await(client->JoinGroupAsync(member, team));
    // The team is closed, so the join reaches its owner as a request from the member.
    ASSERT_TRUE(Settle([&] { return admin.notifications.size() == 1; }));
    EXPECT_EQ(admin.notifications[0].code, -5);
    EXPECT_EQ(admin.notifications[0].senderId, member.UserId());
    EXPECT_EQ(Json::Parse(admin.notifications[0].content)["group_id"].AsString(), team);
    Await(client->AddGroupUsersAsync(owner, team, {member.UserId()}));
    ASSERT_TRUE(Settle([&] { return candidate.notifications.size() == 1; }));
    EXPECT_EQ(candidate.notifications[0].code, -4);

    const ChatChannel channel = Await(admin.socket->JoinChatAsync(team, ChannelType::Group, true, false));
    EXPECT_EQ(channel.id, "3." + team + "..");
    EXPECT_EQ(channel.groupId, team);
    const ChatChannel joined = Await(candidate.socket->JoinChatAsync(team, ChannelType::Group, true, false));
    // Lists who was in the channel before, so the newcomer finds the owner there and not itself.
    ASSERT_EQ(joined.presences.size(), 1u);
    EXPECT_EQ(joined.presences[0].userId, owner.UserId());

    std::vector<ChannelMessageAck> acks;
    for (int ask = 1; ask <= 3; ++ask) {
        // Doubled braces stand for single ones in the format: for 1 the text is {"ask":1}. Each
        // write is awaited before the next, which fixes the order checked below.
        acks.push_back(Await(admin.socket->WriteChatMessageAsync(channel.id, fmt::format("{{\"ask\":{}}}", ask))));
    }
    ASSERT_TRUE(Settle([&] { return candidate.messages.size() == 3; }));
    for (int at = 0; at < 3; ++at) {
        EXPECT_EQ(Json::Parse(candidate.messages[at].content)["ask"].AsInt(), at + 1);
        EXPECT_EQ(candidate.messages[at].senderId, owner.UserId());
        EXPECT_EQ(candidate.messages[at].messageId, acks[at].messageId);
    }

    // Only its sender may change a message; the refusal leaves the socket open.
    const auto refused = Failure<SocketErrorException>(
        candidate.socket->UpdateChatMessageAsync(channel.id, acks[0].messageId, R"({"ask":0})"));
    EXPECT_EQ(refused.Code, 3);
    EXPECT_EQ(Failure<SocketErrorException>(candidate.socket->WriteChatMessageAsync(channel.id, "not json")).Code, 3);
    EXPECT_TRUE(candidate.socket->IsConnected());
    // The second message is the one removed, so the history below still has two of the three.
    EXPECT_EQ(Await(admin.socket->RemoveChatMessageAsync(channel.id, acks[1].messageId)).code, 2);

    const ApiChannelMessageList history = Await(client->ListChannelMessagesAsync(member, channel.id, 10));
    std::vector<int> codes;
    for (const ApiChannelMessage& message : history.messages) codes.push_back(message.code);
    EXPECT_EQ(codes, (std::vector<int>{4, 0, 0}));  // the server's "added", then what is left of the chat

    // Put out of the team, a member hears of it and then no more.
    Await(client->KickGroupUsersAsync(owner, team, {member.UserId()}));
    // Five are the three messages, the removal and the notice of being put out.
    ASSERT_TRUE(Settle([&] { return candidate.messages.size() == 5; }));
    EXPECT_EQ(candidate.messages[4].code, 6);
    Await(admin.socket->WriteChatMessageAsync(channel.id, R"({"ask":4})"));
    // The admin also hears its own writes: the same five and then this one. Its arrival here shows
    // that the message was sent round, so the candidate's count can be checked without a further
    // wait.
    ASSERT_TRUE(Settle([&] { return admin.messages.size() == 6; }));
    EXPECT_EQ(candidate.messages.size(), 5u);
}

TEST_F(GameServerSocketTest, AFailingServerOrABadTokenEndsInAFailureNeverAHang) {
    Player player;
    Connect(player, member);
    const ChatChannel room = Await(player.socket->JoinChatAsync("lobby", ChannelType::Room, false, false));
    EXPECT_EQ(room.id, "2...lobby");

    // The service cuts the socket at its next frame: the waiting write fails, and the end is told once.
    standIns->server.SetMode("gameserver", "fail");
    // The task is kept and not awaited at once, since it is the one that the cut must end.
    const Task<ChannelMessageAck> write = player.socket->WriteChatMessageAsync(room.id, "{}");
    EXPECT_THROW(Await(write), NetworkError);
    ASSERT_TRUE(Settle([&] { return player.closings == 1; }));
    EXPECT_FALSE(player.socket->IsConnected());
    // A call on a closed socket fails in the same way and does not wait for an answer.
    EXPECT_THROW(Await(player.socket->LeaveChatAsync(room.id)), NetworkError);

    // The same socket connects again once the server is back.
    standIns->server.SetMode("gameserver", "ok");
    Await(player.socket->ConnectAsync(member, true, 30, "en"));
    EXPECT_TRUE(player.socket->IsConnected());

    GameServerSocket stranger(address);
    // Changes the last two characters of the token. The session can still be restored from it, so
    // it is the server that turns it down.
    const auto forged = GameServerSession::Restore(owner.AuthToken().substr(0, owner.AuthToken().size() - 2) + "xx");
    ASSERT_TRUE(forged);
    EXPECT_THROW(Await(stranger.ConnectAsync(*forged, true, 30, "en")), NetworkError);
    EXPECT_FALSE(stranger.IsConnected());

    Network::SetStatus(Reachability::NotReachable);
    // The session is good this time, so only the missing network makes this fail.
    EXPECT_THROW(Await(stranger.ConnectAsync(owner, true, 30, "en")), NetworkError);
}

TEST_F(GameServerSocketTest, ASocketLetGoHearsNothingMore) {
    const std::string team = MakeClosedTeam();
    Player admin;
    Connect(admin, owner);
    int heard = 0;
    {
        GameServerSocket dropped(address);
        dropped.ReceivedNotification = [&](const ApiNotification&) { ++heard; };
        // Connected as the same user as the admin, so it would get the same notification if it
        // were still alive.
        Await(dropped.ConnectAsync(owner, true, 30, "en"));
    }
    Await(client->JoinGroupAsync(member, team));
    ASSERT_TRUE(Settle([&] { return admin.notifications.size() == 1; }));
    // The admin has its notification by now; a few more frames give a stray callback the chance to
    // show up.
    Step(3);
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace glimmer
