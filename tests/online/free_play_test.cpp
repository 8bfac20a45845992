#include "economy/wallet/gift_manager.h"
#include "online/free_play/nakama_free_play_manager.h"
#include "online/socket/nakama_socket_message_handler.h"
#include "platform/text/json.h"
#include "tests/online/online_fixture.h"

namespace glimmer::online {
namespace {

// Time stands still until a test assigns now. The managers keep a pointer to the fixture's clock,
// so moving it ahead takes them past a cooldown without any waiting.
class FixedClock final : public IDateTimeNowProvider {
public:
    DateTime now{2026, 1, 5, 12, 0, 0, DateTimeKind::Utc};
    DateTime UtcNow() const override { return now; }
    bool IsUsingNetworkTime() const override { return true; }
};

TEST(FreePlayRecordsTest, RequestsAndKeysTravelAsTheirJsonAndTheTimeAsDayFirstUtcText) {
    FreePlayRequest request;
    request.messageId = "m-1";
    request.ownerId = "owner";
    request.ownerDisplayName = "Ann";
    request.teamId = "team";
    request.claimedCount = 1;
    request.time = DateTime(2023, 12, 31, 23, 59, 59, DateTimeKind::Utc);
    EXPECT_TRUE(request.AddHelper("h1"));
    EXPECT_TRUE(request.AddHelper("h2"));
    // A helper already on the list is refused and the list stays as it was, which is why h1
    // appears once in the JSON below.
    EXPECT_FALSE(request.AddHelper("h1"));
    // A 31st can't be taken for a month, so this date shows that the day comes first.
    EXPECT_EQ(ToJson(request), R"({"timestamp":"31/12/2023 23:59:59","messageId":"m-1","ownerId":"owner",)"
                               R"("ownerDisplayName":"Ann","teamId":"team","claimedCount":1,"helperIds":["h1","h2"]})");
    const FreePlayRequest back = FromJson<FreePlayRequest>(ToJson(request));
    EXPECT_EQ(back, request);
    // The text carries no time zone, so the reader itself has to mark the time as UTC.
    EXPECT_EQ(back.time.Kind(), DateTimeKind::Utc);

    FreePlayHelp help;
    help.helperId = "h1";
    help.recipientId = "owner";
    help.time = request.time;
    EXPECT_EQ(ToJson(help), R"({"timestamp":"31/12/2023 23:59:59","helperId":"h1","recipientId":"owner"})");

    // No helpers listed is none; an unreadable time is the lowest one, and says so.
    const FreePlayRequest bare = FromJson<FreePlayRequest>(R"({"ownerId":"o","timestamp":"yesterday"})");
    EXPECT_EQ(bare.HelperCount(), 0);
    EXPECT_EQ(bare.time, DateTime::MinValue());
    // Values of the wrong JSON type are errors, unlike the missing list and the unreadable time
    // above, which fall back to defaults.
    for (const char* wrong : {"[1]", R"({"ownerId":7})", R"({"helperIds":"h1"})"}) {
        EXPECT_THROW(FromJson<FreePlayRequest>(wrong), JsonError) << wrong;
    }
}

TEST(FreePlayRecordsTest, ARequestIsFullyClaimedOnlyWhenEveryOneOfItsFiveKeysWasCollected) {
    struct Case {
        int helpers, claimed;
        bool full, fullyClaimed;
    };
    // Full means exactly five helpers: six count as not full. With five helpers and four claimed,
    // the request is full but one key is still to be collected.
    for (const Case& test : {Case{5, 5, true, true}, Case{5, 4, true, false}, Case{4, 4, false, false},
                             Case{6, 5, false, false}, Case{0, 0, false, false}}) {
        FreePlayRequest request;
        for (int i = 0; i < test.helpers; ++i) request.AddHelper(fmt::format("h{}", i));
        request.claimedCount = test.claimed;
        SCOPED_TRACE(fmt::format("{} helpers, {} claimed", test.helpers, test.claimed));
        EXPECT_EQ(request.IsFull(), test.full);
        EXPECT_EQ(request.IsFullyClaimed(), test.fullyClaimed);
    }
}

/// A player's own free-play manager and socket, as the start-up builds them, on a wallet shared by the test.
struct Player {
    GameServerSession session;
    // Shared by the manager and the socket handler, so both work under the same session.
    std::shared_ptr<FixedSessionProvider> sessions = std::make_shared<FixedSessionProvider>();
    std::shared_ptr<NakamaFreePlayManager> freePlay;
    // Holds a bare pointer to freePlay as its listener. Members are destroyed in reverse order, so
    // declared last, the handler is released before the manager it points to.
    std::shared_ptr<NakamaSocketMessageHandler> handler;
};

// Sets up the shared wallet, clock and prices and up to three players. A test calls Join() for the
// players it needs, the owner among them, before InOneTeam(), which uses the owner's session and
// connects those who have joined by then.
class FreePlayTest : public GameServerStandInTest {
protected:
    FreePlayTest() {
        // A continue costs 50 coins and a helper gets a tenth of it. One key therefore brings 50
        // to the owner and 5 to the helper, the numbers behind the coin totals in these tests.
        prices.PlayOnCost = 50;
        prices.TeamSharePlayOnMultiplier = 0.1f;
        // Has to exist before Join(), which hands the wallet's instance to the manager it builds.
        Spawn<economy::GiftManager>();
        // The event is static, so changes counts what the managers of all the joined players
        // raise, not one player's.
        NakamaFreePlayManager::FreePlayRequestsChanged.Subscribe(this, [this] { ++changes; });
    }
    ~FreePlayTest() override {
        // The event outlives the fixture and its handler captures this, so the subscription must
        // end here. Disposing the handlers and calming down come next, while the players' managers
        // still exist, because members are destroyed only after this body.
        NakamaFreePlayManager::FreePlayRequestsChanged.Unsubscribe(this);
        for (Player* player : players) player->handler->Dispose();
        Calm();
    }

