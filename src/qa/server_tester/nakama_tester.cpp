/*
 * Lets testers run game-server operations by hand and read the outcome in the log. The public
 * methods are mostly thin: Guard runs immediate work and Start launches a task, and both turn an
 * exception into an error line that names the action. Nakama() gives the initialized start-up
 * object and Session() a session, and the server calls are built on these two. The chat methods
 * share a socket and a channel: SocketInit makes the socket, SocketConnect connects it and joins a
 * channel, and sending and history need that channel.
 */
#include "qa/server_tester/nakama_tester.h"

#include <algorithm>
#include <filesystem>

#include "cloud/save/glimmerdrop_save_load_data_handler.h"
#include "foundation/data/file_path.h"
#include "foundation/time/date_time_serializer.h"
#include "online/free_play/nakama_free_play_manager.h"
#include "online/leaderboards/nakama_leaderboard_manager.h"
#include "online/leaderboards/vexor_leaderboard_record.h"
#include "online/rpc/nakama_client_rpc_extensions.h"
#include "online/startup/facebook_helper.h"
#include "online/startup/nakama_player_data_manager.h"
#include "online/startup/nakama_session_provider.h"
#include "online/startup/nakama_util.h"
#include "platform/net/trust.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/storage/device_identity.h"
#include "platform/text/json.h"
#include "platform/text/strings.h"

namespace glimmer::qa {
namespace {

using online::NakamaTeamManager;
using online::TeamUserRole;
constexpr int ConnectTimeoutSeconds = 30;
constexpr int HistoryLimit = 100;
constexpr int JoinRequestLimit = 50;
// Limits of the two lists that SocketFromGithubAsync keeps. A full room takes in no further user,
// while a full message list gives up its first entry for the new one.
constexpr size_t RoomCapacity = 10, MessageCapacity = 100;
constexpr size_t LongestDummyName = 17;

std::string MessageJson(const ApiChannelMessage& message) {
    return Json::Object({{"channel_id", message.channelId},
                         {"message_id", message.messageId},
                         {"code", message.code},
                         {"sender_id", message.senderId},
                         {"username", message.username},
                         {"content", message.content},
                         {"create_time", message.createTime},
                         {"update_time", message.updateTime},
                         {"persistent", message.persistent},
                         {"group_id", message.groupId},
                         {"room_name", message.roomName}})
        .ToString();
}

std::string AckJson(const ChannelMessageAck& ack) {
    return Json::Object({{"channel_id", ack.channelId},
                         {"message_id", ack.messageId},
                         {"code", ack.code},
                         {"username", ack.username},
                         {"create_time", ack.createTime},
                         {"update_time", ack.updateTime},
                         {"persistent", ack.persistent}})
        .ToString();
}

// Turns a missing team into an exception, which Guard or Start logs under the action's name. The
// result is a reference and not a copy, so take what you need from it before a wait during which
// the current team may be refreshed.
const NakamaTeamManager::NakamaTeam& NeedTeam() {
    const auto& team = NakamaTeamManager::CurrentUserTeam();
    if (!team) throw std::runtime_error("The player has no team.");
    return *team;
}

}  // namespace

// The start-up component is looked for on the same object. When there is none the pointer stays
// empty and the first use of Nakama() tells so, not this method.
void NakamaTester::OnCreate() {
    nakama = Object().Get<online::NakamaInitializer>();
    // A path that was set beforehand is kept. The default is built from the working directory as
    // it is at this moment.
    if (certificateFile.empty()) {
        certificateFile = FilePath(std::filesystem::current_path().string()) / "Assets" / "Resources" / "ssl_cert.pem";
    }
}

// Asked at each use, because the start-up component may be absent or may not be ready yet. Both
// cases throw, so call this inside Guard or inside a coroutine handed to Start.
online::NakamaInitializer& NakamaTester::Nakama() const {
    if (!nakama) throw std::runtime_error("No game-server start-up beside the tester.");
    if (!nakama->IsInitialized()) throw std::runtime_error("The game server is not initialized.");
    return *nakama;
}

// An ordinary function that passes on a task: the checks in Nakama() run at the call itself,
// before there is anything to await.
Task<GameServerSession> NakamaTester::Session() const {
    return online::NeedSession(Nakama().SessionProvider());
}

// Covers what the work does until it returns. A task begun inside it fails later and needs Start
// to report that.
void NakamaTester::Guard(std::string_view action, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Error("Server tester | {}: {}", action, error.what());
    }
}

