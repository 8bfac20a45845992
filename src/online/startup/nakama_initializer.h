#pragma once

#include <memory>
#include <optional>
#include <string>

#include "online/startup/nakama_client_pair.h"
#include "online/startup/nakama_module_data.h"
#include "online/startup/session_provider.h"
#include "online/startup/user_region_service.h"
#include "online/teams/nakama_team_manager.h"
#include "platform/runtime/component.h"

namespace glimmer::online {

class NakamaLeaderboardManager;
class NakamaPlayerDataManager;
class NakamaFreePlayManager;
class NakamaSocketMessageHandler;

/// The entry to every game-server feature. Once a run it waits for its requirement, then either builds the client,
/// the session and the managers, or goes into maintenance for the rest of the run. Until then every manager is empty,
/// and callers skip their server work.
class NakamaInitializer final : public Component {
public:
    enum class NakamaRequirement { RemoteConfig, InternetConnection };

    static inline Ref<NakamaInitializer> Instance;

    NakamaModuleParameters testParameters, productionParameters;
    TeamAvatarStorage avatarStorage;
    NakamaRequirement requirement = NakamaRequirement::RemoteConfig;
    /// Signs in with the test account in place of the device or Facebook.
    bool useTestAccount = false;
    std::string testEmail, testPassword;

    bool IsTestUser() const;
    void SetIsTestUser(bool value) { testUser = value; }
    /// The test settings for a tester, else the production ones; read anew each time.
    const NakamaModuleData& ModuleData() const;
    bool IsMaintenanceMode() const { return maintenanceMode; }
    bool IsInitialized() const { return initialized; }

    std::shared_ptr<const NakamaClientPair> Client() const { return client; }
    std::shared_ptr<IUserRegionService> UserRegionService() const { return userRegionService; }
    std::shared_ptr<ISessionProvider> SessionProvider() const { return sessionProvider; }
    std::shared_ptr<NakamaLeaderboardManager> LeaderboardManager() const { return leaderboardManager; }
    std::shared_ptr<NakamaPlayerDataManager> PlayerDataManager() const { return playerDataManager; }
    std::shared_ptr<NakamaTeamManager> TeamManager() const { return teamManager; }
    std::shared_ptr<NakamaFreePlayManager> FreePlayManager() const { return freePlayManager; }
    std::shared_ptr<NakamaSocketMessageHandler> SocketMessageHandler() const { return socketMessageHandler; }
    const TeamAvatarStorage& AvatarStorage() const { return avatarStorage; }

    /// True as soon as the start-up has built everything, checked now and after each second.
    Task<bool> WaitInitializationAsync(int timeoutSeconds);
    /// A 401 means the session is no good: the next request signs in again.
    static void ClearSessionIfUnauthorized(const ApiResponseException& error);
    /// Asked when a game-server certificate fails the usual check: only the pinned one passes, and only over https.
    bool ValidateServerCertificate(const std::string& fingerprint) const;
    static bool ValidateServerCertificate(const NakamaModuleData& data, const std::string& fingerprint);

    void OnCreate() override;
    void OnStart() override;

    /// For tests: what the start-up logged last.
    const std::string& StartUpLog() const { return startUpLog; }

private:
    void OnFetchCompleted(bool isSuccessful);
    void OnCanConnectChanged(bool canConnect);
    void InitializeModules(bool isInternetAvailable);
    GameServerClient CreateClient(const NakamaModuleData& data) const;
    void PrepareLog();
    Task<> FetchLeaderboards();
    Task<> PrepareOnlineDataLogAsync();

    std::optional<NakamaModuleData> activeTest, activeProduction;
    bool testUser = false, maintenanceMode = false, initialized = false;
    std::shared_ptr<const NakamaClientPair> client;
    std::shared_ptr<IUserRegionService> userRegionService;
    std::shared_ptr<ISessionProvider> sessionProvider;
    std::shared_ptr<NakamaLeaderboardManager> leaderboardManager;
    std::shared_ptr<NakamaPlayerDataManager> playerDataManager;
    std::shared_ptr<NakamaTeamManager> teamManager;
    std::shared_ptr<NakamaFreePlayManager> freePlayManager;
    std::shared_ptr<NakamaSocketMessageHandler> socketMessageHandler;
    std::string startUpLog, onlineError;
};

}  // namespace glimmer::online
