#include <chrono>
#include <thread>

#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/crown/crown_manager.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "online/free_play/nakama_free_play_manager.h"
#include "online/socket/nakama_socket_message_handler.h"
#include "online/startup/nakama_initializer.h"
#include "online/teams/nakama_team_manager.h"
#include "platform/text/json.h"
#include "platform/text/localization.h"
#include "qa/panel/panel_pages.h"
#include "qa/server_tester/nakama_tester.h"
#include "services/config/fire_events.h"
#include "tests/qa/panel_test.h"

namespace glimmer::qa {
namespace {

using online::FreePlayRequest;
using online::NakamaInitializer;
using online::NakamaTeamManager;
using online::TeamUserRole;

/// Another player of the same stand-in, on a client and a socket of its own.
struct Mate {
    GameServerSession session;
    std::unique_ptr<GameServerSocket> socket;
    std::optional<ChatChannel> channel;
    std::vector<std::string> heard;
    std::vector<int> notifications;
};

/// The game on its menu with the panel's server page open, and teammates beside it.
class ServerTesterJourney : public PanelTest {
protected:
    void OpenServerPage() {
        StartOnMenu();
        ASSERT_TRUE(Settle([] { return NakamaInitializer::Instance && NakamaInitializer::Instance->IsInitialized(); }));
        Unlock();
        Do(fmt::format("tap {}; run 0.5", SectionButtonName(PanelPage::Server)));
    }

    /// The middle of the button's rectangle in pixels from the top, if it shows.
    std::optional<double> ButtonHeight(const std::string& name) {
        const Json ui = Do("ui");
        for (const Json& button : ui["buttons"].Items()) {
            if (button["name"].AsString() == name)
                return button["rect"][1].AsDouble() + button["rect"][3].AsDouble() / 2;
        }
        return std::nullopt;
    }

    /// Scrolls the page by the wheel until the button stands in the open middle of the panel: towards it once it
    /// shows, and while it doesn't, up the page first and then down.
    void Reveal(const std::string& name) {
        for (const int way : {1, -1}) {
            for (int tries = 0; tries < 40; ++tries) {
                const std::optional<double> y = ButtonHeight(name);
                if (y && *y > 460 && *y < 780) return;
                Do(fmt::format("move 270 640; wheel {}; run 0.4", y ? (*y <= 460 ? 1 : -1) : way));
            }
        }
        FAIL() << name << " never came into view";
    }

    /// Fills the page's fields and taps the action, as a developer would.
    void Press(const std::string& action, const std::string& text = "", const std::string& number = "") {
        NakamaTester& tester = Tester();
        tester.textField->SetText(text);
        tester.numberField->SetText(number);
        Reveal(action);
        Do("tap " + action + "; run 0.3");
    }

    /// How many game-server requests to this target the stand-in answered with 200 since the last look.
    int Answered(std::string_view target, std::string_view method = "") {
        int count = 0;
        const Json answer = Do("requests");
        for (const Json& request : answer["requests"].Items()) {
            const bool methodFits = method.empty() || request["method"] == Json(method);
            count += methodFits && request["target"].AsString().starts_with(target) && request["status"] == Json(200)
                         ? 1
                         : 0;
        }
        return count;
    }

    /// The server answers in real time, the game runs on its own clock: both go on until `done`, or 10 s.
    bool Settle(const std::function<bool()>& done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Do("run 0.02");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(Settle([&] { return task.IsDone(); }));
        return task.Result();
    }

    NakamaTester& Tester() { return NakamaInitializer::Instance->Object().Require<NakamaTester>(); }
    const online::NakamaClientPair& Client() { return *NakamaInitializer::Instance->Client(); }
    NakamaTeamManager& Teams() { return *NakamaInitializer::Instance->TeamManager(); }
    online::NakamaFreePlayManager& FreePlay() { return *NakamaInitializer::Instance->FreePlayManager(); }
    const std::optional<NakamaTeamManager::NakamaTeam>& Team() { return NakamaTeamManager::CurrentUserTeam(); }
    /// A tester plays against the test server, which the client pair chooses at each call.
    void Serve(const std::string& mode) {
        Do(fmt::format("service {} {}", NakamaInitializer::Instance->IsTestUser() ? "gameserver-test" : "gameserver",
                       mode));
    }
    int Coins() { return economy::GiftManager::Instance->ActualUserGifts().coin; }
    std::string PlayerId() { return NakamaInitializer::Instance->SessionProvider()->CurrentUserId(); }