// The lambda captures nothing and gets the task and the name as parameters, because a coroutine
// keeps its parameters in its own frame, whereas captures would go away with the temporary lambda.
// Nobody waits for the outer task, so this is the place where a failure is heard.
void NakamaTester::Start(Task<> task, std::string action) const {
    [](Task<> running, std::string name) -> Task<> {
        try {
            co_await running;
        } catch (const std::exception& error) {
            Log::Error("Server tester | {}: {}", name, error.what());
        }
    }(std::move(task), std::move(action));
}

// Certificates go to the game's own store, which its connections trust; the user's and the system's stay untouched.

std::string NakamaTester::GetCertificate() const {
    return ReadCertificate(certificateFile);
}

void NakamaTester::InstallCertificate() {
    Guard("InstallCertificate", [&] {
        AddToAppTrustStore(GetCertificate());
        Log::Info("Installed certificate.");
    });
}

// Reads the file again, so what is taken out is the certificate that the file holds now. If the
// file was exchanged since InstallCertificate, the earlier certificate stays in the store.
void NakamaTester::RemoveCertificate() {
    Guard("RemoveCertificate", [&] {
        RemoveFromAppTrustStore(GetCertificate());
        Log::Info("Removed certificate.");
    });
}

// Has its own try in place of Guard because the rest must be skipped on failure. The member is
// assigned after NewSocket succeeds, so a failed call leaves the former socket as it was. The
// handlers are in place before anything connects.
void NakamaTester::SocketInit() {
    try {
        socket = Nakama().Client()->NewSocket();
    } catch (const std::exception& error) {
        Log::Error("Server tester | SocketInit: {}", error.what());
        return;
    }
    socket->Closed = [] { Log::Info("Socket closed."); };
    socket->ReceivedChannelMessage = [](const ApiChannelMessage& message) {
        Log::Info("Received message: {}", MessageJson(message));
        Log::Info("Message content: {}", message.content);
    };
    Log::Info("Socket initialized.");
}

void NakamaTester::SocketConnect() {
    Start(SocketConnectAsync(), "SocketConnect");
}

// Needs the socket from SocketInit. It waits for a session, connects, joins a group chat and
// stores the channel, without which SocketWriteAsync and GetChatHistoryAsync refuse to work.
Task<> NakamaTester::SocketConnectAsync() {
    if (!socket) throw std::runtime_error("No socket: SocketInit first.");
    const GameServerSession session = co_await Session();
    try {
        co_await socket->ConnectAsync(session, false, ConnectTimeoutSeconds, "en");
    } catch (const std::exception& error) {
        // Logged here as a connection failure and passed on, so Start adds a second line with the
        // action's name and the join below is not tried.
        Log::Error("Socket error: {}", error.what());
        throw;
    }
    Log::Info("Socket connected.");
    const auto& team = NakamaTeamManager::CurrentUserTeam();
    // A player in a team joins the team's chat; without a team the configured fallback group is
    // used.
    const std::string target = team ? team->Id : fallbackGroupId;
    // Checked a second time, since other code can run during the waits above and may have emptied
    // the member.
    if (!socket) throw std::runtime_error("The socket went away.");
    channel = co_await socket->JoinChatAsync(target, ChannelType::Group, true, false);
    Log::Info(channel->id);
}

void NakamaTester::SocketInitAndConnect() {
    Start(SocketInitAndConnectAsync(), "SocketInitAndConnect");
}

// Can be called repeatedly: an existing socket is reused, and one that is connected or connecting
// is left alone. The second test of the socket is needed because SocketInit logs its failure and
// returns normally, leaving the member empty.
Task<> NakamaTester::SocketInitAndConnectAsync() {
    if (!socket) SocketInit();
    if (socket && !socket->IsConnected() && !socket->IsConnecting()) co_await SocketConnectAsync();
}

void NakamaTester::SocketSendMessage(std::string message) {
    Start(SocketWriteAsync("message", std::move(message)), "SocketSendMessage");
}

void NakamaTester::SocketSendCommand(std::string command) {
    Start(SocketWriteAsync("command", std::move(command)), "SocketSendCommand");
}

// The key becomes the single field of the content: SocketSendMessage with hi sends an object whose
// field message holds hi, and SocketSendCommand puts the same text under command. Building it with
// Json keeps quotes in the text from breaking the content.
Task<> NakamaTester::SocketWriteAsync(std::string key, std::string text) {
    if (!socket || !channel) throw std::runtime_error("No channel: SocketConnect first.");
    const ChannelMessageAck ack =
        co_await socket->WriteChatMessageAsync(channel->id, Json::Object({{key, text}}).ToString());
    Log::Info("Sent message. Ack: {}", AckJson(ack));
}