    Player& Join(Player& player, const std::string& device) {
        player.session = SignIn(device);
        player.sessions->session = player.session;
        // Prices are passed as a function that returns the fixture's own table, so a test may
        // change them after joining and the manager uses the new ones.
        player.freePlay = std::make_shared<NakamaFreePlayManager>(
            client, player.sessions, &clock, economy::GiftManager::Instance.Get(),
            [this]() -> const economy::GameEconomy& { return prices; });
        player.handler = std::make_shared<NakamaSocketMessageHandler>(
            client, player.sessions, std::vector<ISocketMessageListener*>{player.freePlay.get()});
        players.push_back(&player);
        return player;
    }

    /// Everyone in one open team, each holding its channel.
    void InOneTeam() {
        // Creating the team already makes the owner a member, so the loop below joins just the
        // others.
        team = MakeTeam(owner.session, "Key keepers", true);
        for (Player* player : players) {
            if (player != &owner) Await(client->JoinGroupAsync(player->session, team));
        }
        // The current team is one static value that all the managers here follow, so a single call
        // moves every player. It comes after the server knows them all as members.
        NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
        ASSERT_TRUE(Settle([&] {
            return std::ranges::all_of(players, [](Player* player) { return player->handler->IsConnected(); });
        }));
        Calm();
    }

    // Both sides are paid into this one wallet: a key that was sent and collected shows as 5 + 50
    // = 55.
    int Coins() const { return economy::GiftManager::Instance->ActualUserGifts().coin; }

    /// The owner's request as the server keeps it, or an empty text.
    std::string Stored(const Player& player) {
        const auto objects = Await(client->ReadStorageObjectsAsync(
            player.session,
            std::vector<StorageObjectId>{
                {.collection = "glimmerdrop", .key = "freePlayRequest", .userId = player.session.UserId()}}));
        return objects.empty() ? "" : objects.front().value;
    }

