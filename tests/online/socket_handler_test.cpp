#include "foundation/preferences/static_player_pref.h"
#include "online/leaderboards/nakama_leaderboard_manager.h"
#include "online/rpc/nakama_client_rpc_extensions.h"
#include "online/socket/nakama_socket_message_handler.h"
#include "tests/online/online_fixture.h"

namespace glimmer::online {
namespace {

/// Writes down what reaches it, as the free-play and team managers would hear it.
class Listener final : public ISocketMessageListener {
public:
    // The listeners share one list by reference, so the list also shows which of them was reached
    // first. It has to outlive both.
    explicit Listener(std::string name, std::vector<std::string>& heard) : name(std::move(name)), heard(heard) {}

    ISocketManager* SocketManager() const override { return manager; }
    // The handler under test sets this itself when it is built; the first test checks it on both
    // listeners.
    void SetSocketManager(ISocketManager* socketManager) override { manager = socketManager; }
    void OnReceivedChannelMessage(const ApiChannelMessage& message) override {
        heard.push_back(fmt::format("{} message {}", name, message.code));
        // The line is written before the throw, so a failing listener still shows up in `heard`.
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

// Signs in two users: `player`, whose session the handler uses, and `admin`, who owns the teams
// and acts on the player from outside.
class SocketHandlerTest : public GameServerStandInTest {
protected:
    SocketHandlerTest() {
        player = SignIn("handler-player");
        admin = SignIn("handler-admin");
        sessions->session = player;
        // The order of this vector is the order of delivery, which the tests check by reading
        // `heard` from the front. The handler gets raw pointers, so the listeners must live as
        // long as it delivers.
        handler = std::make_shared<NakamaSocketMessageHandler>(client, sessions,
                                                               std::vector<ISocketMessageListener*>{&freePlay, &teams});
    }
    // Disposing comes first, while the listeners and the session provider still exist, because
    // members are destroyed only after this body has run.
    ~SocketHandlerTest() override { handler->Dispose(); }

    std::string MakeTeam(const std::string& name, bool open) {
        return GameServerStandInTest::MakeTeam(admin, name, open);
    }

    /// The socket frames the server has read since the last look.
    int FramesSent() {
        // Taking the requests removes them all, other kinds included, so a test can't count frames
        // and then look for an earlier HTTP request. Calling this without using the result sets
        // the count back to zero.
        int frames = 0;
        for (const auto& request : standIns->server.TakeRequests()) frames += request.method == "FRAME" ? 1 : 0;
        return frames;
    }

    std::shared_ptr<FixedSessionProvider> sessions = std::make_shared<FixedSessionProvider>();
    GameServerSession player, admin;
    // Declared before the listeners, which bind a reference to it when they are initialized, and
    // so also destroyed after them.
    std::vector<std::string> heard;
    Listener freePlay{"free play", heard}, teams{"teams", heard};
    std::shared_ptr<NakamaSocketMessageHandler> handler;
};

TEST_F(SocketHandlerTest, AMemberHoldsTheTeamsChannelAndMovingTeamsGoesThroughAFullDisconnect) {
    EXPECT_EQ(freePlay.SocketManager(), handler.get());
    EXPECT_EQ(teams.SocketManager(), handler.get());
    const std::string first = MakeTeam("First light", true), second = MakeTeam("Second wind", true);
    // The server must know the player as a member before the handler is told of the team, or it
    // refuses the channel.
    Await(client->JoinGroupAsync(player, first));
    Await(client->JoinGroupAsync(player, second));

    NakamaTeamManager::SetCurrentUserTeam(Team(first, TeamUserRole::Member));
    // A connected handler means more than an open socket: the team's channel is joined too. A
    // candidate, as the next test shows, has the first without the second.
    ASSERT_TRUE(Settle([&] { return handler->IsConnected(); }));
    EXPECT_EQ(handler->Channel()->groupId, first);
    EXPECT_EQ(Logged("Socket connection is established."), 1);
    EXPECT_EQ(Logged("Team channel connection is established."), 1);

    // The same team again sends nothing.
    FramesSent();
    handler->OnTeamChanged(Team(first, TeamUserRole::Member));
    Calm();
    EXPECT_EQ(FramesSent(), 0);

    // The server still has the player as a plain member; the handler goes by the role in the team
    // it is given, and an Admin joins the channel just as a Member does.
    NakamaTeamManager::SetCurrentUserTeam(Team(second, TeamUserRole::Admin));
    // Being connected is not enough to wait for, since that may still be true of the first team's
    // channel. The group ID tells the two apart.
    ASSERT_TRUE(Settle([&] { return handler->IsConnected() && handler->Channel()->groupId == second; }));
    EXPECT_EQ(Logged("Socket connection is closed."), 1);
    EXPECT_EQ(Logged("Socket connection is established."), 2);

    // A member's going reaches both listeners, the free-play manager first.
    Await(client->KickGroupUsersAsync(admin, second, std::vector{player.UserId()}));
    // One kick makes two entries, one for each listener, and its channel message has code 6.
    ASSERT_TRUE(Settle([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"free play message 6", "teams message 6"}));

    NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
    ASSERT_TRUE(Settle([&] { return handler->Socket() == nullptr; }));
    EXPECT_FALSE(handler->IsConnected());
    EXPECT_EQ(Logged("Socket connection is closed."), 2);
}

// In a closed team a join only files a request. With that role the handler opens the socket, which
// is enough for notifications, and leaves the channel alone.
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
    // Accepting the candidate sends one notification with code -4. Two listeners make two entries;
    // had the retry hooked the socket up a second time, there would be four, and the `Calm` after
    // the wait gives the extra ones time to come.
    Await(client->AddGroupUsersAsync(admin, closed, std::vector{player.UserId()}));
    ASSERT_TRUE(Settle([&] { return heard.size() == 2; }));
    Calm();
    EXPECT_EQ(heard, (std::vector<std::string>{"free play notification -4", "teams notification -4"}));
}

TEST_F(SocketHandlerTest, WithoutATeamNothingIsSentAndEachWrongCallSaysSo) {
    handler->OnTeamChanged(std::nullopt);
    // A team with the role Banned counts as none: no frame goes out and no socket is made, even
    // though an ID was given.
    handler->OnTeamChanged(Team("any", TeamUserRole::Banned));
    Calm();
    EXPECT_EQ(FramesSent(), 0);
    EXPECT_EQ(handler->Socket(), nullptr);

    // Losing and regaining connectivity gives one log line between them. The Banned team above
    // left no ID behind, so there is no channel to join and still no socket.
    handler->OnCanConnectChanged(false);
    handler->OnCanConnectChanged(true);
    Calm();
    EXPECT_EQ(Logged("Received null team ID while joining team channel."), 1);
    EXPECT_EQ(handler->Socket(), nullptr);

    Await(handler->RetryConnection());
    EXPECT_EQ(Logged("Current team is null, cannot retry socket connection."), 1);

    // The value 7 has no name in the enum here, so it lands in the branch for unexpected roles,
    // which logs the number.
    handler->OnTeamChanged(Team("any", static_cast<TeamUserRole>(7)));
    Calm();
    EXPECT_EQ(Logged("Unexpected role for socket message handler: 7"), 1);
}

// Two triggers overlap: the team change starts connecting, and the return of connectivity asks for
// a join before that is done. The second must wait for the same connection and not write to a
// socket that isn't open yet.
TEST_F(SocketHandlerTest, TwoJoinsAtOnceShareTheConnectionOnItsWayAndEndInTheChannel) {
    const std::string team = MakeTeam("Twin gates", true);
    Await(client->JoinGroupAsync(player, team));
    NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
    // Connectivity comes back while the team change is still connecting.
    handler->OnCanConnectChanged(true);
    ASSERT_TRUE(Settle([&] { return handler->IsConnected(); }));
    // The first join alone satisfies the wait above. This pause lets the second one finish too,
    // and the next check shows that it didn't undo the connection.
    Calm();
    EXPECT_TRUE(handler->IsConnected());
    EXPECT_EQ(Logged("The socket is not connected"), 0);

    // Each message reaches the listeners once.
    const GameServerSession mate = SignIn("handler-twin-mate");
    Await(client->JoinGroupAsync(mate, team));
    ASSERT_TRUE(Settle([&] { return heard.size() == 2; }));
    Calm();
    // A teammate's join is one message with code 3, so two entries mean each listener got it once.
    // Two live sockets or a doubled hook would give four.
    EXPECT_EQ(heard, (std::vector<std::string>{"free play message 3", "teams message 3"}));
}

TEST_F(SocketHandlerTest, LeavingTheTeamWhileTheSocketConnectsEndsIdle) {
    const std::string team = MakeTeam("Brief stay", true);
    Await(client->JoinGroupAsync(player, team));
    NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
    // Gone again before the connection is up: the socket is let go under the connect that is on its way.
    NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
    // Waiting for a null socket would prove little, as it may be null right now and be set again
    // when the connect ends. Letting everything run out first catches a connection that comes up
    // after the team is gone.
    Calm();
    Calm();
    EXPECT_EQ(handler->Socket(), nullptr);
    EXPECT_FALSE(handler->IsConnected());
}

TEST_F(SocketHandlerTest, AMessageThatComesAfterTheTeamWasLeftReachesNoListener) {
    const std::string team = MakeTeam("Left behind", true);
    Await(client->JoinGroupAsync(player, team));
    NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
    ASSERT_TRUE(Settle([&] { return handler->IsConnected(); }));
    const ApiChannelMessage late{.channelId = handler->Channel()->id,
                                 .code = 0,
                                 .senderId = admin.UserId(),
                                 .content = R"({"message":"still here?"})"};
    // The reference is taken while the handler still hands out its socket, since `Socket()`
    // becomes null once the leave is through. It is used just below, before anything waits for
    // that.
    GameServerSocket& socket = *handler->Socket();

    // Pushed by the server just before the leave: it comes while the channel's leave is still on its way.
    NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
    // The handler may already have taken its callback off, and calling an empty `std::function`
    // throws. Either way of dropping the message is fine for this test, as long as nothing is
    // heard.
    if (socket.ReceivedChannelMessage) socket.ReceivedChannelMessage(late);
    // The streamed part is evaluated only when the check fails, so `front()` isn't called on an
    // empty list.
    EXPECT_TRUE(heard.empty()) << heard.front();
    ASSERT_TRUE(Settle([&] { return handler->Socket() == nullptr; }));
}

TEST_F(SocketHandlerTest, AFailedJoinEndsIdleWithTheSocketClosed) {
    // A team that the player is not in: the server refuses its channel.
    const std::string foreign = MakeTeam("Not yours", false);
    // The handler is told directly, which leaves the manager's static team as it was. The claimed
    // role is Member, so the handler does try the channel: the socket opens first and has to be
    // closed again after the refusal.
    handler->OnTeamChanged(Team(foreign, TeamUserRole::Member));
    ASSERT_TRUE(Settle([&] { return Logged("Group not found: Invalid channel target") == 1; }));
    EXPECT_EQ(handler->Socket(), nullptr);
    EXPECT_FALSE(handler->Channel());

    // A server that refuses the upgrade: idle again, until connectivity comes back.
    const std::string mine = MakeTeam("Mine", true);
    Await(client->JoinGroupAsync(player, mine));
    standIns->server.SetMode("gameserver", "fail");
    NakamaTeamManager::SetCurrentUserTeam(Team(mine, TeamUserRole::Member));
    // The refusal comes over the wire in real time, however long that takes on a busy machine.
    ASSERT_TRUE(Settle([&] { return Logged("The socket could not connect") == 1; }));
    EXPECT_EQ(handler->Socket(), nullptr);
    standIns->server.SetMode("gameserver", "ok");
    // The failed attempt must not forget the team: this call names none, so the handler can only
    // join the one it was given before.
    handler->OnCanConnectChanged(true);
    EXPECT_TRUE(Settle([&] { return handler->IsConnected(); }));
}

TEST_F(SocketHandlerTest, AConnectionMadeAgainIsConnectedOnlyOnceTheChannelIsJoinedOnIt) {
    const std::string team = MakeTeam("Second try", true);
    Await(client->JoinGroupAsync(player, team));
    NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
    ASSERT_TRUE(Settle([&] { return handler->IsConnected(); }));
    // Closes the connection under the handler with the team unchanged, so the handler still has a
    // channel from the old connection that must not count on the new one.
    handler->Socket()->Close();
    ASSERT_TRUE(Settle([&] { return !handler->IsConnected(); }));

    // Connected again, the socket holds no channel until the join's answer: a write before it is refused.
    handler->OnCanConnectChanged(true);
    bool early = false;
    ASSERT_TRUE(Settle([&] {
        const bool joined = Logged("Team channel connection is established.") == 2;
        // Checked on each poll and kept once true, because the wrong state would last only until
        // the join is answered and a single check at the end would miss it.
        early = early || (handler->IsConnected() && !joined);
        return joined;
    }));
    EXPECT_FALSE(early) << "connected with the last connection's channel";
    EXPECT_TRUE(handler->IsConnected());
    // A write by channel ID goes through only if the server has the channel joined on this very
    // connection, so this proves the state and not just the flag.
    Await(handler->Socket()->WriteChatMessageAsync(handler->Channel()->id, R"({"message":"back"})"));
}

TEST_F(SocketHandlerTest, AListenerThatThrowsEndsThatMessagesDelivery) {
    const std::string team = MakeTeam("Loud", true);
    Await(client->JoinGroupAsync(player, team));
    NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
    ASSERT_TRUE(Settle([&] { return handler->IsConnected(); }));
    // The first listener in line throws, so the one after it must miss this message. The exception
    // is counted as a fault, and `expectedFaults` announces the one that is due.
    freePlay.throws = true;
    expectedFaults = 1;
    Await(client->PromoteGroupUsersAsync(admin, team, std::vector{player.UserId()}));
    ASSERT_TRUE(Settle([&] { return !heard.empty(); }));
    Calm();
    EXPECT_EQ(heard, (std::vector<std::string>{"free play message 7"}));
}

/// The team manager on the same stand-in, with the socket handler listening to it as the start-up builds them.
class FixedRegion final : public IUserRegionService {
public:
    std::string UserRegionCode() override { return "ENGLISH"; }
};

// Builds on the handler fixture, so the base's handler is alive as well and hears the same static
// team events as `teamHandler`. Counts of socket log lines can therefore be higher than in the
// tests above. The name `teams` here hides the base's listener and means the manager.
class TeamManagerTest : public SocketHandlerTest {
protected:
    TeamManagerTest() {
        // Built in order of need: the team manager takes the leaderboards, and the handler takes a
        // raw pointer to the team manager.
        leaderboards =
            std::make_shared<NakamaLeaderboardManager>(client, sessions, region, 100, 10, [] { return true; });
        teams = std::make_shared<NakamaTeamManager>(client, 50, sessions, region, leaderboards, TeamAvatarStorage{});
        teamHandler = std::make_shared<NakamaSocketMessageHandler>(client, sessions,
                                                                   std::vector<ISocketMessageListener*>{teams.get()});
        // Both events write to one list, so it shows what was told and in which order: a role name
        // or "none" for a change of team or role, and "N members" for a change of count.
        NakamaTeamManager::TeamChanged.Subscribe(
            this, [this](const auto& team) { changes.push_back(team ? EnumName(team->CurrentUserRole) : "none"); });
        NakamaTeamManager::TeamInfoChanged.Subscribe(
            this, [this](const auto& team) { changes.push_back(fmt::format("{} members", team.MemberCount)); });
    }
    ~TeamManagerTest() override {
        // The events outlive this fixture's members, and the base clears the team once these are gone.
        NakamaTeamManager::TeamChanged.Unsubscribe(this);
        NakamaTeamManager::TeamInfoChanged.Unsubscribe(this);
        // Only one test subscribes to this event. Releasing it here also covers that test ending
        // early on a failed assertion.
        NakamaTeamManager::JoinRequestsChanged.Unsubscribe(this);
        teamHandler->Dispose();
        // The managers last the run in the game; here what they started ends before the stand-ins go.
        Calm();
    }

