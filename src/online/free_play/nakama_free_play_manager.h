#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/config/game_economy.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/time/date_time_now_provider.h"
#include "online/free_play/free_play_records.h"
#include "online/socket/socket_contract.h"
#include "online/startup/nakama_client_pair.h"
#include "online/startup/session_provider.h"
#include "online/teams/nakama_team_manager.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::online {

/// Teammates' free plays: a member asks the team for keys, each teammate who sends one is paid coins, and the asker
/// collects what came. A request lives as the owner's storage object, so that it outlasts a restart, and as a chat
/// message of the team channel, so that teammates see it change. Only the testers' tools ask and send for now.
class NakamaFreePlayManager final : public Tracked,
                                    public ISocketMessageListener,
                                    public std::enable_shared_from_this<NakamaFreePlayManager> {
public:
    static constexpr int MaxAmountBeforeRequest = 4;
    static constexpr int ChannelHistoryLimit = 100;

    using EconomySource = std::function<const economy::GameEconomy&()>;

    /// `teams` is the start-up's team manager, read anew once keys are collected. Hears the team and connectivity.
    NakamaFreePlayManager(std::shared_ptr<const NakamaClientPair> client, std::shared_ptr<ISessionProvider> sessions,
                          const IDateTimeNowProvider* clock, economy::IGiftSystem* giftSystem, EconomySource economy,
                          std::shared_ptr<NakamaTeamManager> teams = nullptr);
    ~NakamaFreePlayManager() override;

    int RequestAmount() const { return FreePlayRequestAmount; }
    TimeSpan DefaultCooldown() const { return FreePlayDefaultCooldown; }

    /// After the team's list changed; on the main thread.
    static inline Event<> FreePlayRequestsChanged;

    /// The team's known requests, the player's own among them.
    const std::vector<FreePlayRequest>& RequestsInTeam() const { return requestsInTeam; }
    /// Tells only when the list is not the same.
    void SetRequestsInTeam(std::vector<FreePlayRequest> requests);
    /// The player's own request as stored on the server.
    std::optional<FreePlayRequest> CurrentRequest;

    /// Coins for each key sent: the team share of a continue's price, halves to the even neighbour.
    int HelpRewardAmount() const;
    bool IsCooldownInProgress() const;
    /// Zero without a request; negative once it has passed.
    TimeSpan Cooldown() const;
    bool IsInCooldown(const FreePlayRequest& request) const { return request.IsInCooldown(clock->UtcNow()); }
    /// The keys the player holds now: a key is worth a continue, and is kept as its price in coins.
    int KeysHeld() const;

    ISocketManager* SocketManager() const override { return socketManager; }
    void SetSocketManager(ISocketManager* manager) override { socketManager = manager; }
    void OnReceivedChannelMessage(const ApiChannelMessage& message) override;
    void OnReceivedNotification(const ApiNotification&) override {}

    void OnCanConnectChanged(bool canConnect);
    void OnTeamChanged(std::optional<NakamaTeamManager::NakamaTeam> team);

    /// The team's open requests from the server; its failures reach the caller.
    Task<> GetTeamFreePlayRequestsAsync();
    Task<> RefreshRequestAsync();
    Task<> UpdateRequestAsync();
    /// Deletes the player's own request once its cooldown is over.
    Task<> CancelRequestAsync();
    /// Keeps the player's own request, and its cooldown, with no team.
    Task<> CancelRequestNoTeamAsync();
    /// Credits the keys that came for the player's own request since the last collection, each once.
    Task<> TryProcessReceivedFreePlayAsync();
    Task<FreePlayRequestValidation> RequestFreePlayAsync();
    /// True once the key went out and the helper was paid.
    Task<bool> SendFreePlayAsync(FreePlayRequest request);
    void GetHistory();

    void HandleFreePlayRequest(const std::optional<FreePlayRequest>& request);
    void HandleFreePlayHelp(const std::optional<FreePlayHelp>& help);

    // For the testers' tools.
    void TestEvent() { FreePlayRequestsChanged.Raise(); }
    void GetTeamRequestsTest();

private:
    Task<> FollowTeamAsync(std::optional<NakamaTeamManager::NakamaTeam> team);
    Task<> FollowConnectivityAsync();
    Task<> CollectAllAsync();
    Task<> CollectOnceAsync();
    Task<> ReadHistoryAsync();
    /// Writes the storage object, with the version it was read at when given; false on a failure, which is logged.
    Task<bool> WriteRequestAsync(FreePlayRequest request, std::string version);
    /// The request's chat message to its new state; then the team's list takes it.
    Task<> UpdateMessageAsync(FreePlayRequest request);
    void CreditKeys(int keys);
    /// Waits a bounded time for the team channel to come back.
    Task<bool> AwaitConnectionAsync();
    StorageObjectId RequestId() const;
    economy::IGiftSystem& Wallet() const;
    void RaiseChanged();
    /// The one whose session this is; empty without one.
    std::string UserId() const { return sessions->CurrentUserId(); }

    std::shared_ptr<const NakamaClientPair> client;
    std::shared_ptr<ISessionProvider> sessions;
    const IDateTimeNowProvider* clock;
    economy::IGiftSystem* giftSystem;
    EconomySource economy;
    std::shared_ptr<NakamaTeamManager> teams;
    ISocketManager* socketManager = nullptr;
    std::vector<FreePlayRequest> requestsInTeam;
    /// The storage version at which `CurrentRequest` was read, so that a claim never writes over a key that came since.
    std::string currentVersion;
    /// The collection under way, if any; a call meanwhile asks it for one more round.
    Task<> collection;
    bool collectAgain = false;
};

/// Two flags for the analytics; `KeyQuotaExceeded` is raised once the player's request was fully claimed.
class FreePlayAnalyticsEventsHelper final : public Component {
public:
    static inline Ref<FreePlayAnalyticsEventsHelper> Instance;

    bool ReceivedKey = false;
    bool KeyQuotaExceeded = false;

    void OnCreate() override;
};

}  // namespace glimmer::online