    economy::GameEconomy prices;
    FixedClock clock;
    Player owner, helper, second;
    std::vector<Player*> players;
    std::string team;
    int changes = 0;
};

TEST_F(FreePlayTest, AHelperEarnsTheTeamShareOfAContinueRoundedHalfToEven) {
    Join(owner, "free-play-owner");
    struct Case {
        float multiplier;
        int cost, coins;
    };
    // Ties go to the even number: half of 5 is 2.5 and gives 2, half of 7 is 3.5 and gives 4.
    // Plain rounding up would give 3 for the first.
    for (const Case& test : {Case{0.5f, 900, 450}, Case{0.5f, 5, 2}, Case{0.5f, 7, 4}, Case{0.1f, 50, 5}}) {
        prices.TeamSharePlayOnMultiplier = test.multiplier;
        prices.PlayOnCost = test.cost;
        EXPECT_EQ(owner.freePlay->HelpRewardAmount(), test.coins) << test.multiplier << " x " << test.cost;
    }
}

TEST_F(FreePlayTest, ChannelMessagesAreTrustedOnlyForTheirSenderAndMatchedByOwnerAndTeam) {
    Join(owner, "free-play-owner");
    NakamaFreePlayManager& manager = *owner.freePlay;
    // Builds a channel message without a server. Code 0 is a new message, 1 an update and 5 a
    // member leaving, as the steps below use them.
    const auto message = [](int code, std::string sender, std::string content, std::string id = "m") {
        return ApiChannelMessage{
            .messageId = std::move(id), .code = code, .senderId = std::move(sender), .content = std::move(content)};
    };
    // The text has no messageId of its own, so the m-ann expected below must come from the message
    // that carried it.
    const std::string annsRequest =
        R"({"timestamp":"05/01/2026 10:00:00","ownerId":"ann","teamId":"t","claimedCount":0,"helperIds":[]})";
    manager.OnReceivedChannelMessage(message(0, "ann", annsRequest, "m-ann"));
    Calm();
    ASSERT_EQ(manager.RequestsInTeam().size(), 1u);
    EXPECT_EQ(manager.RequestsInTeam()[0].messageId, "m-ann");
    EXPECT_EQ(changes, 1);

    // Bob's key for Ann counts once; the request is told from the key by which of the two ids it carries.
    const std::string bobsKey = R"({"timestamp":"05/01/2026 10:05:00","helperId":"bob","recipientId":"ann"})";
    manager.OnReceivedChannelMessage(message(0, "bob", bobsKey));
    manager.OnReceivedChannelMessage(message(0, "bob", bobsKey));
    Calm();
    EXPECT_EQ(manager.RequestsInTeam()[0].helpers, std::vector<std::string>{"bob"});

    // Forgeries: Cid posting a request in Ann's name, and a key in Dan's.
    changes = 0;
    // An update is held to the same rule as a new message: the sender must be the owner the
    // content names. Otherwise any member could rewrite another's request.
    manager.OnReceivedChannelMessage(message(1, "cid", annsRequest));
    manager.OnReceivedChannelMessage(
        message(0, "cid", R"({"timestamp":"05/01/2026 10:05:00","helperId":"dan","recipientId":"ann"})"));
    // A key for someone who asked for nothing.
    manager.OnReceivedChannelMessage(
        message(0, "bob", R"({"timestamp":"05/01/2026 10:05:00","helperId":"bob","recipientId":"eve"})"));
    Calm();
    EXPECT_EQ(manager.RequestsInTeam()[0].helpers, std::vector<std::string>{"bob"});
    // Dropped messages must not raise the change event either, as listeners would refresh for
    // nothing.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Logged("names ann as its owner; dropped."), 1);
    EXPECT_EQ(Logged("names dan as its sender; dropped."), 1);

    // Ann's update replaces her entry; the same owner in another team is another request.
    manager.OnReceivedChannelMessage(message(1, "ann",
                                             R"({"timestamp":"05/01/2026 10:00:00","ownerId":"ann",)"
                                             R"("teamId":"t","claimedCount":1,"helperIds":["bob"]})"));
    manager.OnReceivedChannelMessage(message(0, "ann",
                                             R"({"timestamp":"05/01/2026 10:00:00","ownerId":"ann",)"
                                             R"("teamId":"u"})"));
    ASSERT_EQ(manager.RequestsInTeam().size(), 2u);
    // The update took the place of the first entry, and the request for team u was added behind
    // it.
    EXPECT_EQ(manager.RequestsInTeam()[0].claimedCount, 1);

    // Ann leaves: her first request goes, untold.
    Calm();
    changes = 0;
    manager.OnReceivedChannelMessage(message(5, "ann", ""));
    Calm();
    EXPECT_EQ(manager.RequestsInTeam().size(), 1u);
    EXPECT_EQ(changes, 0);

    // Text that can't be parsed is tried as a request and then as a key, so it leaves two log
    // lines, and no exception reaches the caller.
    manager.OnReceivedChannelMessage(message(0, "ann", "not json"));
    EXPECT_EQ(Logged("Failed to handle channel message as FreePlayRequest"), 1);
    EXPECT_EQ(Logged("Failed to handle channel message as FreePlayHelp"), 1);
}

TEST_F(FreePlayTest, ARequestIsAskedHelpedAndPaidOnceOnEachSide) {
    Join(owner, "free-play-owner");
    Join(helper, "free-play-helper");
    InOneTeam();

    EXPECT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsValid);
    ASSERT_TRUE(owner.freePlay->CurrentRequest);
    EXPECT_FALSE(owner.freePlay->CurrentRequest->messageId.empty());
    // The stored request carries the id of its channel message, which ties the two together when
    // the request is later updated or replaced.
    EXPECT_NE(Stored(owner).find(owner.freePlay->CurrentRequest->messageId), std::string::npos);
    ASSERT_TRUE(Settle([&] { return helper.freePlay->RequestsInTeam().size() == 1; }));
    // A copy, since the manager's list changes as messages arrive. It stays as it was before the
    // first key, so the refusal of the second key below can't come from a helper list inside it.
    const FreePlayRequest seen = helper.freePlay->RequestsInTeam()[0];
    EXPECT_EQ(seen.ownerId, owner.session.UserId());