    Mate SignIn(const std::string& device) {
        Mate mate;
        mate.session = Await(Client().AuthenticateDeviceAsync("journey-" + device + "-device"));
        mate.socket = Client().NewSocket();
        mate.socket->ReceivedChannelMessage = [heard = &mate.heard](const ApiChannelMessage& message) {
            if (message.code == 0) heard->push_back(message.content);
        };
        mate.socket->ReceivedNotification = [seen = &mate.notifications](const ApiNotification& notification) {
            seen->push_back(notification.code);
        };
        Await(mate.socket->ConnectAsync(mate.session, true, 30, "en"));
        return mate;
    }
    void HoldChannel(Mate& mate, const std::string& teamId) {
        mate.channel = Await(mate.socket->JoinChatAsync(teamId, ChannelType::Group, true, false));
    }
    std::string MakeTeam(const Mate& owner, const std::string& name, bool open) {
        const Json payload = Json::Object({{"metadata", Json::Object({{"score", 0}, {"min_level", 0}})},
                                           {"user_id", owner.session.UserId()},
                                           {"name", name},
                                           {"lang", "ENGLISH"},
                                           {"description", ""},
                                           {"avatar_url", "1"},
                                           {"open", open},
                                           {"maxMemberCount", 50}});
        return Json::Parse(
                   Await(Client().RpcAsync(owner.session, "GroupCreationWithValues", payload.ToString())).payload)["id"]
            .AsString();
    }
    std::vector<std::string> MemberStates(const std::string& teamId, const Mate& asker) {
        std::vector<std::string> states;
        for (const ApiGroupUser& user : Await(Client().ListGroupUsersAsync(asker.session, teamId, std::nullopt, 100))) {
            states.push_back(
                fmt::format("{}={}", user.user.id == PlayerId() ? "me" : user.user.id.substr(0, 4), user.state));
        }
        std::ranges::sort(states);
        return states;
    }
};

TEST_F(ServerTesterJourney, ATeamIsMadeRunAndDeletedFromTheTesterPageWithEveryRoleChangeSeenByWhomItConcerns) {
    OpenServerPage();
    Mate ann = SignIn("ann"), bob = SignIn("bob"), cid = SignIn("cid");

    // Asking to join a closed team, welcomed with -4; withdrawing a second ask from the page.
    const std::string pond = MakeTeam(bob, "Quiet pond", false);
    HoldChannel(bob, pond);
    EXPECT_EQ(Await(Teams().TryJoinTeamAsync(pond)), online::TeamJoinResult::Pending);
    ASSERT_TRUE(Settle([&] { return !bob.notifications.empty(); }));
    EXPECT_EQ(bob.notifications.back(), -5);
    Await(Client().AddGroupUsersAsync(bob.session, pond, std::vector{PlayerId()}));
    ASSERT_TRUE(Settle([&] { return NakamaTeamManager::CurrentUserRole() == TeamUserRole::Member; }));
    Await(Teams().LeaveTeamAsync());
    ASSERT_FALSE(Team());
    EXPECT_EQ(Await(Teams().TryJoinTeamAsync(pond)), online::TeamJoinResult::Pending);
    Press("CancelJoinRequest");
    ASSERT_TRUE(Settle([&] { return MemberStates(pond, bob).size() == 1; }));

    // A name with runs of blanks, collapsed; an update; a search by its first letters; an open team to join.
    Press("CreateTeam", "Owl   watch", "0");
    ASSERT_TRUE(Settle([&] { return Team().has_value(); }));
    EXPECT_EQ(Team()->Name, "Owl watch");
    EXPECT_EQ(Team()->CurrentUserRole, TeamUserRole::SuperAdmin);
    const std::string owls = Team()->Id;
    // An update reads the members' rows on the world board, where a player at level 12 has none yet.
    const std::optional<GameServerSession> own =
        Await(NakamaInitializer::Instance->SessionProvider()->PrepareSessionAsync());
    Await(Client().WriteLeaderboardRecordAsync(*own, "GLOBAL", 12, 30));
    Answered("/");
    Press("UpdateTeam", "", "0");
    Do("run 1");
    EXPECT_EQ(Answered("/v2/rpc/GroupUpdating"), 1);
    Press("SearchTeam", "Owl");
    ASSERT_TRUE(Settle([&] { return Logged("Found teams (1):") == 1; }));
    Await(Client().JoinGroupAsync(ann.session, owls));
    ASSERT_TRUE(Settle([&] { return Team()->MemberCount == 2; }));

    // Closed now: the admin hears each ask (-5), accepts one (-4 to the candidate) and rejects the other.
    EXPECT_TRUE(Await(Teams().UpdateTeamAsync(std::nullopt, std::nullopt, false)));
    Await(Client().JoinGroupAsync(cid.session, owls));
    Await(Client().JoinGroupAsync(bob.session, owls));
    ASSERT_TRUE(Settle([&] { return Teams().JoinRequests().size() == 2; }));
    Press("AcceptJoinRequest", cid.session.UserId());
    ASSERT_TRUE(Settle([&] { return std::ranges::count(cid.notifications, -4) == 1; }));
    Press("RejectJoinRequest", bob.session.UserId());
    ASSERT_TRUE(Settle([&] { return MemberStates(owls, ann).size() == 3; }));
    EXPECT_TRUE(Teams().JoinRequests().empty());

    // Promote, demote, kick and ban, each as the server keeps it.
    Await(Teams().PromoteMemberAsync(ann.session.UserId()));
    std::vector<std::string> promoted{fmt::format("{}=1", ann.session.UserId().substr(0, 4)),
                                      fmt::format("{}=2", cid.session.UserId().substr(0, 4)), "me=0"};
    std::ranges::sort(promoted);
    EXPECT_EQ(MemberStates(owls, ann), promoted);
    Await(Teams().DemoteMemberAsync(ann.session.UserId()));
    EXPECT_TRUE(Await(Teams().KickMemberAsync(cid.session.UserId())));
    EXPECT_TRUE(Await(Teams().BanMemberAsync(ann.session.UserId())));
    ASSERT_TRUE(Settle([&] { return Team()->MemberCount == 1; }));
    Press("LogTeam");
    EXPECT_GE(Logged("Name=Owl watch"), 1);

    // Deleted from the page: the game has no team after its next look.
    Press("DeleteTeam", owls);
    Press("GetTeams");
    ASSERT_TRUE(Settle([&] { return Logged("is user in a team? False") == 1; }));
    EXPECT_FALSE(Team());
}

TEST_F(ServerTesterJourney, ChatArrivesInOrderAndAFreePlayRequestIsHelpedAndPaidOnceThroughDropsAndFailures) {
    OpenServerPage();
    Mate ann = SignIn("ann"), bob = SignIn("bob");
    const std::string team = MakeTeam(ann, "Key keepers", true);
    HoldChannel(ann, team);
    Await(Client().JoinGroupAsync(bob.session, team));
    HoldChannel(bob, team);
    auto& handler = *NakamaInitializer::Instance->SocketMessageHandler();
    EXPECT_EQ(Await(Teams().TryJoinTeamAsync(team)), online::TeamJoinResult::Joined);
    ASSERT_TRUE(Settle([&] { return handler.IsConnected(); }));

    // Chat reaches the others in the order it was written, and the tester's own socket writes to the team too.
    for (const char* line : {"one", "two", "three"}) {
        Await(ann.socket->WriteChatMessageAsync(ann.channel->id, Json::Object({{"message", line}}).ToString()));
    }
    ASSERT_TRUE(Settle([&] { return bob.heard.size() == 3; }));
    EXPECT_EQ(bob.heard,
              (std::vector<std::string>{R"({"message":"one"})", R"({"message":"two"})", R"({"message":"three"})"}));
    Press("SocketInitAndConnect");
    // Connected, the page's socket still has the team's channel to join before it can write there.
    ASSERT_TRUE(Settle([&] { return Logged("Socket connected.") == 1 && Tester().Channel(); }));
    Press("SocketSendMessage", "hello team");
    ASSERT_TRUE(Settle([&] { return bob.heard.size() == 4; }));
    EXPECT_EQ(bob.heard.back(), R"({"message":"hello team"})");

    // Asking while the server fails leaves nothing half made; asked again, the teammates see the request.
    economy::GiftManager::Instance->SetGiftData(economy::GiftType::Coin, 0);
    const int coins = Coins();
    Serve("fail");
    Press("RequestKeys");
    // The socket's own limit for an answer is 10 s.
    ASSERT_TRUE(Settle([&] { return Logged("Free-play request: UnknownError") == 1; }, 25));
    EXPECT_FALSE(FreePlay().CurrentRequest);
    Serve("ok");
    Press("RequestKeys");
    ASSERT_TRUE(Settle([&] { return Logged("Free-play request: IsValid") == 1; }));
    ASSERT_TRUE(Settle([&] {
        const auto last = bob.heard.empty() ? std::nullopt : TryFromJson<FreePlayRequest>(bob.heard.back());
        return last && last->ownerId == PlayerId();
    }));

    const auto sendKey = [&](Mate& from, bool tell) {
        EXPECT_EQ(
            Await(Client().RpcAsync(from.session, "KeySending", Json::Object({{"ownerId", PlayerId()}}).ToString()))
                .payload,
            "success");
        if (!tell) return;
        online::FreePlayHelp help;
        help.helperId = from.session.UserId();
        help.recipientId = PlayerId();
        help.time = DateTime::UtcNow();
        Await(from.socket->WriteChatMessageAsync(from.channel->id, ToJson(help)));
    };
    // Ann's key: heard at once, and a continue's worth collected once.
    sendKey(ann, true);
    ASSERT_TRUE(Settle([&] { return Coins() == coins + 50; }));

    // The game's socket drops; Bob's key comes meanwhile. Connectivity comes back while the server answers garbage,
    // then again while it answers: the key is collected then, once.
    handler.Socket()->Close();
    ASSERT_TRUE(Settle([&] { return !handler.IsConnected(); }));
    sendKey(bob, true);
    Serve("garbage");
    Do("network off; run 20; network on; run 20");
    EXPECT_EQ(Coins(), coins + 50);
    Serve("ok");
    Do("network off; run 20; network on");
    ASSERT_TRUE(Settle([&] { return handler.IsConnected() && Coins() == coins + 100; }, 20));
    Do("run 2");
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(FreePlay().CurrentRequest->claimedCount, 2);
    // Connected once again, the game hears each message once.
    const size_t known = FreePlay().RequestsInTeam().size();
    FreePlayRequest annsRequest;
    annsRequest.ownerId = ann.session.UserId();
    annsRequest.ownerDisplayName = "Ann";
    annsRequest.teamId = team;
    annsRequest.time = DateTime::UtcNow();
    Await(Client().WriteStorageObjectsAsync(
        ann.session, std::vector<WriteStorageObject>{
                         {.collection = "glimmerdrop", .key = "freePlayRequest", .value = ToJson(annsRequest)}}));
    Await(ann.socket->WriteChatMessageAsync(ann.channel->id, ToJson(annsRequest)));
    ASSERT_TRUE(Settle([&] { return FreePlay().RequestsInTeam().size() == known + 1; }));

    // The game helps Ann: a failing or hanging server pays nothing and spends no key; then it is paid once.
    const int before = Coins();
    Serve("fail");
    EXPECT_FALSE(Await(FreePlay().SendFreePlayAsync(annsRequest)));
    Serve("hang");
    const Task<bool> hung = FreePlay().SendFreePlayAsync(annsRequest);
    Do("run 30");
    Serve("ok");
    EXPECT_FALSE(Await(hung));
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(Await(FreePlay().SendFreePlayAsync(annsRequest)));
    EXPECT_FALSE(Await(FreePlay().SendFreePlayAsync(annsRequest)));
    EXPECT_EQ(Coins(), before + FreePlay().HelpRewardAmount());
}

/// A tester's afternoon: the panel unlocked by its pattern and code, every page used once by taps and typing, then a
/// team made from the server page, joined by a second game on another device, chatted in both ways and asked for free
/// play, which the teammate answers.
class TesterRoad : public ServerTesterJourney {
protected:
    /// This game's two game servers, as its remote configuration gave them, for the game beside to play on.
    static std::string ServerPair() { return services::FireEvents::RemoteConfigGetValue("nakamaModuleDataPair"); }