// The object stays in the member, so SocketInitAndConnect finds a socket afterwards and skips
// SocketInit. The stored channel is left as it is too.
void NakamaTester::SocketClose() {
    if (socket) socket->Close();
}

void NakamaTester::GetChatHistory() {
    Start(GetChatHistoryAsync(), "GetChatHistory");
}

// Takes just the id from the joined channel and asks through the client, not through the socket.
// One request is made, with HistoryLimit as its limit of 100 messages.
Task<> NakamaTester::GetChatHistoryAsync() {
    if (!channel) throw std::runtime_error("No channel: SocketConnect first.");
    const GameServerSession session = co_await Session();
    const ApiChannelMessageList list =
        co_await Nakama().Client()->ListChannelMessagesAsync(session, channel->id, HistoryLimit, false);
    Log::Info("Printing messages:");
    for (const ApiChannelMessage& message : list.messages) Log::Info(MessageJson(message));
}

void NakamaTester::SocketFromGithub() {
    Start(SocketFromGithubAsync(), "SocketFromGithub");
}

// A trial that stands by itself: it signs in with the device id instead of using Session(), puts a
// new socket in the shared member, joins a room and sends six greetings. The lists are emptied
// first, so users and messages of an earlier run do not mix in.
Task<> NakamaTester::SocketFromGithubAsync() {
    const auto client = Nakama().Client();
    const GameServerSession session = co_await client->AuthenticateDeviceAsync(DeviceIdentity::UniqueIdentifier());
    Log::Info("Session user id: '{}'", session.UserId());
    socket = client->NewSocket();
    roomUsers.clear();
    messages.clear();
    socket->Closed = [] { Log::Info("Socket closed."); };
    socket->ReceivedChannelPresence = [this](const ChannelPresenceEvent& presence) {
        // Those who leave are taken out before the joining ones are added. In a full room of 10,
        // one leaving and one joining in the same event thus ends at 10 again, where the other
        // order would turn the newcomer away. Users are matched by session id, so one account with
        // two sessions counts as two.
        for (const UserPresence& leaving : presence.leaves) {
            std::erase_if(roomUsers, [&](const UserPresence& user) { return user.sessionId == leaving.sessionId; });
        }
        for (const UserPresence& joining : presence.joins) {
            if (roomUsers.size() < RoomCapacity) roomUsers.push_back(joining);
        }
        std::vector<std::string> names;
        for (const UserPresence& user : roomUsers) names.push_back(user.username);
        Log::Info(fmt::format("Room users: [{}]", fmt::join(names, ",\n  ")));
    };
    socket->ReceivedChannelMessage = [this](const ApiChannelMessage& message) {
        Log::Info("Received message: '{}'", MessageJson(message));
        // The list is kept sorted, so its first entry is the lowest by createTime; at 100 entries
        // that one goes before the new one is added.
        if (messages.size() == MessageCapacity) messages.erase(messages.begin());
        messages.push_back(message);
        // Sorted after each arrival, so the order does not depend on when a message came in. The
        // message id decides between equal times and keeps the order fixed.
        std::ranges::sort(messages, [](const ApiChannelMessage& a, const ApiChannelMessage& b) {
            return std::tie(a.createTime, a.messageId) < std::tie(b.createTime, b.messageId);
        });
        std::vector<std::string> texts;
        for (const ApiChannelMessage& each : messages) texts.push_back(MessageJson(each));
        Log::Info(fmt::format("Message list: {}", fmt::join(texts, ",\n  ")));
    };
    try {
        co_await socket->ConnectAsync(session, false, ConnectTimeoutSeconds, "en");
    } catch (const std::exception& error) {
        Log::Error("Socket error: {}", error.what());
        throw;
    }
    Log::Info("Socket connected.");
    Log::Info("After socket connected.");
    const ChatChannel room = co_await socket->JoinChatAsync("RoomName", ChannelType::Room, false, false);
    // Users who are already there come with the answer to the join, and later arrivals through the
    // presence handler. Both ways stop at the same capacity.
    for (const UserPresence& user : room.presences) {
        if (roomUsers.size() < RoomCapacity) roomUsers.push_back(user);
    }
    Log::Info("Joined chat channel: {}", room.id);
    // The six writes are started without waiting for one another, and a failed one is logged
    // without stopping the rest. Each gets its own copy of the id, because room ends with this
    // coroutine while a write may still be under way.
    for (int i = 0; i < 6; ++i) {
        Start(
            [](GameServerSocket* on, std::string id) -> Task<> {
                co_await on->WriteChatMessageAsync(std::move(id), R"({"hello":"world"})");
            }(socket.get(), room.id),
            "SocketFromGithub");
    }
}

// Free play.

