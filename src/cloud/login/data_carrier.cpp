/*
 * Carries a social login on to the cloud backend and lets cloud saves run only after that
 * succeeds. A social connection raises OnLoginSuccessful, the backend connection subscribed to it
 * calls Login, and Finish awaits the reply and hands it to the success or failure handler. Success
 * sets the LoggedIn flags and starts the cloud load. Failure either ends the social login or keeps
 * it with waitingForBackend set. A kept login comes back through RetryLogin, called by a timer or
 * by SaveData, which raises the social success again and so takes the same path.
 */
#include "cloud/login/data_carrier.h"

#include <algorithm>
#include <array>

#include "cloud/login/facebook_connection_manager.h"
#include "cloud/login/network_connection_manager.h"
#include "cloud/login/sign_in_with_apple.h"
#include "cloud/save/data_manager.h"
#include "foundation/connection/internet_connection_listener.h"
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
    // Only the component that holds Instance after the base call goes on, so a duplicate doesn't
    // set the title.
    if (Instance != this) return;
    if (!dataManager) dataManager = Object().Get<PlayfabDataManager>();
    if (!titleID.empty()) CloudBackend::SetTitleId(titleID);
}

void PlayfabConnectionManager::OnInitialized(const Json& loginResult) {
    Log::Info("DM - OnInitialized");
    // Goes up before the load starts, because SaveData turns away every save while it is false.
    LoggedIn = true;
    // With no data manager, or one of another type, the cast gives null: the login counts but no
    // cloud load starts.
    if (auto* manager = dynamic_cast<PlayfabDataManager*>(dataManager.Get())) manager->OnLogin(loginResult);
}

void PlayfabNetworkConnection::OnCreate() {
    playfabConnectionManager = Object().Get<PlayfabConnectionManager>();
    // Tapped logins, silent ones at start and retries all arrive through this one event.
    Social().OnLoginSuccessful.Subscribe(this, &PlayfabNetworkConnection::Login);
}

void PlayfabNetworkConnection::OnDestroy() {
    // The subscription ends with this component.
}

// Both the status and the error code must match. Status 400 with code 1001 is a refusal, while 503
// with 1001 is not, nor is 400 with a code outside the list. A wrong entry here would end logins
// that a retry could still save.
bool IsRefusedLogin(const CloudError& error) {
    constexpr std::array RefusedCodes{
        1001,  // AccountNotFound
        1002,  // AccountBanned
        1013,  // InvalidFacebookToken
        1273,  // InvalidSignature, of an Apple identity token
        1324,  // InvalidSignatureTime
        1501,  // AppleNotEnabledForTitle: this title takes no Apple login at all
    };
    return error.code >= 400 && error.code < 500 &&
           std::ranges::find(RefusedCodes, error.errorCode) != RefusedCodes.end();
}

Task<> PlayfabNetworkConnection::Finish(Task<CloudReply> login) {
    // Set before the wait, so that RetryLogin does nothing while a reply is outstanding.
    running = true;
    // A player may tap to log in while a retry waits for its answer: that answer is not theirs to be told.
    const bool asked = Social().loginAsked;
    const CloudReply reply = co_await login;
    // The component can be destroyed during the wait, and then no member may be touched.
    if (!IsAlive()) co_return;
    running = false;
    // The failure handlers receive only the error, so the flag reaches EndOrKeepSocialLogin
    // through this member.
    endingAskedLogin = asked;
    if (reply.Succeeded()) {
        waitingForBackend = false;
        // The next outage starts again at 20 s, however long the last one had made the delay.
        retrySeconds = FirstRetrySeconds;
        retry.Stop();
        // A tap made during a silent login leaves `asked` false, and its own flag stays up for its
        // own reply.
        if (asked) Social().loginAsked = false;
        OnPlayfabAuthComplete(reply.data);
    } else {
        OnPlayfabAuthFailed(*reply.error);
    }
}

// Failures in a row are retried after 20, 40, 80, 160 and 320 s, and from then on every 320 s. The
// current delay is scheduled first and doubled afterwards. A refusal schedules nothing and goes to
// the social connection, whose LoggedFailed clears loginAsked and raises OnLoginFailed.
void PlayfabNetworkConnection::EndOrKeepSocialLogin(const CloudError& error) {
    NetworkConnection& social = Social();
    if (IsRefusedLogin(error)) {
        waitingForBackend = false;
        return social.LoggedFailed();
    }
    Log::Info("DM - The login stays on the device and is tried again in {} s", retrySeconds);
    waitingForBackend = true;
    ScheduleRetry(retrySeconds);
    retrySeconds = std::min(retrySeconds * 2, LastRetrySeconds);
    // Only a login that the player asked for is told: the buttons and the loading screen wait on it.
    if (endingAskedLogin && std::exchange(social.loginAsked, false)) social.OnLoginFailed.Raise();
}

void PlayfabNetworkConnection::ScheduleRetry(double seconds) {
    // One handle holds the timer, so the pending one is stopped before it is replaced and at most
    // one retry is due.
    retry.Stop();
    retry = After(seconds, [this] { RetryLogin(); });
}