    /// Ann on her own device, a tester too, since her chat goes through the server page. No screen of the game joins a
    /// team or sends a key (only the server page asks for keys), so those two steps call her managers; the rest are
    /// her taps and typing.
    void PlayAnn() {
        options.game.standIns.remoteConfig = Json::Object({{"nakamaModuleDataPair", Hear()}});
        StartOnMenu();
        ASSERT_TRUE(Settle([] { return NakamaInitializer::Instance && NakamaInitializer::Instance->IsInitialized(); }));
        Unlock();
        OpenPage(PanelPage::Server);
        Tell("ready");

        const std::string team = Hear(120);
        EXPECT_EQ(Await(Teams().TryJoinTeamAsync(team)), online::TeamJoinResult::Joined);
        ASSERT_TRUE(Settle([&] { return Team().has_value() && Team()->Id == team; }));
        Reveal("SocketInitAndConnect");
        Do("tap SocketInitAndConnect; run 0.3");
        ASSERT_TRUE(Settle([&] { return Logged("Socket connected.") == 1 && Tester().Channel(); }));
        Tell("joined");

        ASSERT_TRUE(Settle([&] { return Logged("hello Ann") >= 1; }, 30)) << "the tester's line never came";
        TypeOnServerPage("ServerText", "hi back");
        Reveal("SocketSendMessage");
        Do("tap SocketSendMessage; run 0.3");
        ASSERT_TRUE(Settle([&] { return Logged("Sent message. Ack:") == 1; }));
        Tell("wrote");

        const std::string asker = Hear(60);
        const auto asked = [&]() -> std::optional<FreePlayRequest> {
            for (const FreePlayRequest& request : FreePlay().RequestsInTeam()) {
                if (request.ownerId == asker) return request;
            }
            return std::nullopt;
        };
        ASSERT_TRUE(Settle([&] { return asked().has_value(); })) << "Ann's game never saw the request";
        const int coins = Coins();
        EXPECT_TRUE(Await(FreePlay().SendFreePlayAsync(*asked())));
        EXPECT_EQ(Coins(), coins + FreePlay().HelpRewardAmount());
        Tell("helped");
        EXPECT_EQ(Hear(), "bye");
    }