void NakamaTester::RequestKeys() {
    // Guard and Start catch different things here: Nakama() is called while the argument is built,
    // before Start runs, so its exceptions go to Guard; those of the request go to Start. The
    // manager is passed as a shared pointer parameter, which keeps it alive in the coroutine's
    // frame until the answer is there.
    Guard("RequestKeys", [&] {
        Start(
            [](std::shared_ptr<online::NakamaFreePlayManager> manager) -> Task<> {
                const online::FreePlayRequestValidation result = co_await manager->RequestFreePlayAsync();
                Log::Info("Free-play request: {}", EnumName(result));
            }(Nakama().FreePlayManager()),
            "RequestKeys");
    });
}

void NakamaTester::EventTest() {
    Guard("EventTest", [&] { Nakama().FreePlayManager()->TestEvent(); });
}

void NakamaTester::TeamRequestsTest() {
    Guard("TeamRequestsTest", [&] { Nakama().FreePlayManager()->GetTeamRequestsTest(); });
}

// Works in two directions. Empty input writes a sample request with a local time four hours ahead,
// to show the format; other input is read as a request and written again, so the two texts can be
// compared by eye. The sample needs a team, the second way does not.
void NakamaTester::DateTest(std::string input) {
    Guard("DateTest", [&] {
        if (input.empty()) {
            online::FreePlayRequest request;
            request.time = DateTime::Now().AddHours(4);
            request.ownerId = online::NakamaSessionProvider::UserId();
            request.teamId = NeedTeam().Id;
            Log::Info("Serialized: {}", ToJson(request));
        } else {
            Log::Info("Re-Serialized: {}", ToJson(FromJson<online::FreePlayRequest>(input)));
        }
    });
}

// Writes a request, reads it back and writes it again. Two texts are compared and not two objects,
// so a match says that what was written survives the reading. The time is UTC here, while DateTest
// uses local time.
void NakamaTester::JsonTest() {
    Guard("JsonTest", [&] {
        online::FreePlayRequest request;
        request.ownerId = online::NakamaSessionProvider::UserId();
        request.ownerDisplayName = online::NakamaSessionProvider::DisplayName();
        request.teamId = NeedTeam().Id;
        request.time = DateTime::UtcNow();
        const std::string first = ToJson(request);
        Log::Info("Request: {}", first);
        const std::string second = ToJson(FromJson<online::FreePlayRequest>(first));
        Log::Info("Request (2): {}", second);
        Log::Info("JSON data match? {}", first == second ? "True" : "False");
    });
}

// Checks for the channel itself, because it runs outside a task and dereferences it right away.
// The help is sent as the whole content of the message, not under a key as SocketWriteAsync does.
void NakamaTester::HandleHelpTest() {
    if (!socket || !channel) {
        Log::Error("Server tester | HandleHelpTest: No channel: SocketConnect first.");
        return;
    }
    online::FreePlayHelp help;
    help.helperId = helpTestHelperId;
    help.recipientId = helpTestRecipientId;
    help.time = DateTime::UtcNow();
    Start(
        [](GameServerSocket* on, std::string id, std::string content) -> Task<> {
            co_await on->WriteChatMessageAsync(std::move(id), std::move(content));
        }(socket.get(), channel->id, ToJson(help)),
        "HandleHelpTest");
}

// Leaderboards and scores.

void NakamaTester::FetchLeaderboards() {
    // The double wrapping is needed because the leaderboard manager is fetched before Start is
    // entered; Guard catches a start-up that is not ready, Start the failure of the update.
    Guard("FetchLeaderboards",
          [&] { Start(Nakama().LeaderboardManager()->UpdateLeaderboardsAsync(), "FetchLeaderboards"); });
}

void NakamaTester::LogLeaderboards() {
    Guard("LogLeaderboards", [&] { Nakama().LeaderboardManager()->LogLeaderboards(); });
}

// Called on the class and not through Nakama(), so no initialized start-up object is asked for
// here, unlike in FetchLeaderboards.
void NakamaTester::LoadLb() {
    online::NakamaLeaderboardManager::LoadLeaderboards();
}

void NakamaTester::LoadLbAsync() {
    Start(online::NakamaLeaderboardManager::LoadLeaderboardsAsync(), "LoadLbAsync");
}

void NakamaTester::SendInvalidScore() {
    Start(SendInvalidScoreAsync(), "SendInvalidScore");
}

// At three stars a level, 99 levels give at most 99 * 3 = 297, so the value sent lies just above
// the limit.
Task<> NakamaTester::SendInvalidScoreAsync() {
    // 300 stars at level 99: more than any player can hold there.
    co_await Nakama().LeaderboardManager()->SendScoreAsync(99, 300, std::nullopt);
}

