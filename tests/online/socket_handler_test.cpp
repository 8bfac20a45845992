#include <chrono>
#include <thread>

#include "foundation/preferences/static_player_pref.h"
#include "online/socket/nakama_socket_message_handler.h"
#include "tests/standins/stand_in_test.h"

namespace glimmer::online {
namespace {

class FixedSessionProvider final : public ISessionProvider {
public:
    std::optional<GameServerSession> session;

    std::string CurrentUserId() override { return session ? session->UserId() : ""; }
    void SetCurrentUserId(std::string) override {}
    std::string DeviceId() override { return "device"; }
    SessionTask Session() override { return Ready(); }
    SessionTask PrepareSessionAsync() override { return Ready(); }
    SessionTask PrepareSessionForceAsync() override { return Ready(); }
    void ClearSession() override {}
    Task<bool> UpdateDisplayNameAsync(std::string) override { co_return false; }
    Task<> RefreshDisplayNameAsync() override { co_return; }
    Task<> LogOutFacebookAsync() override { co_return; }
    Task<> LinkFacebookAsync() override { co_return; }

private:
    SessionTask Ready() {
        TaskSource<std::optional<GameServerSession>> ready;
        ready.SetResult(session);
        return ready.GetTask();
    }
};

/// Writes down what reaches it, as the free-play and team managers would hear it.
class Listener final : public ISocketMessageListener {
public:
    explicit Listener(std::string name, std::vector<std::string>& heard) : name(std::move(name)), heard(heard) {}

    ISocketManager* SocketManager() const override { return manager; }
    void SetSocketManager(ISocketManager* socketManager) override { manager = socketManager; }
    void OnReceivedChannelMessage(const ApiChannelMessage& message) override {
        heard.push_back(fmt::format("{} message {}", name, message.code));
        if (throws) throw std::runtime_error("a listener fails");
    }
    void OnReceivedNotification(const ApiNotification& notification) override {
        heard.push_back(fmt::format("{} notification {}", name, notification.code));
    }

    bool throws = false;

private:
    std::string name;
    std::vector<std::string>& heard;
    ISocketManager* manager = nullptr;
};

class SocketHandlerTest : public standins::StandInTest {
protected:
    SocketHandlerTest() {
        const Json production = Json::Parse(standIns->RemoteValues()["nakamaModuleDataPair"].AsString())["production"];
        const GameServerClient server({.scheme = "http",
                                       .host = production["host"].AsString(),
                                       .port = production["port"].AsInt(),
                                       .serverKey = production["serverKey"].AsString()});
        client = std::make_shared<NakamaClientPair>(server, server, [] { return false; });
        player = SignIn("handler-player");
        admin = SignIn("handler-admin");
        sessions->session = player;
        handler = std::make_shared<NakamaSocketMessageHandler>(client, sessions,
                                                               std::vector<ISocketMessageListener*>{&freePlay, &teams});
    }
    ~SocketHandlerTest() override {
        handler->Dispose();
        NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
    }

    bool Settle(const std::function<bool()>& done, double seconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    /// Lets whatever is under way finish.
    void Calm() {
        Settle([] { return false; }, 0.2);
    }

    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(Settle([&] { return task.IsDone(); }));
        return task.Result();
    }

    GameServerSession SignIn(const std::string& device) { return Await(client->AuthenticateDeviceAsync(device)); }

    std::string MakeTeam(const std::string& name, bool open) {
        const Json payload = Json::Object({{"metadata", Json::Object({{"score", 0}, {"min_level", 0}})},
                                           {"user_id", admin.UserId()},
                                           {"name", name},
                                           {"lang", "ENGLISH"},
                                           {"description", ""},
                                           {"avatar_url", "1"},
                                           {"open", open},
                                           {"maxMemberCount", 50}});
        return Json::Parse(Await(client->RpcAsync(admin, "GroupCreationWithValues", payload.ToString())).payload)["id"]
            .AsString();
    }

