#include "cloud/login/data_carrier.h"

#include "cloud/login/facebook_connection_manager.h"
#include "cloud/login/network_connection_manager.h"
#include "cloud/login/sign_in_with_apple.h"
#include "cloud/save/data_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secrets.h"

namespace glimmer::cloud {

void DataCarrier::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void PlayfabConnectionManager::OnCreate() {
    DataCarrier::OnCreate();
    if (Instance != this) return;
    if (!dataManager) dataManager = Object().Get<PlayfabDataManager>();
    if (!titleID.empty()) CloudBackend::SetTitleId(titleID);
}

void PlayfabConnectionManager::OnInitialized(const Json& loginResult) {
    Log::Info("DM - OnInitialized");
    LoggedIn = true;
    if (auto* manager = dynamic_cast<PlayfabDataManager*>(dataManager.Get())) manager->OnLogin(loginResult);
}

void PlayfabNetworkConnection::OnCreate() {
    playfabConnectionManager = Object().Get<PlayfabConnectionManager>();
    Social().OnLoginSuccessful.Subscribe(this, &PlayfabNetworkConnection::Login);
}

void PlayfabNetworkConnection::OnDestroy() {
    // The subscription ends with this component.
}

Task<> PlayfabNetworkConnection::Finish(Task<CloudReply> login) {
    const CloudReply reply = co_await login;
    if (!IsAlive()) co_return;
    if (reply.Succeeded()) {
        OnPlayfabAuthComplete(reply.data);
    } else {
        OnPlayfabAuthFailed(*reply.error);
    }
}

NetworkConnection& PlayfabFacebookConnection::Social() {
    return *FacebookConnectionManager::Instance();
}

void PlayfabFacebookConnection::Login() {
    Log::Info("DM - LoginWithFacebook");
    Finish(CloudBackend::LoginWithFacebook(FacebookClient::AccessToken(), true));
}

void PlayfabFacebookConnection::OnPlayfabAuthComplete(const Json& result) {
    Log::Info("DM - OnPlayfabFacebookAuthComplete");
    FacebookConnectionManager::Instance()->LoggedIn = true;
    SignInWithApple::Instance()->LoggedIn = false;
    if (playfabConnectionManager) playfabConnectionManager->OnInitialized(result);
    FacebookConnectionManager::Instance()->InvokeDataConnectAction();
}

void PlayfabFacebookConnection::OnPlayfabAuthFailed(const CloudError& error) {
    Log::Info("DM - OnPlayfabFacebookAuthFailed - {}", error.Report());
    if (playfabConnectionManager) playfabConnectionManager->InvokeLoadingCompleteAction();
    FacebookConnectionManager::Instance()->LoggedFailed();
}

NetworkConnection& PlayfabAppleConnection::Social() {
    return *SignInWithApple::Instance();
}

void PlayfabAppleConnection::Login() {
    Log::Info("DM - LoginWithApple");
    Finish(CloudBackend::LoginWithApple(Secrets::Get(SignInWithApple::TokenName).value_or(""), true));
}

void PlayfabAppleConnection::OnPlayfabAuthComplete(const Json& result) {
    Log::Info("DM - OnPlayfabAppleAuthComplete");
    FacebookConnectionManager::Instance()->LoggedIn = false;
    SignInWithApple::Instance()->LoggedIn = true;
    if (playfabConnectionManager) playfabConnectionManager->OnInitialized(result);
    SignInWithApple::Instance()->InvokeDataConnectAction();
    const Json& playerId = result["PlayFabId"];
    Preferences::SetString(PlayerIdKey, playerId.IsString() ? playerId.AsString() : "");
}

void PlayfabAppleConnection::OnPlayfabAuthFailed(const CloudError&) {
    Log::Info("DM - OnPlayfabAppleAuthFailed");
    if (playfabConnectionManager) playfabConnectionManager->InvokeLoadingCompleteAction();
    SignInWithApple::Instance()->LoggedFailed();
}

void NetworkConnectionManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    carrier = Object().Get<DataCarrier>();
    manager = Object().Get<DataManager>();
    networkConnections.clear();
    for (NetworkConnection* connection : Object().GetAll<NetworkConnection>()) {
        networkConnections.emplace_back(connection);
        connection->OnLogout.Subscribe(this, &NetworkConnectionManager::OnLogout);
    }
}

void NetworkConnectionManager::OnDestroy() {
    if (Instance != this) return;
    for (const Ref<NetworkConnection>& connection : networkConnections) {
        if (connection) connection->OnLogout.Unsubscribe(this);
    }
}

void NetworkConnectionManager::OnLogout() {
    Log::Info("DM - OnLogout");
    if (carrier) carrier->LoggedIn = false;
}

void NetworkConnectionManager::SaveData() {
    Log::Info("DM - Save data, logged in: {}", carrier && carrier->LoggedIn ? "True" : "False");
    if (!carrier || !carrier->LoggedIn || !manager) return;
    try {
        manager->Save();
    } catch (const std::exception& error) {
        Log::Error("Can't save data - {}", error.what());
    }
}

}  // namespace glimmer::cloud