// Makes one made-up player: signs in under a random device id, gives the account a display name if
// it has none, and writes a record to the global leaderboard. A blank username is passed as no
// username.
Task<> NakamaTester::SendDummyDataSingle(std::string username) {
    try {
        const auto client = Nakama().Client();
        // A ten-digit random number serves as the device id, which keeps these accounts apart from
        // the tester's own. Should a number come up twice, the sign-in reaches the account made
        // before, and its display name is kept by the test below.
        const std::string deviceId = std::to_string(Random::Looks().Range(1000000000, 2000000000));
        const GameServerSession session = co_await client->AuthenticateDeviceAsync(
            deviceId, IsBlank(username) ? std::nullopt : std::optional(username), true);
        const ApiAccount account = co_await client->GetAccountAsync(session);
        if (account.user.displayName.empty()) {
            co_await client->UpdateAccountAsync(session, session.Username(),
                                                fmt::format("Dummy#{}", Random::Looks().Range(1000, 9999)));
        }
        // The subscore is drawn between one and three times the score, like one to three stars for
        // each level: a score of 200 gets a subscore from 200 up to 600. GetUserStars2Async reads
        // that subscore as stars.
        const int score = Random::Looks().Range(100, 999);
        co_await client->WriteLeaderboardRecordAsync(session,
                                                     std::string(online::NakamaLeaderboardManager::LeaderboardIdGlobal),
                                                     score, Random::Looks().Range(score, 3 * score));
    } catch (const std::exception& error) {
        Log::Error("Server tester | dummy player: {}", error.what());
        // Passed on after logging, so that SendDummyPlayersAsync learns of the failure.
        throw;
    }
}

void NakamaTester::SendDummyData(int iterations) {
    Start(SendDummyPlayersAsync(iterations, false), "SendDummyData");
}

void NakamaTester::SendDummyDataUsernames(int iterations) {
    Start(SendDummyPlayersAsync(iterations, true), "SendDummyDataUsernames");
}

// Collects the players' tasks first and then waits for them one after another. With an iteration
// count of zero or less no player is made and the leaderboards are just updated.
Task<> NakamaTester::SendDummyPlayersAsync(int iterations, bool named) {
    try {
        std::vector<Task<>> players;
        std::exception_ptr failure;
        for (int i = 0; i < iterations; ++i) {
            // With 5 usable names and 8 iterations, number 5 sets the failure and ends the loop.
            // Players 0 to 4 are still awaited below, and the missing name is reported afterwards.
            if (named && i >= static_cast<int>(StupidUsernames().size())) {
                failure = std::make_exception_ptr(std::out_of_range(fmt::format("No dummy name number {}", i)));
                break;
            }
            players.push_back(SendDummyDataSingle(named ? StupidUsernames()[i] : ""));
        }
        // Every player that started is seen to its end, so that none fails unheard; the first failure is told.
        for (const Task<>& player : players) {
            try {
                co_await player;
            } catch (const std::exception&) {
                // The slot is filled once, so a missing name noted above or the first failed
                // player is what gets reported; later failures have their own log lines from
                // SendDummyDataSingle.
                if (!failure) failure = std::current_exception();
            }
        }
        // Thrown after the waiting, so the leaderboards are updated here just when no failure was
        // noted.
        if (failure) std::rethrow_exception(failure);
        co_await Nakama().LeaderboardManager()->UpdateLeaderboardsAsync();
    } catch (const std::exception& error) {
        Log::Error("Server tester | dummy players: {}", error.what());
        throw;
    }
}

// The list is made at the first call and is static, so it serves later calls and other testers
// too. Changes to dummyNames after that have no effect, and the invalid names are logged once.
const std::vector<std::string>& NakamaTester::StupidUsernames() const {
    static const std::vector<std::string> names = [this] {
        std::vector<std::string> valid, invalid;
        for (const std::string& name : dummyNames) {
            // Cut before the check, so a long name is judged and kept in its short form. A name of
            // 20 is reduced to its first 17, one of exactly 17 stays whole.
            const std::string cut = Utf8Length(name) > LongestDummyName ? Utf8Prefix(name, LongestDummyName) : name;
            (online::NakamaUtil::IsDisplayNameValid(cut) ? valid : invalid).push_back(cut);
        }
        Log::Info(fmt::format("invalid names: [{}]", fmt::join(invalid, ", ")));
        return valid;
    }();
    return names;
}

void NakamaTester::ListFriends() {
    Start(ListFriendsAsync(), "ListFriends");
}

