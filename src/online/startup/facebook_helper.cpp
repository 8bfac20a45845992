/*
 * Runs the Facebook sign-in through the replaceable functions in the shared Client: initialize if
 * needed, skip the login if one exists, else log in and look again.
 */
#include "online/startup/facebook_helper.h"

#include "platform/services/facebook_client.h"

namespace glimmer::online {
namespace {

// The callback holds its own copy of the source, since it may run after this function has
// returned.
Task<> InitializePlatform() {
    TaskSource<> done;
    platform::FacebookClient::Init([done] { done.SetResult(); }, {});
    return done.GetTask();
}

Task<> LogInOnPlatform(std::vector<std::string> permissions) {
    co_await platform::FacebookClient::LogInWithReadPermissions(std::move(permissions));
}

}  // namespace

FacebookClient FacebookHelper::PlatformClient() {
    return {.isInitialized = &platform::FacebookClient::IsInitialized,
            .isLoggedIn = &platform::FacebookClient::IsLoggedIn,
            .initialize = &InitializePlatform,
            .logIn = &LogInOnPlatform,
            .logOut = &platform::FacebookClient::LogOut,
            .accessToken = &platform::FacebookClient::AccessToken};
}

Task<bool> FacebookHelper::InitializeOnceAsync() {
    // False also when no initialize function is set, so false alone does not mean ready.
    if (!Client.initialize || (Client.isInitialized && Client.isInitialized())) co_return false;
    co_await Client.initialize();
    co_return true;
}

Task<FacebookHelper::LoginState> FacebookHelper::LogInAsync() {
    return LogInAsync({Permissions.begin(), Permissions.end()});
}

Task<FacebookHelper::LoginState> FacebookHelper::LogInAsync(std::vector<std::string> permissions) {
    co_await InitializeOnceAsync();
    if (IsLoggedIn()) co_return LoginState::AlreadyLoggedIn;
    if (!Client.logIn) co_return LoginState::NotLoggedIn;
    co_await Client.logIn(std::move(permissions));
    // The login's end says nothing about its outcome, so the state is asked again; a cancelled
    // window gives NotLoggedIn.
    co_return IsLoggedIn() ? LoginState::JustLoggedIn : LoginState::NotLoggedIn;
}

}  // namespace glimmer::online