    void Refresh() { Await(teams->RefreshCurrentUserTeamAsync()); }

    std::shared_ptr<IUserRegionService> region = std::make_shared<FixedRegion>();
    std::shared_ptr<NakamaLeaderboardManager> leaderboards;
    std::shared_ptr<NakamaTeamManager> teams;
    std::shared_ptr<NakamaSocketMessageHandler> teamHandler;
    std::vector<std::string> changes;
    int told = 0;
};

TEST_F(TeamManagerTest, ARefreshSetsTheTeamAndOnlyAChangeOfTeamRoleOrCountIsTold) {
    StaticPlayerPref::SetLastOpenedLevel(0);
    // Going from no team to no team is no change, so nothing is told.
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
    // Two refreshes with the same answer leave a single entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Member"}));

    // A member now: the handler holds the team's channel, and a teammate's arrival reads the team anew.
    ASSERT_TRUE(Settle([&] { return teamHandler->IsConnected(); }));
    const GameServerSession third = SignIn("handler-third");
    Await(client->JoinGroupAsync(third, team));
    ASSERT_TRUE(Settle([&] { return changes.size() == 2; }));
    // The three are the admin who made the team, the player and the newcomer. No refresh is called
    // here; the join message on the channel sets it off.
    EXPECT_EQ(changes[1], "3 members");

    // Above level 0 the team data is written to the leaderboard record, and the log line below
    // shows it. The promotion reaches the manager through the channel as well.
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
    // Clears the recorded requests, delivers one message, lets all work end and counts how often
    // the player's group list was asked for. One refresh asks once, so the result is the number of
    // refreshes.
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

    // Only the game believes in this team; the server doesn't know it. The chat message has to
    // come before the kick, because the refresh after the kick finds no team and later messages
    // would then be ignored for that reason.
    NakamaTeamManager::SetCurrentUserTeam(Team("some team", TeamUserRole::Member));
    EXPECT_EQ(countRefreshes([&] { teams->OnReceivedChannelMessage(chat); }), 0);
    EXPECT_EQ(countRefreshes([&] { teams->OnReceivedChannelMessage(kick); }), 1);
}

TEST_F(TeamManagerTest, SearchesGiveThePlayersRoleInEachTeamAndRefuseBadTextsWithoutAsking) {
    const std::string mine = MakeTeam("Owl watch", true), asked = MakeTeam("Owlhouse", false);
    MakeTeam("Lark song", true);
    Await(client->JoinGroupAsync(player, mine));
    Refresh();
    const GameServerSession other = SignIn("handler-other");
    // From here on the requests are made as another user, while the static current team is still
    // the first player's. The searches below draw on both.
    sessions->session = other;
    Await(client->JoinGroupAsync(other, asked));

    Requests("/");
    for (const char* refused : {"ab", "o w l"}) {
        // A refused text gives an empty list and one log line. The check after the loop shows that
        // no request was made for either.
        EXPECT_TRUE(Await(teams->SearchTeamsAsync(refused)).empty());
        EXPECT_EQ(Logged(std::string("Search string not allowed: ") + refused), 1);
    }
    EXPECT_EQ(Requests("/"), 0);

    const auto roles = [](const std::vector<NakamaTeamManager::NakamaTeam>& found) {
        std::vector<std::string> named;
        for (const auto& team : found) named.push_back(team.Name + " " + EnumName(team.CurrentUserRole));
        // Sorted, so the expectations don't depend on the order in which the server lists teams.
        std::ranges::sort(named);
        return named;
    };
    EXPECT_EQ(roles(Await(teams->SearchTeamsCaseInsensitiveAsync("owl w"))),
              (std::vector<std::string>{"Owl watch Member"}));
    // This search looks up the user's own standing, so the pending request shows. The plain
    // `SearchTeamsAsync` further down gives None for the same team.
    EXPECT_EQ(roles(Await(teams->SearchTeamsCaseInsensitiveAsync("owlh"))),
              (std::vector<std::string>{"Owlhouse JoinRequest"}));
    EXPECT_EQ(roles(Await(teams->GetTeamAsync("Owlhouse"))), (std::vector<std::string>{"Owlhouse JoinRequest"}));
    // The current team is the first player's, so the role shown in it is theirs.
    EXPECT_EQ(roles(Await(teams->SearchTeamsAsync("Owl"))),
              (std::vector<std::string>{"Owl watch Member", "Owlhouse None"}));
}

TEST_F(TeamManagerTest, DetailsListOnlyMembersAndOnlyOnceForATeam) {
    EXPECT_FALSE(Await(teams->GetTeamDetailsAsync()));
    EXPECT_EQ(Logged("Player isn't in a team, cannot fetch details."), 1);

    const std::string team = MakeTeam("Quiet pond", false);
    Await(client->JoinGroupAsync(player, team));
    Await(client->AddGroupUsersAsync(admin, team, std::vector{player.UserId()}));
    const GameServerSession candidate = SignIn("handler-candidate");
    Await(client->JoinGroupAsync(candidate, team));

    const auto details = Await(teams->GetTeamDetailsAsync());
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->Team.MemberIds);
    // Of the three on the server's list, the admin and the player count. The candidate has only
    // asked to join and must not be among the member IDs.
    EXPECT_EQ(details->Team.MemberIds->size(), 2u);
    // The member listing has no state filter; the leaderboards' own listings, by role, have one.
    const auto memberListings = [&] {
        int count = 0;
        for (const auto& request : standIns->server.TakeRequests()) {
            const bool listing = request.target.starts_with(fmt::format("/v2/group/{}/user", team));
            count += listing && request.target.find("state=") == std::string::npos ? 1 : 0;
        }
        return count;
    };
    // Clears what was recorded so far. The team passed next already has its member IDs, so no
    // listing may follow.
    memberListings();
    EXPECT_TRUE(Await(teams->GetTeamDetailsAsync(details->Team)));
    EXPECT_EQ(memberListings(), 0);
    EXPECT_TRUE(Await(teams->GetTeamDetailsAsync("Quiet pond")));
    EXPECT_FALSE(Await(teams->GetTeamDetailsAsync("No such pond")));
}

TEST_F(TeamManagerTest, RecommendationsWalkDownTheMinimumLevelsByFifty) {
    // At level 149 the minimum levels asked for are 100, 50 and 0, which makes three requests. At
    // level 10 only 0 is left, so one.
    for (const auto& [level, asked] : {std::pair{149, 3}, std::pair{10, 1}}) {
        StaticPlayerPref::SetLastOpenedLevel(level);
        Requests("/");
        Await(teams->GetRecommendedTeamsAsync());
        EXPECT_EQ(Requests("/v2/rpc/GroupFiltering"), asked) << level;
    }
}

TEST_F(TeamManagerTest, CreateJoinAndLeaveCheckFirstAndKeepTheCurrentTeamInStep) {
    StaticPlayerPref::SetLastOpenedLevel(60);
    Requests("/");
    // Both refusals are decided from the player's level and the name alone, which the zero
    // requests below confirm.
    EXPECT_FALSE(Await(teams->CreateTeamAsync("Too high", "", "2", true, 100)));
    EXPECT_EQ(Logged("Player level (60) is too low for min level (100)"), 1);
    EXPECT_FALSE(Await(teams->CreateTeamAsync("ab", "", "2", true, 0)));
    EXPECT_EQ(Logged("Team name not allowed: ab"), 1);
    EXPECT_EQ(Requests("/"), 0);

    // A pending request elsewhere is withdrawn first; the name's runs of spaces become one.
    const std::string elsewhere = MakeTeam("Elsewhere", false);
    EXPECT_EQ(Await(teams->TryJoinTeamAsync(elsewhere)), TeamJoinResult::Pending);
    EXPECT_EQ(NakamaTeamManager::CurrentUserRole(), TeamUserRole::JoinRequest);
    // A pending request already takes the place of a team, so another join is refused until
    // `LeaveTeamAsync` has withdrawn it.
    EXPECT_EQ(Await(teams->TryJoinTeamAsync(MakeTeam("Other place", true))), TeamJoinResult::Failed);
    EXPECT_EQ(Logged("Player is already in a team."), 1);
    Await(teams->LeaveTeamAsync());
    EXPECT_FALSE(NakamaTeamManager::CurrentUserTeam());

    const auto created = Await(teams->CreateTeamAsync(" Sky   high", "Up   we go", "4", true, 50));
    ASSERT_TRUE(created);
    // Each run of spaces shrinks to one, but the ends aren't trimmed: the single space in front
    // stays.
    EXPECT_EQ(created->Name, " Sky high");
    EXPECT_EQ(created->MinLevel, 50);
    EXPECT_EQ(NakamaTeamManager::CurrentUserRole(), TeamUserRole::SuperAdmin);
    EXPECT_FALSE(Await(teams->CreateTeamAsync("Second sky", "", "4", true, 0)));

    // Alone in it, the super admin answers the requests, leaves and sends no score after.
    Requests("/");
    Await(teams->LeaveTeamAsync());
    std::vector<std::string> calls;
    for (const auto& request : standIns->server.TakeRequests()) {
        // Cutting eight characters removes "/v2/rpc/" and leaves the name of the call. The prefix
        // check before it makes sure the target is long enough.
        if (request.target.starts_with("/v2/rpc/Group")) calls.push_back(request.target.substr(8));
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "GroupLeaving");
    EXPECT_FALSE(NakamaTeamManager::CurrentUserTeam());
    Await(teams->LeaveTeamAsync());
    EXPECT_EQ(Logged("Player isn't in a team."), 1);
}

TEST_F(TeamManagerTest, JoiningRefusesTheBannedAndTheTooLowAndAMemberLeavesWithAScore) {
    StaticPlayerPref::SetLastOpenedLevel(30);
    const std::string open = MakeTeam("Open field", true);
    Await(client->JoinGroupAsync(player, open));
    Await(client->BanGroupUsersAsync(admin, open, std::vector{player.UserId()}));
    EXPECT_EQ(Await(teams->TryJoinTeamAsync(open)), TeamJoinResult::Failed);
    EXPECT_EQ(Logged("Player is banned from team."), 1);

    const std::string other = MakeTeam("Green field", true);
    EXPECT_EQ(Await(teams->TryJoinTeamAsync(other)), TeamJoinResult::Joined);
    EXPECT_EQ(NakamaTeamManager::CurrentUserRole(), TeamUserRole::Member);
    // A description of blanks alone is refused, and so is any change by a plain member. The two
    // calls log the line below once between them.
    EXPECT_FALSE(Await(teams->UpdateTeamAsync(std::nullopt, "  ")));
    EXPECT_FALSE(Await(teams->UpdateTeamAsync("3", "New words")));
    EXPECT_EQ(Logged("Player cannot update team."), 1);
    Requests("/");
    Await(teams->LeaveTeamAsync());
    std::vector<std::string> calls;
    for (const auto& request : standIns->server.TakeRequests()) {
        // The name is cut before the prefix is checked, and `substr` throws when its start lies
        // past the end. Limiting the start to the length turns a short target into an empty name.
        const std::string name = request.target.substr(std::min<size_t>(8, request.target.size()));
        if (request.target.starts_with("/v2/rpc/Group")) calls.push_back(name);
    }
    // A member leaves others behind, so the team's score is updated, and only after the leaving.
    // The lone super admin in the previous test sends no such call.
    EXPECT_EQ(calls, (std::vector<std::string>{"GroupLeaving", "GroupUpdateScore"}));
}

TEST_F(TeamManagerTest, AnEditorHearsRequestsNamesThemAndAnswersThemOnTheServer) {
    StaticPlayerPref::SetLastOpenedLevel(30);
    // Has to come before the team is created, so that the admin becomes its owner and the one who
    // hears of requests.
    sessions->session = admin;
    const auto team = Await(teams->CreateTeamAsync("Gate keepers", "", "1", false, 0));
    ASSERT_TRUE(team);
    ASSERT_TRUE(Settle([&] { return teamHandler->IsConnected(); }));
    NakamaTeamManager::JoinRequestsChanged.Subscribe(this, [this] { ++told; });

    Await(client->UpdateAccountAsync(player, std::nullopt, "Pip"));
    Await(client->JoinGroupAsync(player, team->Id));
    // The entry appears first and its name is filled in later, so the wait asks for both. That is
    // also why the event is told twice.
    ASSERT_TRUE(Settle([&] { return teams->JoinRequests().size() == 1 && teams->JoinRequests()[0].DisplayName; }));
    EXPECT_EQ(*teams->JoinRequests()[0].DisplayName, "Pip");
    EXPECT_EQ(told, 2);  // the request, then its name

    // The same request twice adds nothing; the server's list decides who can be answered.
    teams->HandleJoinRequestNotification({.content = R"({"group_id":"x"})", .code = -5, .senderId = player.UserId()});
    EXPECT_EQ(teams->JoinRequests().size(), 1u);
    Await(teams->AcceptJoinRequestAsync("not-a-candidate"));
    EXPECT_EQ(Logged("Player not-a-candidate is not among the candidates."), 1);
    Await(teams->AcceptJoinRequestAsync(player.UserId()));
    EXPECT_TRUE(teams->JoinRequests().empty());
    // State 2 lists plain members only, which leaves out the owner and makes the accepted player
    // the single result.
    const auto members = Await(client->ListGroupUsersAsync(admin, team->Id, 2, 10));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].user.id, player.UserId());