    static NakamaTeamManager::NakamaTeam Team(const std::string& id, TeamUserRole role) {
        return {.Id = id, .Name = "team", .MemberCount = 2, .CurrentUserRole = role};
    }

    /// The socket frames the server has read since the last look.
    int FramesSent() {
        int frames = 0;
        for (const auto& request : standIns->server.TakeRequests()) frames += request.method == "FRAME" ? 1 : 0;
        return frames;
    }

    std::shared_ptr<NakamaClientPair> client;
    std::shared_ptr<FixedSessionProvider> sessions = std::make_shared<FixedSessionProvider>();
    GameServerSession player, admin;
    std::vector<std::string> heard;
    Listener freePlay{"free play", heard}, teams{"teams", heard};
    std::shared_ptr<NakamaSocketMessageHandler> handler;
};

TEST_F(SocketHandlerTest, AMemberHoldsTheTeamsChannelAndMovingTeamsGoesThroughAFullDisconnect) {
    EXPECT_EQ(freePlay.SocketManager(), handler.get());
    EXPECT_EQ(teams.SocketManager(), handler.get());
    const std::string first = MakeTeam("First light", true), second = MakeTeam("Second wind", true);
    Await(client->JoinGroupAsync(player, first));
    Await(client->JoinGroupAsync(player, second));

    NakamaTeamManager::SetCurrentUserTeam(Team(first, TeamUserRole::Member));
    ASSERT_TRUE(Settle([&] { return handler->IsConnected(); }));
    EXPECT_EQ(handler->Channel()->groupId, first);
    EXPECT_EQ(Logged("Socket connection is established."), 1);
    EXPECT_EQ(Logged("Team channel connection is established."), 1);

    // The same team again sends nothing.
    FramesSent();
    handler->OnTeamChanged(Team(first, TeamUserRole::Member));
    Calm();
    EXPECT_EQ(FramesSent(), 0);

    NakamaTeamManager::SetCurrentUserTeam(Team(second, TeamUserRole::Admin));
    ASSERT_TRUE(Settle([&] { return handler->IsConnected() && handler->Channel()->groupId == second; }));
    EXPECT_EQ(Logged("Socket connection is closed."), 1);
    EXPECT_EQ(Logged("Socket connection is established."), 2);

    // A member's going reaches both listeners, the free-play manager first.
    Await(client->KickGroupUsersAsync(admin, second, std::vector{player.UserId()}));
    ASSERT_TRUE(Settle([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"free play message 6", "teams message 6"}));

    NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
    ASSERT_TRUE(Settle([&] { return handler->Socket() == nullptr; }));
    EXPECT_FALSE(handler->IsConnected());
    EXPECT_EQ(Logged("Socket connection is closed."), 2);
}

TEST_F(SocketHandlerTest, ACandidateHoldsOnlyTheSocketAndHearsItsWelcomeOnce) {
    const std::string closed = MakeTeam("Closed shop", false);
    Await(client->JoinGroupAsync(player, closed));
    NakamaTeamManager::SetCurrentUserTeam(Team(closed, TeamUserRole::JoinRequest));
    ASSERT_TRUE(Settle([&] { return Logged("Socket connection is established.") == 1; }));
    EXPECT_TRUE(handler->Socket()->IsConnected());
    EXPECT_FALSE(handler->IsConnected());
    EXPECT_FALSE(handler->Channel());

    // Connected again through a retry, the socket still hands each notification on once.
    Await(handler->RetryConnection());
    Calm();
    Await(client->AddGroupUsersAsync(admin, closed, std::vector{player.UserId()}));
    ASSERT_TRUE(Settle([&] { return heard.size() == 2; }));
    Calm();
    EXPECT_EQ(heard, (std::vector<std::string>{"free play notification -4", "teams notification -4"}));
}

TEST_F(SocketHandlerTest, WithoutATeamNothingIsSentAndEachWrongCallSaysSo) {
    handler->OnTeamChanged(std::nullopt);
    handler->OnTeamChanged(Team("any", TeamUserRole::Banned));
    Calm();
    EXPECT_EQ(FramesSent(), 0);
    EXPECT_EQ(handler->Socket(), nullptr);

    handler->OnCanConnectChanged(false);
    handler->OnCanConnectChanged(true);
    Calm();
    EXPECT_EQ(Logged("Received null team ID while joining team channel."), 1);
    EXPECT_EQ(handler->Socket(), nullptr);

    Await(handler->RetryConnection());
    EXPECT_EQ(Logged("Current team is null, cannot retry socket connection."), 1);

    handler->OnTeamChanged(Team("any", static_cast<TeamUserRole>(7)));
    Calm();
    EXPECT_EQ(Logged("Unexpected role for socket message handler: 7"), 1);
}

TEST_F(SocketHandlerTest, AFailedJoinEndsIdleWithTheSocketClosed) {
    // A team that the player is not in: the server refuses its channel.
    const std::string foreign = MakeTeam("Not yours", false);
    handler->OnTeamChanged(Team(foreign, TeamUserRole::Member));
    ASSERT_TRUE(Settle([&] { return Logged("Group not found: Invalid channel target") == 1; }));
    EXPECT_EQ(handler->Socket(), nullptr);
    EXPECT_FALSE(handler->Channel());

    // A server that refuses the upgrade: idle again, until connectivity comes back.
    const std::string mine = MakeTeam("Mine", true);
    Await(client->JoinGroupAsync(player, mine));
    standIns->server.SetMode("gameserver", "fail");
    NakamaTeamManager::SetCurrentUserTeam(Team(mine, TeamUserRole::Member));
    Calm();
    EXPECT_EQ(handler->Socket(), nullptr);
    standIns->server.SetMode("gameserver", "ok");
    handler->OnCanConnectChanged(true);
    EXPECT_TRUE(Settle([&] { return handler->IsConnected(); }));
}

TEST_F(SocketHandlerTest, AListenerThatThrowsEndsThatMessagesDelivery) {
    const std::string team = MakeTeam("Loud", true);
    Await(client->JoinGroupAsync(player, team));
    NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
    ASSERT_TRUE(Settle([&] { return handler->IsConnected(); }));
    freePlay.throws = true;
    expectedFaults = 1;
    Await(client->PromoteGroupUsersAsync(admin, team, std::vector{player.UserId()}));
    ASSERT_TRUE(Settle([&] { return !heard.empty(); }));
    Calm();
    EXPECT_EQ(heard, (std::vector<std::string>{"free play message 7"}));
}

/// The team manager on the same stand-in, with the socket handler listening to it as the start-up builds them.
class TeamManagerTest : public SocketHandlerTest {
protected:
    TeamManagerTest() {
        teams = std::make_shared<NakamaTeamManager>(client, 50, sessions, nullptr, nullptr, TeamAvatarStorage{});
        teamHandler = std::make_shared<NakamaSocketMessageHandler>(client, sessions,
                                                                   std::vector<ISocketMessageListener*>{teams.get()});
        NakamaTeamManager::TeamChanged.Subscribe(
            this, [this](const auto& team) { changes.push_back(team ? EnumName(team->CurrentUserRole) : "none"); });
        NakamaTeamManager::TeamInfoChanged.Subscribe(
            this, [this](const auto& team) { changes.push_back(fmt::format("{} members", team.MemberCount)); });
    }
    ~TeamManagerTest() override { teamHandler->Dispose(); }