    // The helper is paid its share; the owner hears the key and collects a continue's worth.
    EXPECT_TRUE(Await(helper.freePlay->SendFreePlayAsync(seen)));
    // The helper's share, 0.1 x 50, is in the wallet when the call ends. The owner's 50 follow
    // later, once the key's message has reached the owner's socket, hence the wait for 55.
    EXPECT_EQ(Coins(), 5);
    ASSERT_TRUE(Settle([&] { return Coins() == 55; }));
    Calm();
    EXPECT_EQ(owner.freePlay->CurrentRequest->claimedCount, 1);
    EXPECT_EQ(Logged("Collected 1 free-play keys: 50 coins."), 1);
    // The teammate's copy follows the owner's update.
    ASSERT_TRUE(Settle([&] { return helper.freePlay->RequestsInTeam()[0].claimedCount == 1; }));

    // A second key from the same helper, and a second collection, change nothing.
    EXPECT_FALSE(Await(helper.freePlay->SendFreePlayAsync(seen)));
    Await(owner.freePlay->TryProcessReceivedFreePlayAsync());
    Calm();
    EXPECT_EQ(Coins(), 55);

    // Asking again waits for the cooldown; after it the old request is collected, its message goes and a new one
    // takes its place.
    EXPECT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsInCooldown);
    const std::string oldMessage = owner.freePlay->CurrentRequest->messageId;
    clock.now = clock.now.AddHours(5);
    EXPECT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsValid);
    EXPECT_NE(owner.freePlay->CurrentRequest->messageId, oldMessage);
    EXPECT_EQ(owner.freePlay->CurrentRequest->HelperCount(), 0);
}

TEST_F(FreePlayTest, KeysThatComeTogetherAreEachCreditedOnce) {
    Join(owner, "free-play-owner");
    Join(helper, "free-play-helper");
    Join(second, "free-play-second");
    InOneTeam();
    ASSERT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsValid);
    ASSERT_TRUE(Settle([&] { return second.freePlay->RequestsInTeam().size() == 1; }));

    // The owner is away while both keys come, then collects twice at once.
    owner.handler->Socket()->Close();
    EXPECT_TRUE(Await(helper.freePlay->SendFreePlayAsync(helper.freePlay->RequestsInTeam()[0])));
    EXPECT_TRUE(Await(second.freePlay->SendFreePlayAsync(second.freePlay->RequestsInTeam()[0])));
    // Both collections are started before either is awaited, so they overlap. Awaiting the first
    // before starting the second would never show a key credited twice.
    const Task<> one = owner.freePlay->TryProcessReceivedFreePlayAsync();
    const Task<> two = owner.freePlay->TryProcessReceivedFreePlayAsync();
    Await(one);
    Await(two);
    Calm();
    EXPECT_EQ(owner.freePlay->CurrentRequest->claimedCount, 2);
    // Two helpers at 5 coins and two keys at 50 make 110; a key credited twice would give 160.
    EXPECT_EQ(Coins(), 2 * 5 + 2 * 50);
}