Task<> NakamaTester::ListFriendsAsync() {
    const GameServerSession session = co_await Session();
    co_await Nakama().LeaderboardManager()->ListFriendsAsync(session);
}

void NakamaTester::GetUserStars(std::string userId) {
    Start(GetUserStarsAsync(std::move(userId)), "GetUserStars");
}

// Adds up the stars in the user's stored player data: levels with 3, 2 and 1 stars give 6. The
// server is asked directly, so the result shows what was saved there.
Task<> NakamaTester::GetUserStarsAsync(std::string userId) {
    const GameServerSession session = co_await Session();
    const std::vector<ApiStorageObject> objects = co_await Nakama().Client()->ReadStorageObjectsAsync(
        session, std::vector{online::NakamaPlayerDataManager::CreateReadStorageObjectId(userId)});
    // Must come before the parsing, because front() on an empty list is undefined.
    if (objects.empty()) throw std::runtime_error(fmt::format("User ({}) has no player data.", userId));
    const auto data = FromJson<cloud::PlayerDataClass>(objects.front().value);
    int stars = 0;
    for (const auto& [level, count] : data.levelStars) stars += count;
    Log::Info("User ({}) has {} stars!", userId, stars);
}

void NakamaTester::GetUserStars2(std::string userId) {
    Start(GetUserStars2Async(std::move(userId)), "GetUserStars2");
}

// The other source for the same number: the subscore of the user's global leaderboard record, to
// compare with the sum from GetUserStarsAsync. Without a record the subscore stays empty and the
// line shows no number.
Task<> NakamaTester::GetUserStars2Async(std::string userId) {
    const GameServerSession session = co_await Session();
    const ApiLeaderboardRecordList list = co_await Nakama().Client()->ListLeaderboardRecordsAsync(
        session, std::string(online::NakamaLeaderboardManager::LeaderboardIdGlobal), std::vector{userId});
    std::string subscore;
    for (const ApiLeaderboardRecord& record : list.ownerRecords) {
        if (record.ownerId == userId) subscore = record.subscore;
    }
    Log::Info("User (" + userId + ") has " + subscore + " stars!");
}

// Session, account and Facebook.

void NakamaTester::ClearSession() {
    Guard("ClearSession", [&] { Nakama().SessionProvider()->ClearSession(); });
}

void NakamaTester::IsFacebookLoggedIn() {
    Start([]() -> Task<> { co_await online::FacebookHelper::InitializeOnceAsync(); }(), "IsFacebookLoggedIn");
}

void NakamaTester::FacebookLogIn() {
    Start(CheckFbAsync(), "FacebookLogIn");
}

Task<> NakamaTester::CheckFbAsync() {
    co_await online::FacebookHelper::LogInAsync();
}

void NakamaTester::FacebookLogOut() {
    Start(FacebookLogOutAsync(), "FacebookLogOut");
}

// The initialization is awaited before the login state is asked. When nobody is logged in, nothing
// further happens.
Task<> NakamaTester::FacebookLogOutAsync() {
    co_await online::FacebookHelper::InitializeOnceAsync();
    if (online::FacebookHelper::IsLoggedIn()) online::FacebookHelper::LogOut();
}

void NakamaTester::PrintDeviceId() {
    // The device id signs the device's account in: only its masked form goes to the log.
    Log::Info(online::NakamaUtil::Mask(DeviceIdentity::UniqueIdentifier()));
}

void NakamaTester::LogUserData() {
    Start(LogUserDataAsync(), "LogUserData");
}

Task<> NakamaTester::LogUserDataAsync() {
    const GameServerSession session = co_await Session();
    const auto client = Nakama().Client();
    const auto teams = Nakama().TeamManager();
    const ApiAccount account = co_await client->GetAccountAsync(session);
    // Called here and awaited after the next log line, so the account's data is logged even when
    // waiting for the refresh throws. The team is read after the wait, to show the refreshed
    // state.
    const Task<> refresh = teams->RefreshCurrentUserTeamAsync(session);
    Log::Info("UserId: " + session.UserId() + ". Username: " + session.Username() +
              ". Display name: " + account.user.displayName + ".");
    co_await refresh;
    if (const auto& team = NakamaTeamManager::CurrentUserTeam()) Log::Info(team->ToLogString());
}

// The task holds the data manager through its parameter, as in RequestKeys; LoadPlayerData is
// built the same way.
void NakamaTester::SavePlayerData() {
    Guard("SavePlayerData", [&] {
        Start(
            [](std::shared_ptr<online::NakamaPlayerDataManager> data) -> Task<> {
                co_await data->SavePlayerDataOnlineAsync();
            }(Nakama().PlayerDataManager()),
            "SavePlayerData");
    });
}

