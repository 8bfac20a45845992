#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/startup/nakama_initializer.h"
#include "platform/runtime/component.h"
#include "platform/services/game_server_socket.h"
#include "platform/widgets/text_input.h"

namespace glimmer::qa {

/// Developers' actions on the game server, one a button of the panel's server page. It stands beside the start-up
/// and uses what that built; what it finds goes to the log. Its own socket is apart from the game's.
class NakamaTester final : public Component {
public:
    /// The start-up on the same object; empty when there is none, and every action that needs it then fails.
    Ref<online::NakamaInitializer> nakama;

    // Settings of the developers' own environment.
    /// The certificate that the trust actions add to and take from the game's own store.
    std::string certificateFile;
    /// The group whose chat a player without a team joins.
    std::string fallbackGroupId = "tester-lobby";
    /// The made-up helper and recipient of the key test.
    std::string helpTestHelperId = "tester-helper", helpTestRecipientId = "tester-recipient";
    /// Made-up names for dummy players.
    std::vector<std::string> dummyNames;

    /// The page's two fields, for the actions that take a text or a number.
    Ref<TextInput> textField, numberField;

    void OnCreate() override;

    // Certificates.
    /// Throws when the file holds none.
    std::string GetCertificate() const;
    void InstallCertificate();
    void RemoveCertificate();

    // Socket and chat, on the tester's own socket.
    void SocketInit();
    void SocketConnect();
    void SocketInitAndConnect();
    void SocketSendMessage(std::string message);
    void SocketSendCommand(std::string command);
    void SocketClose();
    void GetChatHistory();
    void SocketFromGithub();

    // Free play.
    void RequestKeys();
    void EventTest();
    void TeamRequestsTest();
    void DateTest(std::string input);
    void JsonTest();
    void HandleHelpTest();

    // Leaderboards and scores.
    void FetchLeaderboards();
    void LogLeaderboards();
    void LoadLb();
    void LoadLbAsync();
    void SendInvalidScore();
    Task<> SendDummyDataSingle(std::string username);
    void SendDummyData(int iterations);
    void SendDummyDataUsernames(int iterations);
    void ListFriends();
    void GetUserStars(std::string userId);
    void GetUserStars2(std::string userId);

    // Session, account and Facebook.
    void ClearSession();
    void IsFacebookLoggedIn();
    void FacebookLogIn();
    Task<> CheckFbAsync();
    void FacebookLogOut();
    void PrintDeviceId();
    void LogUserData();
    void SavePlayerData();
    void LoadPlayerData();

    // Teams.
    void LogTeam();
    void CreateTeam(std::string teamName, int minLevel);
    void UpdateTeam(int minLevel);
    void GetTeams();
    void DeleteTeam(std::string groupId);
    void SearchTeam(std::string search);
    void GetTeamDetails(std::string teamId);
    void UpdateTeamScoreAsync(std::string teamId);
    void TeamMetadataAsJson();
    void LogDisplayNameCache();

    // Join requests.
    void GetJoinRequests(std::string teamId);
    void AcceptJoinRequest(std::string userId);
    void RejectJoinRequest(std::string userId);
    void CancelJoinRequest();

    /// The dummy names that pass the display-name rule, cut to 17 characters; made once a run.
    const std::vector<std::string>& StupidUsernames() const;

    GameServerSocket* Socket() const { return socket.get(); }
    const std::optional<ChatChannel>& Channel() const { return channel; }

private:
    online::NakamaInitializer& Nakama() const;
    Task<GameServerSession> Session() const;
    /// Runs an action that no one waits for; its failure is logged as an error.
    /// Runs `work`, logging what it throws under the action's name: a tester's tap never ends the game.
    static void Guard(std::string_view action, const std::function<void()>& work);
    void Start(Task<> task, std::string action) const;

    Task<> SocketConnectAsync();
    Task<> SocketInitAndConnectAsync();
    Task<> SocketWriteAsync(std::string key, std::string text);
    Task<> GetChatHistoryAsync();
    Task<> SocketFromGithubAsync();
    Task<> SendInvalidScoreAsync();
    Task<> SendDummyPlayersAsync(int iterations, bool named);
    Task<> ListFriendsAsync();
    Task<> GetUserStarsAsync(std::string userId);
    Task<> GetUserStars2Async(std::string userId);
    Task<> FacebookLogOutAsync();
    Task<> LogUserDataAsync();
    Task<> LogTeamAsync();
    Task<> CreateTeamAsync(std::string teamName, int minLevel);
    Task<> GetTeamsAsync();
    Task<> DeleteTeamAsync(std::string groupId);
    Task<> SearchTeamAsync(std::string search);
    Task<> GetTeamDetailsAsync(std::string teamId);
    Task<> UpdateTeamScoreTask(std::string teamId);
    Task<> GetJoinRequestsAsync(std::string teamId);
    Task<> CancelJoinRequestAsync();

    std::unique_ptr<GameServerSocket> socket;
    std::optional<ChatChannel> channel;
    /// The chat demo's room: who is in it, and what was said, oldest first.
    std::vector<UserPresence> roomUsers;
    std::vector<ApiChannelMessage> messages;
};

}  // namespace glimmer::qa
