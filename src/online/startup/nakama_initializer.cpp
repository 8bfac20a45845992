#include "online/startup/nakama_initializer.h"

#include "economy/config/game_economy_initializer.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "foundation/util/quo_util.h"
#include "online/free_play/nakama_free_play_manager.h"
#include "online/leaderboards/nakama_leaderboard_manager.h"
#include "online/socket/nakama_socket_message_handler.h"
#include "online/startup/nakama_player_data_manager.h"
#include "online/startup/nakama_session_provider.h"
#include "online/startup/nakama_util.h"
#include "online/startup/test_session_provider.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"
#include "services/config/fire_events.h"

namespace glimmer::online {
namespace {

constexpr int Unauthorized = 401;
constexpr size_t LogCapacity = 1024;

}  // namespace

bool NakamaInitializer::IsTestUser() const {
    return QuoUtil::IsEditorOrDevBuild || testUser;
}

const NakamaModuleData& NakamaInitializer::ModuleData() const {
    if (IsTestUser()) return activeTest ? *activeTest : testParameters.data;
    return activeProduction ? *activeProduction : productionParameters.data;
}

void NakamaInitializer::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    userRegionService = std::make_shared<SimpleUserRegionService>();
    testUser = QuoUtil::IsTestUser();
}

void NakamaInitializer::OnStart() {
    if (Instance != this) return;
    switch (requirement) {
        case NakamaRequirement::RemoteConfig:
            services::FireEvents::WhenFetched(this, [this](bool isSuccessful) { OnFetchCompleted(isSuccessful); });
            break;
        case NakamaRequirement::InternetConnection: {
            InternetConnectionListener* listener = InternetConnectionListener::Instance.Get();
            if (listener && listener->CanConnect()) {
                OnCanConnectChanged(true);
            } else if (listener) {
                listener->CanConnectChanged.SubscribeOnce(this, [this](bool can) { OnCanConnectChanged(can); });
            }
            break;
        }
        default: throw std::out_of_range("requirement");
    }
}

void NakamaInitializer::OnFetchCompleted(bool isSuccessful) {
    if (!isSuccessful) return InitializeModules(false);
    std::optional<NakamaModuleDataPair> pair;
    try {
        pair = services::FireEvents::RemoteConfigGetValue<NakamaModuleDataPair>("nakamaModuleDataPair");
    } catch (const std::exception& error) {
        Log::Error("Nakama | The remote value nakamaModuleDataPair cannot be read: {}", error.what());
    }
    activeTest = pair && pair->test ? *pair->test : testParameters.data;
    activeProduction = pair && pair->production ? *pair->production : productionParameters.data;
    InitializeModules(true);
}

void NakamaInitializer::OnCanConnectChanged(bool canConnect) {
    activeTest = testParameters.data;
    activeProduction = productionParameters.data;
    InitializeModules(canConnect);
}

GameServerClient NakamaInitializer::CreateClient(const NakamaModuleData& data) const {
    GameServerAddress address = data.CreateClient().Address();
    // The pin stands for this server only; every other connection of the game keeps the usual check. The rule is
    // taken from the settings in force as the request goes out.
    address.certificateCheck = []() -> std::function<bool(const std::string&)> {
        if (!Instance) return [](const std::string&) { return false; };
        return [data = Instance->ModuleData()](const std::string& fingerprint) {
            return ValidateServerCertificate(data, fingerprint);
        };
    };
    return GameServerClient(std::move(address));
}

void NakamaInitializer::InitializeModules(bool isInternetAvailable) {
    if (initialized || maintenanceMode) return;
    if (!isInternetAvailable || ModuleData().isMaintenance) {
        maintenanceMode = true;
        Log::Info("MAINTENANCE MODE!");
        return;
    }
    client = std::make_shared<NakamaClientPair>(CreateClient(*activeTest), CreateClient(*activeProduction),
                                                [] { return Instance && Instance->IsTestUser(); });
    if (useTestAccount) {
        sessionProvider = TestSessionProvider::Create(client, testEmail, testPassword);
    } else {
        sessionProvider = NakamaSessionProvider::Create(client);
    }
    const auto canConnect = [] { return InternetConnectionListener::IsOnline(); };
    const NakamaModuleData& data = ModuleData();
    leaderboardManager = std::make_shared<NakamaLeaderboardManager>(
        client, sessionProvider, userRegionService, data.leaderboardEntryLimit, data.requestPeriod, canConnect);
    teamManager = std::make_shared<NakamaTeamManager>(client, data.teamCapacity, sessionProvider, userRegionService,
                                                      leaderboardManager, avatarStorage);
    playerDataManager = std::make_shared<NakamaPlayerDataManager>(client, sessionProvider);
    // The clock and the wallet last the run; the prices are read as they are paid, since the remote values replace
    // them.
    const IDateTimeNowProvider* clock =
        NetworkTimeManager::Instance() ? static_cast<const IDateTimeNowProvider*>(NetworkTimeManager::Instance().Get())
                                       : &DefaultDateTimeNowProvider::Instance();
    freePlayManager = std::make_shared<NakamaFreePlayManager>(
        client, sessionProvider, clock, economy::GiftManager::Instance.Get(),
        []() -> const economy::GameEconomy& { return economy::GameEconomyInitializer::Current(); }, teamManager);
    socketMessageHandler = std::make_shared<NakamaSocketMessageHandler>(
        client, sessionProvider, std::vector<ISocketMessageListener*>{freePlayManager.get(), teamManager.get()});
    initialized = true;
    PrepareLog();
}