    /// Empties the field by its backspace key, then types.
    void TypeInto(const std::string& field, const std::string& text) {
        Do("tap " + field);
        for (int key = 0; key < 40; ++key) Do("key Backspace");
        Do(fmt::format("type {}; key Return; run 0.1", Json(text).ToString()));
    }
    /// The server page's fields stand at its top.
    void TypeOnServerPage(const std::string& field, const std::string& text) {
        Do("move 270 640; wheel 30; run 0.4");
        TypeInto(field, text);
    }
    void OpenPage(PanelPage page) {
        if (!Manager().IsPanelOpen()) Do("tap ShowQuorbelTest; run 1");
        Do(fmt::format("tap {}; run 0.3", SectionButtonName(page)));
    }
    /// A tester's popup over the panel, one of its controls pressed, with a number typed first if one is given,
    /// and back to the panel.
    void OpenTester(PanelPage page, const std::string& role, const std::string& control = "",
                    const std::string& number = "") {
        OpenPage(page);
        Do(fmt::format("tap Open{}; until popup {} 3; run 1", role, role));
        if (!number.empty()) TypeInto("Field", number);
        if (!control.empty()) Do(fmt::format("tap {}; run 0.3", control));
        Do("key Escape; run 1");
        EXPECT_EQ(Top(), "TestPanel") << role;
    }
    std::string Top() {
        const Json popups = State()["popups"];
        return popups.Size() > 0 ? popups.Items().back().AsString() : "";
    }
};

TEST_F(TesterRoad, EveryPageIsUsedOnceThenATeamIsMadeJoinedByASecondGameChattedInAndHelpedWithFreePlay) {
    PlayBeside([&] { PlayAnn(); });
    StartOnMenu();
    ASSERT_TRUE(Settle([] { return NakamaInitializer::Instance && NakamaInitializer::Instance->IsInitialized(); }));
    Tell(ServerPair());
    TapPattern();
    OpenPanel();
    TypeInto("Password", Code);
    Do("tap ActiveTest; run 0.5");
    CloseDebugger();
    ASSERT_TRUE(ButtonShown("MapGeneric")) << "the code did not unlock the panel";

    // The map page completes levels and opens the map, where the rest of the road runs.
    OpenPage(PanelPage::Map);
    TypeInto("Level", "24");
    TypeInto("Stars", "3");
    Do("tap CompleteXLevels; until scene Map 30; until ready 60");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 24);
    for (int taps = 0; !Top().empty(); ++taps) {
        ASSERT_LT(taps, 10) << State().ToString();
        if (!Try("tap Close")["ok"].AsBool() && !Try("tap Continue")["ok"].AsBool()) Do("key Escape");
        Do("run 1; until ready 60");
    }