void NakamaTester::LoadPlayerData() {
    Guard("LoadPlayerData", [&] {
        Start(
            [](std::shared_ptr<online::NakamaPlayerDataManager> data) -> Task<> {
                co_await data->LoadPlayerDataOnlineAsync();
            }(Nakama().PlayerDataManager()),
            "LoadPlayerData");
    });
}

// Teams.

void NakamaTester::LogTeam() {
    Start(LogTeamAsync(), "LogTeam");
}

// A team that is already known is logged as it stands, without a refresh. The refresh is made just
// when none is known, and the team is then looked up again.
Task<> NakamaTester::LogTeamAsync() {
    if (const auto& team = NakamaTeamManager::CurrentUserTeam()) {
        Log::Info(team->ToLogString());
        co_return;
    }
    co_await Nakama().TeamManager()->RefreshCurrentUserTeamAsync();
    const auto& team = NakamaTeamManager::CurrentUserTeam();
    Log::Info(team ? team->ToLogString() : "User is not in a team.");
}

void NakamaTester::CreateTeam(std::string teamName, int minLevel) {
    Start(CreateTeamAsync(std::move(teamName), minLevel), "CreateTeam");
}

Task<> NakamaTester::CreateTeamAsync(std::string teamName, int minLevel) {
    const std::optional<NakamaTeamManager::NakamaTeam> team =
        co_await Nakama().TeamManager()->CreateTeamAsync(teamName, std::nullopt, "1", true, minLevel);
    // The manager can answer with an empty result instead of an exception; this turns it into one,
    // so that Start logs it and the dereference below is valid.
    if (!team) throw std::runtime_error("The team was not made.");
    Log::Info(team->ToLogString());
}

// Passes a value for the minimum level alone; the other three arguments are left empty.
void NakamaTester::UpdateTeam(int minLevel) {
    Guard("UpdateTeam", [&] {
        Start(
            [](std::shared_ptr<NakamaTeamManager> teams, int level) -> Task<> {
                co_await teams->UpdateTeamAsync(std::nullopt, std::nullopt, std::nullopt, level);
            }(Nakama().TeamManager(), minLevel),
            "UpdateTeam");
    });
}

void NakamaTester::GetTeams() {
    Start(GetTeamsAsync(), "GetTeams");
}

// Logs two views of the membership: the groups that the server lists for the user, with the state
// read as a role, and then the team that the manager holds after a refresh. A difference between
// them shows in the log.
Task<> NakamaTester::GetTeamsAsync() {
    const GameServerSession session = co_await Session();
    const std::vector<ApiUserGroup> groups =
        co_await Nakama().Client()->ListUserGroupsAsync(session, session.UserId(), std::nullopt, 1);
    for (const ApiUserGroup& group : groups) {
        Log::Info("{}; {}", group.group.name, EnumName(static_cast<TeamUserRole>(group.state)));
    }
    co_await Nakama().TeamManager()->RefreshCurrentUserTeamAsync();
    const auto& team = NakamaTeamManager::CurrentUserTeam();
    Log::Info("is user in a team? {}", team ? "True" : "False");
    if (team) Log::Info(team->ToLogString());
}

void NakamaTester::DeleteTeam(std::string groupId) {
    Start(DeleteTeamAsync(std::move(groupId)), "DeleteTeam");
}

// Goes straight to the client, so the manager's current team is not refreshed here; GetTeams does
// that.
Task<> NakamaTester::DeleteTeamAsync(std::string groupId) {
    const GameServerSession session = co_await Session();
    co_await Nakama().Client()->DeleteGroupAsync(session, groupId);
}

void NakamaTester::SearchTeam(std::string search) {
    Start(SearchTeamAsync(std::move(search)), "SearchTeam");
}

Task<> NakamaTester::SearchTeamAsync(std::string search) {
    const std::vector<NakamaTeamManager::NakamaTeam> teams = co_await Nakama().TeamManager()->SearchTeamsAsync(search);
    std::string text = fmt::format("Found teams ({}):\n", teams.size());
    // A team with 12 members is shown as 12/50. The 50 is part of the text and is not read from
    // the team.
    for (const auto& team : teams) text += fmt::format(" {} : {} ({}/50)\n", team.Id, team.Name, team.MemberCount);
    Log::Info(text);
}

void NakamaTester::GetTeamDetails(std::string teamId) {
    Start(GetTeamDetailsAsync(std::move(teamId)), "GetTeamDetails");
}