void PlayfabNetworkConnection::RetryLogin() {
    if (!waitingForBackend || running) return;
    NetworkConnection& social = Social();
    // Nothing is left to retry once the device has dropped the login, or once the backend login is
    // active, be it through the other connection.
    if (!social.HoldsLogin() || (playfabConnectionManager && playfabConnectionManager->LoggedIn)) {
        waitingForBackend = false;
        return;
    }
    // A login that the player asked for is under way, on its own page or at the backend: its result is theirs to see,
    // and a retry now would tell its failure for it.
    if (social.loginAsked || !InternetConnectionListener::IsOnline()) return ScheduleRetry(OfflineRetrySeconds);
    // SaveData can get here before the timer fires; left running, the timer would start a further
    // attempt.
    retry.Stop();
    Log::Info("DM - Logging in to the backend again");
    // The same silent login as at start, which the backend login follows.
    social.LoggedSuccessful();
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
    // Both flags are set before InvokeDataConnectAction, since its listeners choose the login
    // buttons from them. OnInitialized comes in between, so that the cloud load has begun when
    // they hear of it.
    FacebookConnectionManager::Instance()->LoggedIn = true;
    SignInWithApple::Instance()->LoggedIn = false;
    if (playfabConnectionManager) playfabConnectionManager->OnInitialized(result);
    FacebookConnectionManager::Instance()->InvokeDataConnectAction();
}

void PlayfabFacebookConnection::OnPlayfabAuthFailed(const CloudError& error) {
    Log::Info("DM - OnPlayfabFacebookAuthFailed - {}", error.Report());
    if (playfabConnectionManager) playfabConnectionManager->InvokeLoadingCompleteAction();
    EndOrKeepSocialLogin(error);
}

NetworkConnection& PlayfabAppleConnection::Social() {
    return *SignInWithApple::Instance();
}

void PlayfabAppleConnection::Login() {
    Log::Info("DM - LoginWithApple");
    // With no stored token an empty string is sent, and the failure takes the usual path.
    Finish(CloudBackend::LoginWithApple(Secrets::Get(SignInWithApple::TokenName).value_or(""), true));
}

void PlayfabAppleConnection::OnPlayfabAuthComplete(const Json& result) {
    Log::Info("DM - OnPlayfabAppleAuthComplete");
    FacebookConnectionManager::Instance()->LoggedIn = false;
    SignInWithApple::Instance()->LoggedIn = true;
    if (playfabConnectionManager) playfabConnectionManager->OnInitialized(result);
    SignInWithApple::Instance()->InvokeDataConnectAction();
    const Json& playerId = result["PlayFabId"];
    // An id that isn't a string is stored as empty text, which replaces the id of an earlier
    // login.
    Preferences::SetString(PlayerIdKey, playerId.IsString() ? playerId.AsString() : "");
}

void PlayfabAppleConnection::OnPlayfabAuthFailed(const CloudError& error) {
    Log::Info("DM - OnPlayfabAppleAuthFailed");
    if (playfabConnectionManager) playfabConnectionManager->InvokeLoadingCompleteAction();
    EndOrKeepSocialLogin(error);
}

void NetworkConnectionManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    carrier = Object().Get<DataCarrier>();
    manager = Object().Get<DataManager>();
    // The list is static and outlives the component, so entries of an earlier manager are dropped
    // before it is filled again.
    networkConnections.clear();
    for (NetworkConnection* connection : Object().GetAll<NetworkConnection>()) {
        networkConnections.emplace_back(connection);
        connection->OnLogout.Subscribe(this, &NetworkConnectionManager::OnLogout);
    }
}

void NetworkConnectionManager::OnDestroy() {
    // A duplicate left OnCreate before it subscribed, and must not take down the subscriptions of
    // the real one.
    if (Instance != this) return;
    for (const Ref<NetworkConnection>& connection : networkConnections) {
        if (connection) connection->OnLogout.Unsubscribe(this);
    }
}

void NetworkConnectionManager::OnLogout() {
    Log::Info("DM - OnLogout");
    // Cloud saves stop here for a logout of either kind, since SaveData checks this flag.
    if (carrier) carrier->LoggedIn = false;
}

void NetworkConnectionManager::SaveData() {
    Log::Info("DM - Save data, logged in: {}", carrier && carrier->LoggedIn ? "True" : "False");
    // A kept login that waits for the backend logs in now; its load then saves what the device has.
    if (carrier && !carrier->LoggedIn && Instance) {
        // RetryLogin only starts a login. When the answer comes later, this call ends at the next
        // check without saving.
        for (PlayfabNetworkConnection* connection : Instance->Object().GetAll<PlayfabNetworkConnection>())
            connection->RetryLogin();
    }
    if (!carrier || !carrier->LoggedIn || !manager) return;
    try {
        manager->Save();
    } catch (const std::exception& error) {
        Log::Error("Can't save data - {}", error.what());
    }
}

}  // namespace glimmer::cloud