    void Refresh() { Await(teams->RefreshCurrentUserTeamAsync()); }

    int Requests(std::string_view path) {
        int count = 0;
        for (const auto& request : standIns->server.TakeRequests()) count += request.target.starts_with(path) ? 1 : 0;
        return count;
    }

    std::shared_ptr<NakamaTeamManager> teams;
    std::shared_ptr<NakamaSocketMessageHandler> teamHandler;
    std::vector<std::string> changes;
};

TEST_F(TeamManagerTest, ARefreshSetsTheTeamAndOnlyAChangeOfTeamRoleOrCountIsTold) {
    StaticPlayerPref::SetLastOpenedLevel(0);
    Refresh();
    EXPECT_FALSE(NakamaTeamManager::CurrentUserTeam());
    EXPECT_TRUE(changes.empty());

    const std::string team = MakeTeam("Early birds", true);
    Await(client->JoinGroupAsync(player, team));
    Requests("/");
    Refresh();
    ASSERT_TRUE(NakamaTeamManager::CurrentUserTeam());
    EXPECT_EQ(NakamaTeamManager::CurrentUserTeam()->Id, team);
    EXPECT_EQ(NakamaTeamManager::CurrentUserRole(), TeamUserRole::Member);
    Calm();
    // At level 0 the record keeps its team data as it is.
    EXPECT_EQ(Requests("/v2/rpc/rpc_update_record_metadata"), 0);

    Refresh();
    EXPECT_EQ(changes, (std::vector<std::string>{"Member"}));

    // A member now: the handler holds the team's channel, and a teammate's arrival reads the team anew.
    ASSERT_TRUE(Settle([&] { return teamHandler->IsConnected(); }));
    const GameServerSession third = SignIn("handler-third");
    Await(client->JoinGroupAsync(third, team));
    ASSERT_TRUE(Settle([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes[1], "3 members");

    StaticPlayerPref::SetLastOpenedLevel(40);
    Requests("/");
    Await(client->PromoteGroupUsersAsync(admin, team, std::vector{player.UserId()}));
    ASSERT_TRUE(Settle([&] { return changes.size() == 3; }));
    EXPECT_EQ(changes[2], "Admin");
    ASSERT_TRUE(Settle([&] { return Logged("Updated leaderboard record metadata.") == 1; }));

    // The server lists no group that banned the player, so a ban reads as no team, told with none.
    Await(client->BanGroupUsersAsync(admin, team, std::vector{player.UserId()}));
    Refresh();
    EXPECT_FALSE(NakamaTeamManager::CurrentUserTeam());
    EXPECT_EQ(changes.back(), "none");
    ASSERT_TRUE(Settle([&] { return teamHandler->Socket() == nullptr; }));
}

TEST_F(TeamManagerTest, SocketMessagesReadTheTeamAnewOnlyWhenTheyShouldAndBeingLetInAlwaysDoes) {
    const auto countRefreshes = [&](auto&& deliver) {
        Requests("/");
        deliver();
        Calm();
        return Requests(fmt::format("/v2/user/{}/group", player.UserId()));
    };
    ApiChannelMessage chat{.code = 0}, kick{.code = 6};
    EXPECT_EQ(countRefreshes([&] { teams->OnReceivedChannelMessage(kick); }), 0);  // not a member
    EXPECT_EQ(countRefreshes([&] { teams->OnReceivedNotification({.code = -4}); }), 1);
    EXPECT_EQ(countRefreshes([&] { teams->OnReceivedNotification({.code = -5}); }), 0);

    NakamaTeamManager::SetCurrentUserTeam(Team("some team", TeamUserRole::Member));
    EXPECT_EQ(countRefreshes([&] { teams->OnReceivedChannelMessage(chat); }), 0);
    EXPECT_EQ(countRefreshes([&] { teams->OnReceivedChannelMessage(kick); }), 1);
}

TEST(TeamRules, TheFeatureOpensAtTwentyAndMinimumLevelsGoByFifty) {
    for (const auto& [level, enabled, highest] :
         {std::tuple{19, false, 0}, std::tuple{20, true, 0}, std::tuple{49, true, 0}, std::tuple{149, true, 100}}) {
        StaticPlayerPref::SetLastOpenedLevel(level);
        EXPECT_EQ(NakamaTeamManager::IsFeatureEnabled(), enabled) << level;
        EXPECT_EQ(NakamaTeamManager::HighestMinLevelForPlayer(), highest) << level;
    }
}

}  // namespace
}  // namespace glimmer::online