Task<> NakamaTester::GetTeamDetailsAsync(std::string teamId) {
    const auto teams = Nakama().TeamManager();
    const std::optional<NakamaTeamManager::NakamaTeamRecords> details =
        IsBlank(teamId) ? co_await teams->GetTeamDetailsAsync() : co_await teams->GetTeamDetailsAsync(teamId);
    if (!details) throw std::runtime_error("No such team.");
    Log::Info(details->Team.ToLogString());
    for (const online::VexorLeaderboardRecord& record : details->MemberRecords) {
        // A missing value is printed as empty text, so a record with gaps still gets its line.
        Log::Info("{} {} {} {}", record.OwnerId.value_or(""), record.Username.value_or(""), record.Score.value_or(""),
                  record.Subscore.value_or(""));
    }
    Log::Info("---");
}

void NakamaTester::UpdateTeamScoreAsync(std::string teamId) {
    Start(UpdateTeamScoreTask(std::move(teamId)), "UpdateTeamScoreAsync");
}

Task<> NakamaTester::UpdateTeamScoreTask(std::string teamId) {
    // A blank argument stands for the player's own team, and NeedTeam throws when there is none.
    // The id is copied, so a change of the current team during the waits below does not matter.
    const std::string id = IsBlank(teamId) ? NeedTeam().Id : teamId;
    if (IsBlank(id)) co_return;
    const GameServerSession session = co_await Session();
    co_await online::NakamaClientRpcExtensions::RpcUpdateTeamScoreAsync(*Nakama().Client(), session, id);
}

void NakamaTester::TeamMetadataAsJson() {
    Guard("TeamMetadataAsJson", [&] {
        // Logged before the team is asked for, so this line appears even when NeedTeam throws and
        // the second one is missing.
        Log::Info("if null;" + Json().ToString());
        const auto& team = NeedTeam();
        const online::VexorLeaderboardRecordMetadata metadata{.TeamId = team.Id,
                                                              .TeamName = team.Name,
                                                              .TeamAvatarIndex = team.IconIndex,
                                                              .TeamUserRole = team.CurrentUserRole};
        Log::Info("if not null;" + ToJson(metadata));
    });
}

void NakamaTester::LogDisplayNameCache() {
    Guard("LogDisplayNameCache", [&] { Nakama().TeamManager()->LogDisplayNameCache(); });
}

// Join requests.

void NakamaTester::GetJoinRequests(std::string teamId) {
    Start(GetJoinRequestsAsync(std::move(teamId)), "GetJoinRequests");
}

// Join requests are group users in the state JoinRequest, so the role's number serves as the
// filter. One request is made, with a limit of 50.
Task<> NakamaTester::GetJoinRequestsAsync(std::string teamId) {
    const GameServerSession session = co_await Session();
    const std::vector<ApiGroupUser> users = co_await Nakama().Client()->ListGroupUsersAsync(
        session, teamId, static_cast<int>(TeamUserRole::JoinRequest), JoinRequestLimit);
    for (const ApiGroupUser& user : users) {
        Log::Info(user.user.id + " (" + user.user.username + ") has sent a join request.");
    }
}

// Guard calls the work once and before it returns, which is why the lambda may hold userId by
// reference and move it out. RejectJoinRequest relies on the same.
void NakamaTester::AcceptJoinRequest(std::string userId) {
    Guard("AcceptJoinRequest",
          [&] { Start(Nakama().TeamManager()->AcceptJoinRequestAsync(std::move(userId)), "AcceptJoinRequest"); });
}

void NakamaTester::RejectJoinRequest(std::string userId) {
    Guard("RejectJoinRequest",
          [&] { Start(Nakama().TeamManager()->RejectJoinRequestAsync(std::move(userId)), "RejectJoinRequest"); });
}

void NakamaTester::CancelJoinRequest() {
    Start(CancelJoinRequestAsync(), "CancelJoinRequest");
}

// An open request is held as a team in which the player's role is JoinRequest, so it is withdrawn
// by leaving that group. The refresh comes first, because the request may have been accepted in
// the meantime. With another role the method just logs it, so a real member is not taken out of
// the team.
Task<> NakamaTester::CancelJoinRequestAsync() {
    const GameServerSession session = co_await Session();
    co_await Nakama().TeamManager()->RefreshCurrentUserTeamAsync(session);
    const auto& team = NakamaTeamManager::CurrentUserTeam();
    if (!team) {
        Log::Info("No join request found.");
    } else if (team->CurrentUserRole == TeamUserRole::JoinRequest) {
        co_await Nakama().Client()->LeaveGroupAsync(session, team->Id);
    } else {
        Log::Info("Current role is not JoinRequest, {}", EnumName(team->CurrentUserRole));
    }
}

}  // namespace glimmer::qa