TEST_F(FreePlayTest, ANewRequestWaitsForTheCollectionUnderWayAndReplacesTheOldOneWhole) {
    Join(owner, "free-play-owner");
    Join(helper, "free-play-helper");
    InOneTeam();
    ASSERT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsValid);
    ASSERT_TRUE(Settle([&] { return helper.freePlay->RequestsInTeam().size() == 1; }));
    // The key is counted on the server; its message has not come yet.
    EXPECT_EQ(Await(client->RpcAsync(helper.session, "KeySending",
                                     Json::Object({{"ownerId", owner.session.UserId()}}).ToString()))
                  .payload,
              "success");

    // A collection is on its way to the server when the owner, past the cooldown, asks again.
    owner.freePlay->TryProcessReceivedFreePlayAsync();
    clock.now = clock.now.AddHours(5);
    EXPECT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsValid);
    Calm();
    // One key collected for the owner. The old request's key is paid although a new request takes
    // its place.
    EXPECT_EQ(Coins(), 50);
    const FreePlayRequest stored = FromJson<FreePlayRequest>(Stored(owner));
    // The new request's time and empty helper list show that the late write of the old collection
    // did not land on top of it.
    EXPECT_EQ(stored.time, clock.now);
    EXPECT_EQ(stored.HelperCount(), 0);
    EXPECT_EQ(stored.messageId, owner.freePlay->CurrentRequest->messageId);
    EXPECT_EQ(owner.freePlay->CurrentRequest->time, clock.now);
    EXPECT_EQ(Logged("Could not find message"), 0);
}

TEST_F(FreePlayTest, OnlyAMemberWithoutACooldownAndWithFewKeysMayAsk) {
    Join(owner, "free-play-owner");
    // Requests() counts since its last call, so this one clears the count and the check below
    // covers just the refused request.
    Requests("/");
    EXPECT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsNotInTeam);
    // Someone without a team is turned down before anything is sent to the server.
    EXPECT_EQ(Requests("/"), 0);

    InOneTeam();
    // Five continues' worth of coins is more than the four a player may hold and still ask.
    economy::GiftManager::Instance->SetGiftData(economy::GiftType::Coin, 250);
    EXPECT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::HasTooManyKeys);
    // Coins are measured in whole continues: 250 / 50 is 5, one too many, while 249 / 50 comes to
    // 4 and may still ask.
    economy::GiftManager::Instance->SetGiftData(economy::GiftType::Coin, 249);
    EXPECT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsValid);
}

TEST_F(FreePlayTest, LeavingInTheCooldownKeepsTheRequestDetachedAndLeavingAfterItDeletesIt) {
    Join(owner, "free-play-owner");
    InOneTeam();
    ASSERT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsValid);

    // One hour is still inside the cooldown. The request has to survive leaving, or a player could
    // leave and come back to ask again early.
    clock.now = clock.now.AddHours(1);
    NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
    // The write reaches the server before the request is read back into the list: wait for both.
    ASSERT_TRUE(Settle([&] {
        return Stored(owner).find(R"("teamId":"")") != std::string::npos && !owner.freePlay->RequestsInTeam().empty();
    }));
    ASSERT_TRUE(owner.freePlay->CurrentRequest);
    EXPECT_EQ(owner.freePlay->CurrentRequest->teamId, "");
    // The team's requests went with the team; the player's own, read back, is the only one known.
    ASSERT_EQ(owner.freePlay->RequestsInTeam().size(), 1u);
    EXPECT_EQ(owner.freePlay->RequestsInTeam()[0].teamId, "");

    NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
    Calm();
    // Together with the hour above this makes five since the request, which is past the cooldown,
    // so leaving now deletes it.
    clock.now = clock.now.AddHours(4);
    NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
    ASSERT_TRUE(Settle([&] { return Stored(owner).empty(); }));
    EXPECT_FALSE(owner.freePlay->CurrentRequest);
}

