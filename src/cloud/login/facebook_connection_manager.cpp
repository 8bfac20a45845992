/*
 * Runs the Facebook login and reports its outcome through the events of NetworkConnection. At
 * start the SDK is initialized, and a login it still holds goes to LoggedSuccessful without a tap;
 * a tapped login runs the permission dialog in RunLogin first. Both raise OnLoginSuccessful, which
 * the backend login follows. LoggedIn isn't set here on success: it speaks of the backend login,
 * and only the logout clears it here.
 */
#include "cloud/login/facebook_connection_manager.h"

#include "cloud/login/network_connection_manager.h"
#include "cloud/login/network_ui_controller.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::cloud {

void NetworkConnection::Login() {
    loginAsked = true;
    NetworkConnectionManager::LoadingStartActions.Raise();
}

FacebookConnectionManager* FacebookConnectionManager::Instance() {
    if (!_instance) {
        const auto found = Scenes::FindAll<FacebookConnectionManager>();
        if (!found.empty()) _instance = found.front();
    }
    // With none in the scenes a new one is made, so callers use the result without a null check.
    if (!_instance) _instance = SceneObject::Create("FacebookConnectionManager").Add<FacebookConnectionManager>();
    _instance->Object().KeepAcrossScenes();
    return _instance.Get();
}

void FacebookConnectionManager::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, _instance);
}

void FacebookConnectionManager::InitializeNetwork() {
    // An SDK that is already initialized skips Init and takes the same last step, OnInitComplete.
    if (FacebookClient::IsInitialized()) {
        FacebookClient::ActivateApp();
        return OnInitComplete();
    }
    FacebookClient::Init(
        [self = Ref(this)] {
            if (self) self->OnInitComplete();
        },
        [](bool showing) { Log::Info("Is game showing? {}", showing ? "True" : "False"); });
}

void FacebookConnectionManager::OnInitComplete() {
    // A login from an earlier run goes on without a tap.
    if (FacebookClient::IsLoggedIn()) LoggedSuccessful();
}

void FacebookConnectionManager::Login() {
    NetworkConnection::Login();
    FacebookClient::ActivateApp();
    RunLogin();
}

Task<> FacebookConnectionManager::RunLogin() {
    std::vector<std::string> permissions(ReadPermissions.begin(), ReadPermissions.end());
    const FacebookLoginResult result = co_await FacebookClient::LogInWithReadPermissions(std::move(permissions));
    if (!IsAlive()) co_return;
    std::string text;
    // An error, a cancel and an empty answer each end in LoggedFailed. Only a non-empty answer
    // with neither error nor cancel counts as a login.
    if (!result.error.empty()) {
        text = result.error;
    } else if (result.cancelled) {
        text = result.rawResult;
    } else if (result.rawResult.empty()) {
        text = "Empty Response\n";
    } else {
        Log::Info("Success Response:\n{}", result.rawResult);
        co_return LoggedSuccessful();
    }
    Log::Info(text);
    LoggedFailed();
}

void FacebookConnectionManager::LoggedSuccessful() {
    // Must come before the picture request, which builds its path from userID.
    userID = FacebookClient::UserId();
    // The first stored id stays until Logout deletes the key; a later login without a logout
    // doesn't overwrite it.
    if (IsBlank(Preferences::GetString(UserIdKey))) Preferences::SetString(UserIdKey, userID);
    // The picture is fetched beside the login, and its failure is only logged.
    RequestProfilePicture();
    OnLoginSuccessful.Raise();
}

Task<> FacebookConnectionManager::RequestProfilePicture() {
    const GraphResult result = co_await FacebookClient::Get("/v13.0/" + userID + "/picture?type=normal");
    if (result.error.empty() && result.texture) {
        Log::Info("inside ProfilePhotoCallback success");
        if (NetworkUIController::Instance) NetworkUIController::Instance->SetProfilePicture(result.texture);
    } else {
        Log::Error("inside ProfilePhotoCallback error");
        Log::Error(result.error.empty() ? "No picture came" : result.error);
    }
}

void FacebookConnectionManager::LoggedFailed() {
    loginAsked = false;
    // Logging out first means listeners get OnLogout and then OnLoginFailed, and find LoggedIn
    // already false at both.
    if (FacebookClient::IsLoggedIn()) Logout();
    OnLoginFailed.Raise();
}

void FacebookConnectionManager::Logout() {
    LoggedIn = false;
    Preferences::DeleteKey(UserIdKey);
    FacebookClient::LogOut();
    // Raised last, because listeners read LoggedIn to choose the buttons.
    OnLogout.Raise();
}

void FacebookConnectionManager::GetFriendsPicture() {
    RequestFriendsPicture();
}

Task<> FacebookConnectionManager::RequestFriendsPicture() {
    const GraphResult result = co_await FacebookClient::Get("me/friends?fields=picture.width(100).height(100)");
    FriendsPictureAnswered.Raise(result);
}

}  // namespace glimmer::cloud