void NakamaInitializer::PrepareLog() {
    startUpLog.clear();
    startUpLog.reserve(LogCapacity);
    startUpLog += fmt::format("Nakama initialized. Test? {}. Connected? {}. HTTPS? {}\n", IsTestUser(), true,
                              ModuleData().IsHttps());
    // The device id is the device account's only credential: the log gets a masked form.
    startUpLog += fmt::format("DeviceId: {}. Display name (prefs): {} UserId (prefs): {}\n",
                              NakamaUtil::Mask(sessionProvider->DeviceId()), NakamaSessionProvider::DisplayName(),
                              NakamaSessionProvider::UserId());
    FetchLeaderboards();
    PrepareOnlineDataLogAsync();
}

Task<> NakamaInitializer::FetchLeaderboards() {
    try {
        co_await leaderboardManager->UpdateLeaderboardsAsync();
    } catch (const std::exception& error) {
        Log::Error("Caught (Initializer.FetchLeaderboards): {}", error.what());
    }
}

Task<> NakamaInitializer::PrepareOnlineDataLogAsync() {
    // The managers live as long as the run; the component is kept across scenes, so these stay valid.
    const std::shared_ptr<ISessionProvider> sessions = sessionProvider;
    const std::shared_ptr<const NakamaClientPair> pair = client;
    const std::shared_ptr<NakamaTeamManager> teams = teamManager;
    onlineError.clear();
    try {
        const std::optional<GameServerSession> session = co_await sessions->PrepareSessionAsync();
        if (!session) throw std::runtime_error("No session");
        // Both at once: the account, and the player's team.
        const Task<ApiAccount> accountTask = pair->GetAccountAsync(*session);
        const Task<> teamTask = teams->RefreshCurrentUserTeamAsync(*session);
        const ApiAccount account = co_await accountTask;
        startUpLog += fmt::format("UserId: {}. Username: {}. Display name: {}.\n", session->UserId(),
                                  session->Username(), account.user.displayName);
        NakamaSessionProvider::UpdatePrefs(account.user.displayName, account.user.id);
        co_await teamTask;
        const auto& team = NakamaTeamManager::CurrentUserTeam();
        startUpLog += team ? team->ToLogString() : "User is not in a team.";
    } catch (const ApiResponseException& error) {
        ClearSessionIfUnauthorized(error);
        onlineError = fmt::format("Nakama; Failed to fetch user and/or team data: {}", error.what());
    } catch (const std::exception& error) {
        onlineError = fmt::format("Nakama; Failed to fetch user and/or team data: {}", error.what());
    }
    Log::Info(startUpLog);
    if (!IsBlank(onlineError)) Log::Error(onlineError);
}

Task<bool> NakamaInitializer::WaitInitializationAsync(int timeoutSeconds) {
    for (int waited = 0; waited < timeoutSeconds; ++waited) {
        if (IsInitialized()) co_return true;
        co_await WaitFor::Seconds(1);
    }
    co_return IsInitialized();
}

void NakamaInitializer::ClearSessionIfUnauthorized(const ApiResponseException& error) {
    if (error.StatusCode != Unauthorized || !Instance || !Instance->SessionProvider()) return;
    Instance->SessionProvider()->ClearSession();
}

bool NakamaInitializer::ValidateServerCertificate(const std::string& fingerprint) const {
    return ValidateServerCertificate(ModuleData(), fingerprint);
}

bool NakamaInitializer::ValidateServerCertificate(const NakamaModuleData& data, const std::string& fingerprint) {
    if (data.isCloud || !data.IsHttps()) return false;
    return fingerprint == data.expectedCertHash;
}

}  // namespace glimmer::online