TEST_F(FreePlayTest, ATeamsRequestsThatComeAfterItWasLeftAreNotListed) {
    Join(owner, "free-play-owner");
    InOneTeam();
    // A bare session with no manager or socket. Its request is written straight to storage and
    // never announced, so the owner can learn of it only by asking the server.
    const GameServerSession mate = SignIn("free-play-mate");
    Await(client->JoinGroupAsync(mate, team));
    FreePlayRequest matesRequest;
    matesRequest.ownerId = mate.UserId();
    matesRequest.teamId = team;
    matesRequest.time = clock.now;
    Await(client->WriteStorageObjectsAsync(
        mate, std::vector<WriteStorageObject>{
                  {.collection = "glimmerdrop", .key = "freePlayRequest", .value = ToJson(matesRequest)}}));
    NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
    // Waits until the socket is gone, so that the rejoin below starts from a clean disconnect.
    ASSERT_TRUE(Settle([&] { return owner.handler->Socket() == nullptr; }));
    Requests("/");

    // Back in the team and out again before the team's requests are read: the answer comes for a team left.
    NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
    NakamaTeamManager::SetCurrentUserTeam(std::nullopt);
    // Settle() polls its condition and each Requests() call returns just the new ones, so the
    // count has to be summed across polls.
    int asked = 0;
    ASSERT_TRUE(Settle([&] { return (asked += Requests("/v2/rpc/GroupDistributeFreePlay")) == 1; }));
    ASSERT_TRUE(Settle([&] { return owner.handler->Socket() == nullptr; }));
    Calm();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(owner.freePlay->RequestsInTeam().empty()) << owner.freePlay->RequestsInTeam().front().ownerId;

    // In the team, the same answer is listed.
    NakamaTeamManager::SetCurrentUserTeam(Team(team, TeamUserRole::Member));
    // Shows that the answer does contain the mate's request, so the empty list above came from
    // having left and not from a missing request.
    ASSERT_TRUE(Settle([&] { return owner.freePlay->RequestsInTeam().size() == 1; }));
    EXPECT_EQ(owner.freePlay->RequestsInTeam()[0].ownerId, mate.UserId());
}

TEST_F(FreePlayTest, AKeySentWhileTheSocketIsDownWaitsForItAndStillPaysOnce) {
    Join(owner, "free-play-owner");
    Join(helper, "free-play-helper");
    InOneTeam();
    ASSERT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsValid);
    ASSERT_TRUE(Settle([&] { return helper.freePlay->RequestsInTeam().size() == 1; }));

    helper.handler->Socket()->Close();
    ASSERT_TRUE(Settle([&] { return !helper.handler->IsConnected(); }));
    // The call has to outlast a reconnect, so it gets a longer limit. It succeeds only after the
    // socket is back, as the next check shows.
    EXPECT_TRUE(Await(helper.freePlay->SendFreePlayAsync(helper.freePlay->RequestsInTeam()[0]), 20));
    EXPECT_TRUE(helper.handler->IsConnected());
    ASSERT_TRUE(Settle([&] { return Coins() == 55; }));
    Calm();
    // Checked again once things are calm, because a second payment could arrive after the total
    // first reached 55.
    EXPECT_EQ(Coins(), 55);
    EXPECT_EQ(Logged("Error while sending key"), 0);
}

}  // namespace
}  // namespace glimmer::online

