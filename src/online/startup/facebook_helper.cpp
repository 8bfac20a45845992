#include "online/startup/facebook_helper.h"

namespace glimmer::online {

Task<bool> FacebookHelper::InitializeOnceAsync() {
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
    co_return IsLoggedIn() ? LoginState::JustLoggedIn : LoginState::NotLoggedIn;
}

}  // namespace glimmer::online