    OpenPage(PanelPage::Game);
    const int coins = Coins();
    Do("tap Add500Gems; run 0.1");
    EXPECT_EQ(Coins(), coins + 500);
    OpenPage(PanelPage::Language);
    Do("tap German; run 0.2");
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    Do("tap English; run 0.2");
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // Each feature's tester takes a number and sets what it names.
    OpenTester(PanelPage::Reward, "RewardMapTest", "SetRewardIndex", "2");
    EXPECT_EQ(features::RewardMapManager::Instance()->RewardMapData().rewardIndex, 2);
    OpenTester(PanelPage::PiggyBank, "PiggyTest", "SetProgress", "50");
    EXPECT_EQ(features::PiggyBankManager::Instance->CurrentProgress(), 50);
    OpenTester(PanelPage::EndlessTreasure, "EndlessTreasureTest", "SetProgress", "2");
    EXPECT_EQ(features::EndlessTreasureManager::Instance->CurrentEndlessPackageId(), 2);
    OpenTester(PanelPage::BattlePass, "BattlePassTest", "SetKey", "4");
    EXPECT_EQ(features::BattlePassManager::Instance->CurrentKeyAmount(), 4);
    OpenTester(PanelPage::LevelSegment, "LevelSegmentTest", "B");
    EXPECT_EQ(Do("get labseg")["value"], Json("B"));
    // The crown's tester opens the crown's popup over its own.
    OpenPage(PanelPage::CrownTest);
    Do("tap OpenCrownTest; until popup CrownTest 3; run 1");
    TypeInto("Field", "3");
    Do("log; tap SetCrownProgress; run 2");
    EXPECT_EQ(features::CrownManager::CrownNumber(), 3);
    for (int keys = 0; Top() != "TestPanel"; ++keys) {
        ASSERT_LT(keys, 4) << State().ToString();
        Do("key Escape; run 1");
    }
    for (const auto& [page, role] : std::vector<std::pair<PanelPage, std::string>>{
             {PanelPage::DailyEvent, "DailyEventTest"},
             {PanelPage::Segmentation, "SegmentationTest"},
             {PanelPage::IAPTest, "IAPTest"},
         }) {
        OpenTester(page, role);
    }
    // The ads tester tells how many interstitials the player has seen.
    OpenPage(PanelPage::AdsInterstitial);
    Do("tap OpenInterstitialAdsTest; until popup InterstitialAdsTest 3; run 1; tap GetAdCount; run 0.3");
    EXPECT_TRUE(Try(R"(until text "Ad Count = 0" 1)")["ok"].AsBool()) << "the ad count never showed";
    Do("key Escape; run 1");
    EXPECT_EQ(Top(), "TestPanel");
    // These three have nothing to press yet, and say so.
    for (const PanelPage page : {PanelPage::Campaigns, PanelPage::Attribution, PanelPage::RewardedCampaign}) {
        OpenPage(page);
        EXPECT_TRUE(Do("until text \"Nothing to test here yet.\" 1")["ok"].AsBool()) << SectionButtonName(page);
    }
    OpenPage(PanelPage::WelcomeBackGift);
    TypeInto("DayOffset", "2");
    Do("tap SetWelcomeBackLastClaim; run 0.1");
    EXPECT_FALSE(Do("get WelcomeBackGiftLastClaim")["value"].IsNull());
    OpenPage(PanelPage::ChangeLocalTime);
    for (const int option : {1, 2, 0}) {
        Do("tap ToggleNetworkDeviceTime; run 0.1");
        EXPECT_EQ(Do("get testTimeOptionIndex")["value"].AsInt(), option);
    }
    // The coin shop's strip opens at level 30, so starting it over is all there is to press here.
    OpenPage(PanelPage::ShopRewards);
    Do("tap ShopRewardsReset; run 0.1");