namespace glimmer::online {
namespace {

TEST_F(FreePlayTest, TheServerTakesFiveKeysARequestEachOnceAndOnlyFromTeammates) {
    Join(owner, "free-play-owner");
    InOneTeam();
    ASSERT_EQ(Await(owner.freePlay->RequestFreePlayAsync()), FreePlayRequestValidation::IsValid);
    std::vector<GameServerSession> mates;
    // Six mates: five to fill the request and one to be turned away from a full one.
    for (int i = 0; i < 6; ++i) {
        mates.push_back(SignIn(fmt::format("free-play-mate-{}", i)));
        Await(client->JoinGroupAsync(mates.back(), team));
    }
    const GameServerSession stranger = SignIn("free-play-stranger");
    const auto send = [&](const GameServerSession& from) {
        return Await(
                   client->RpcAsync(from, "KeySending", Json::Object({{"ownerId", owner.session.UserId()}}).ToString()))
            .payload;
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(send(mates[i]), "success") << i;
    EXPECT_EQ(send(mates[5]), "request full");
    // The request is full by now, yet a repeated key, a stranger and the owner still get their own
    // answers. The server must therefore test for those before it tests for fullness.
    EXPECT_EQ(send(mates[0]), "already sent");
    EXPECT_EQ(send(stranger), "not teammates");
    EXPECT_EQ(send(owner.session), "own request");
    EXPECT_EQ(FromJson<FreePlayRequest>(Stored(owner)).HelperCount(), 5);
}

}  // namespace
}  // namespace glimmer::online

namespace glimmer::online {
namespace {

/// The server failing, hanging or answering garbage at each step of a request's life.
class FreePlayStepsTest : public FreePlayTest, public testing::WithParamInterface<std::string> {
protected:
    /// Runs `step` against the server in the test's mode to its end, then lets the server answer again.
    template <class Step>
    auto LetDown(Step step) {
        // The mode is set before the step starts, so the step meets it from its first call on, and
        // it is lifted only after the step has ended.
        standIns->server.SetMode("gameserver", GetParam());
        hurried = true;
        const auto task = step();
        // Nothing waits for ever; the socket's own limit for an answer is 10 s.
        EXPECT_TRUE(Settle([&] { return task.IsDone(); }, 30));
        hurried = false;
        standIns->server.SetMode("gameserver", "ok");
        Calm();
        // The task is handed back finished, so callers can read Result() without waiting.
        return task;
    }
};

TEST_P(FreePlayStepsTest, NothingIsLeftHalfMadeOrPaidAndEachStepGoesThroughOnceAfter) {
    Join(owner, "free-play-owner");
    Join(helper, "free-play-helper");
    InOneTeam();

    // Asking.
    EXPECT_EQ(LetDown([&] { return owner.freePlay->RequestFreePlayAsync(); }).Result(),
              FreePlayRequestValidation::UnknownError);
    // A failed request leaves nothing on either side, neither in the manager nor in storage, so
    // the same call can simply be made again.
    EXPECT_FALSE(owner.freePlay->CurrentRequest);
    EXPECT_EQ(Stored(owner), "");
    EXPECT_EQ(Await(owner.freePlay->RequestFreePlayAsync(), 30), FreePlayRequestValidation::IsValid);
    ASSERT_TRUE(Settle([&] { return helper.freePlay->RequestsInTeam().size() == 1; }, 20));
    const FreePlayRequest asked = helper.freePlay->RequestsInTeam()[0];

    // Helping: no key is counted and nobody is paid, then the helper is paid once.
    EXPECT_FALSE(LetDown([&] { return helper.freePlay->SendFreePlayAsync(asked); }).Result());
    EXPECT_EQ(Coins(), 0);
    // The key must not be counted when the helper wasn't paid, or the retry below would be refused
    // as already sent.
    EXPECT_EQ(FromJson<FreePlayRequest>(Stored(owner)).HelperCount(), 0);
    EXPECT_TRUE(Await(helper.freePlay->SendFreePlayAsync(asked), 30));
    EXPECT_EQ(Coins(), 5);

    // Collecting, once the owner's socket has missed the key's message: nothing is credited, then a continue's worth
    // once.
    ASSERT_TRUE(Settle([&] { return Coins() == 55; }, 20));
    // A second key has to come from somebody new, as the helper's is already counted. The mate
    // calls the server directly and earns no share, so the wallet can grow only by the owner's 50.
    const GameServerSession mate = SignIn("free-play-mate");
    Await(client->JoinGroupAsync(mate, team));
    owner.handler->Socket()->Close();
    ASSERT_TRUE(Settle([&] { return !owner.handler->IsConnected(); }));
    EXPECT_EQ(
        Await(client->RpcAsync(mate, "KeySending", Json::Object({{"ownerId", owner.session.UserId()}}).ToString()))
            .payload,
        "success");
    LetDown([&] { return owner.freePlay->TryProcessReceivedFreePlayAsync(); }).Result();
    EXPECT_EQ(Coins(), 55);
    // The first call collects the key that the failed one left behind; the second finds nothing
    // new. The total is 55 + 50 = 105, where a double credit would show 155.
    Await(owner.freePlay->TryProcessReceivedFreePlayAsync());
    Await(owner.freePlay->TryProcessReceivedFreePlayAsync());
    EXPECT_EQ(Coins(), 105);
    EXPECT_EQ(FromJson<FreePlayRequest>(Stored(owner)).claimedCount, 2);
}

// Runs the whole sequence once for each of the server's three kinds of failure; the strings are
// passed to SetMode() as they are.
INSTANTIATE_TEST_SUITE_P(Modes, FreePlayStepsTest, testing::Values("fail", "hang", "garbage"));

}  // namespace
}  // namespace glimmer::online