    // A content that is no object of texts drops the notification, as a fault.
    expectedFaults = 1;
    teams->HandleJoinRequestNotification({.content = R"({"group_id":5})", .code = -5, .senderId = "someone"});
    EXPECT_TRUE(teams->JoinRequests().empty());
}

/// One step of a team's life: what it needs first, the call, what it gives when the server lets it down, and what the
/// server then keeps once it has gone through.
struct TeamStep {
    std::string name;
    // Runs while the server works. `act` then runs twice on that one arrangement, so it must not
    // rely on something its first, failed run would have used up.
    std::function<void()> arrange;
    std::function<std::string()> act;
    std::string failed, succeeded;
    /// In what the server keeps after the step went through, and not before.
    std::string shows;
};

/// The server failing, hanging or answering garbage.
class TeamStepsTest : public TeamManagerTest, public testing::WithParamInterface<std::string> {};

TEST_P(TeamStepsTest, EachStepThatTheServerLetsDownEndsWithNothingChangedAndGoesThroughOnceAfter) {
    const std::string mode = GetParam();
    StaticPlayerPref::SetLastOpenedLevel(30);
    // The steps capture these by reference and are built once, before any of them has a value. The
    // loop sets them anew for each step, so every lambda sees the current ones.
    std::string teamId, tag;
    GameServerSession mate;
    const auto ownTeam = [&](bool open) {
        const auto made = Await(teams->CreateTeamAsync("Team " + tag, "", "1", open, 0));
        // A failed ASSERT leaves only this lambda and not the test, so the step would go on with
        // an empty `teamId`. The same holds for the other asserts inside these lambdas.
        ASSERT_TRUE(made);
        teamId = made->Id;
    };
    const auto othersTeam = [&](bool open) { teamId = MakeTeam("Team " + tag, open); };
    const auto mateJoins = [&] { Await(client->JoinGroupAsync(mate, teamId)); };
    const auto asks = [&] {
        mateJoins();
        Await(teams->RefreshJoinRequestsAsync());
        ASSERT_EQ(teams->JoinRequests().size(), 1u);
    };
    const auto text = [](bool done) { return std::string(done ? "true" : "false"); };
    const std::vector<TeamStep> steps = {
        {"create", [] {},
         [&] { return Await(teams->CreateTeamAsync("Team  " + tag, "", "1", true, 0)) ? "made" : "none"; }, "none",
         "made", "current=1 SuperAdmin"},
        {"update",
         [&] {
             ownTeam(true);
             Await(client->WriteLeaderboardRecordAsync(*sessions->session, "GLOBAL", 30, 40));
         },
         [&] { return text(Await(teams->UpdateTeamAsync(std::nullopt, "Words " + tag))); }, "false", "true", "Words"},
        {"search", [&] { othersTeam(true); },
         [&] { return Await(teams->SearchTeamsAsync("Team")).empty() ? "none" : "found"; }, "none", "found", ""},
        {"join an open team", [&] { othersTeam(true); },
         [&] { return EnumName(Await(teams->TryJoinTeamAsync(teamId))); }, "Failed", "Joined", "me=2"},
        {"ask to join a closed team", [&] { othersTeam(false); },
         [&] { return EnumName(Await(teams->TryJoinTeamAsync(teamId))); }, "Failed", "Pending", "me=3"},
        {"accept", [&] { ownTeam(false), asks(); },
         [&] { return Await(teams->AcceptJoinRequestAsync(mate.UserId())), std::string(); }, "", "", "mate=2"},
        {"reject", [&] { ownTeam(false), asks(); },
         [&] { return Await(teams->RejectJoinRequestAsync(mate.UserId())), std::string(); }, "", "", "requests=0"},
        {"withdraw",
         [&] {
             othersTeam(false);
             ASSERT_EQ(Await(teams->TryJoinTeamAsync(teamId)), TeamJoinResult::Pending);
         },
         [&] { return Await(teams->LeaveTeamAsync()), std::string(); }, "", "", "current=none"},
        {"promote", [&] { ownTeam(true), mateJoins(); },
         [&] { return Await(teams->PromoteMemberAsync(mate.UserId())), std::string(); }, "", "", "mate=1"},
        {"demote",
         [&] {
             ownTeam(true), mateJoins();
             Await(client->PromoteGroupUsersAsync(*sessions->session, teamId, std::vector{mate.UserId()}));
         },
         [&] { return Await(teams->DemoteMemberAsync(mate.UserId())), std::string(); }, "", "", "mate=2"},
        {"kick", [&] { ownTeam(true), mateJoins(); },
         [&] { return text(Await(teams->KickMemberAsync(mate.UserId()))); }, "false", "true", "current=1"},
        {"ban", [&] { ownTeam(true), mateJoins(); }, [&] { return text(Await(teams->BanMemberAsync(mate.UserId()))); },
         "false", "true", "mate=4"},
        {"leave",
         [&] {
             othersTeam(true);
             ASSERT_EQ(Await(teams->TryJoinTeamAsync(teamId)), TeamJoinResult::Joined);
         },
         [&] { return Await(teams->LeaveTeamAsync()), std::string(); }, "", "", "current=none"},
    };
    // What the server keeps of the step's team and the player's standing, and what the game holds.
    const auto kept = [&] {
        std::vector<std::string> seen;
        const auto who = [&](const std::string& id) {
            return id == sessions->session->UserId() ? "me" : id == mate.UserId() ? "mate" : "admin";
        };
        for (const GameServerSession& asker : {admin, *sessions->session}) {
            for (const auto& group : Await(client->ListUserGroupsAsync(asker, asker.UserId(), std::nullopt, 100))) {
                if (group.group.name.ends_with(tag)) seen.push_back(group.group.name + " " + group.group.description);
            }
        }
        if (!teamId.empty()) {
            // Here -1 means no state filter. The banned are asked for in a listing of their own.
            for (const int state : {-1, 4}) {
                for (const auto& user : Await(client->ListGroupUsersAsync(
                         admin, teamId, state < 0 ? std::nullopt : std::optional(state), 100))) {
                    seen.push_back(fmt::format("{}={}", who(user.user.id), user.state));
                }
            }
        }
        const auto& current = NakamaTeamManager::CurrentUserTeam();
        seen.push_back(current ? fmt::format("current={} {}", current->MemberCount, EnumName(current->CurrentUserRole))
                               : "current=none");
        seen.push_back(fmt::format("requests={}", teams->JoinRequests().size()));
        std::ranges::sort(seen);
        return fmt::format("{}", fmt::join(seen, ", "));
    };

    {
        for (const TeamStep& step : steps) {
            SCOPED_TRACE(step.name + " while the server does " + mode);
            // With mode "fail" the second step gets "f1" and the twelfth "f11". The letter in
            // front keeps `ends_with` from mixing them up: "Team f11" doesn't end in "f1". A new
            // mode needs a first letter of its own to keep the tags distinct.
            tag = fmt::format("{}{}", mode[0], &step - steps.data());
            teamId.clear();
            // The current team and the request list would otherwise carry over from the step
            // before, whose player is someone else. Clearing the team also closes that step's
            // socket, and the `Calm` below lets this finish before arranging.
            NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
            teams->JoinRequests().clear();
            sessions->session = SignIn("team-steps-player-" + tag);
            mate = SignIn("team-steps-mate-" + tag);
            Calm();
            step.arrange();
            const std::string before = kept();

            standIns->server.SetMode("gameserver", mode);
            hurried = true;
            // Nothing waits for ever: each call ends on its own within the wait of `Await`, with its failure value.
            const std::string result = step.act();
            hurried = false;
            // Back to a working server before `kept` reads from it.
            standIns->server.SetMode("gameserver", "ok");
            EXPECT_EQ(result, step.failed);
            Calm();
            EXPECT_EQ(kept(), before);

            // The same call with the same arrangement now goes through, which shows that the
            // failure left nothing behind to block it.
            EXPECT_EQ(step.act(), step.succeeded);
            Calm();
            const std::string after = kept();
            // A search changes nothing anywhere.
            if (!step.shows.empty()) EXPECT_NE(after, before);
            // An empty `shows`, as the search has, is found in any text, so this passes for it.
            EXPECT_TRUE(after.find(step.shows) != std::string::npos) << after;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TeamStepsTest, testing::Values("fail", "hang", "garbage"));

// Uses only static functions that go by the stored level, so it needs no fixture. The minimum is
// rounded down to a multiple of fifty: 49 gives 0 and 149 gives 100. The feature switches between
// 19 and 20.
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