    // The server page makes the team, open to all.
    OpenPage(PanelPage::Server);
    TypeOnServerPage("ServerText", "Lantern keepers");
    TypeOnServerPage("ServerNumber", "0");
    Reveal("CreateTeam");
    Do("tap CreateTeam; run 0.3");
    ASSERT_TRUE(Settle([&] { return Team().has_value(); }));
    EXPECT_EQ(Team()->Name, "Lantern keepers");
    EXPECT_EQ(Team()->CurrentUserRole, TeamUserRole::SuperAdmin);
    const std::string team = Team()->Id;

    // Ann's game joins it.
    EXPECT_EQ(Hear(120), "ready");
    Tell(team);
    EXPECT_EQ(Hear(), "joined");
    ASSERT_TRUE(Settle([&] { return Team()->MemberCount == 2; }));

    // Chat both ways: the page's socket writes to the team and hears what Ann wrote, then finds it in the history.
    Reveal("SocketInitAndConnect");
    Do("tap SocketInitAndConnect; run 0.3");
    ASSERT_TRUE(Settle([&] { return Logged("Socket connected.") == 1 && Tester().Channel(); }));
    TypeOnServerPage("ServerText", "hello Ann");
    Reveal("SocketSendMessage");
    Do("tap SocketSendMessage; run 0.3");
    EXPECT_EQ(Hear(), "wrote");
    ASSERT_TRUE(Settle([&] { return Logged("hi back") >= 1; })) << "Ann's line never came";
    Do("log");
    Reveal("GetChatHistory");
    Do("tap GetChatHistory; run 0.3");
    ASSERT_TRUE(Settle([&] { return Logged("Printing messages:") == 1 && Logged("hi back") >= 1; }))
        << "the history lacks Ann's line";

    // Free play: a player with few coins asks for keys from the page, Ann's game sees the request and sends one, and
    // the continue's coins come once.
    OpenPage(PanelPage::Game);
    TypeInto("GemCount", "0");
    Do("tap SetGemsCount; run 0.1");
    ASSERT_EQ(Coins(), 0);
    OpenPage(PanelPage::Server);
    Reveal("RequestKeys");
    Do("tap RequestKeys; run 0.3");
    ASSERT_TRUE(Settle([&] { return Logged("Free-play request: IsValid") == 1; }));
    Tell(PlayerId());
    EXPECT_EQ(Hear(60), "helped");
    ASSERT_TRUE(Settle([&] { return Coins() == 50; }));
    Do("run 2");
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(FreePlay().CurrentRequest->claimedCount, 1);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
    Tell("bye");
    EXPECT_TRUE(AwaitBeside()) << "Ann's game failed";
}

TEST_F(ServerTesterJourney, DummyPlayersTheServerRefusesAreEachToldAndTheRestStillComeOnTheBoard) {
    OpenServerPage();
    Serve("fail");
    Press("SendDummyData", "", "3");
    ASSERT_TRUE(Settle([&] { return Logged("Server tester | SendDummyData:") == 1; }));
    EXPECT_EQ(Logged("Server tester | dummy player:"), 3);
    Serve("ok");
    Answered("/");
    // More names than the list holds: those with a name come, the first without one is told.
    NakamaTester& tester = NakamaInitializer::Instance->Object().Require<NakamaTester>();
    const int names = static_cast<int>(tester.StupidUsernames().size());
    Press("SendDummyDataUsernames", "", std::to_string(names + 1));
    ASSERT_TRUE(
        Settle([&] { return Logged(fmt::format("SendDummyDataUsernames: No dummy name number {}", names)) == 1; }));
    EXPECT_EQ(Answered("/v2/leaderboard/GLOBAL", "POST"), names);
}

}  // namespace
}  // namespace glimmer::qa
