#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/task.h"

namespace glimmer::online {

/// The Facebook client, as the game-server sign-in needs it. While it is empty nobody is logged in, and every sign-in
/// goes by the device.
struct FacebookClient {
    std::function<bool()> isInitialized, isLoggedIn;
    std::function<Task<>()> initialize;
    /// Ends when the login window has answered, whatever it said.
    std::function<Task<>(std::vector<std::string> permissions)> logIn;
    std::function<void()> logOut;
    std::function<std::string()> accessToken;
};

class FacebookHelper {
public:
    enum class LoginState { NotLoggedIn, AlreadyLoggedIn, JustLoggedIn };

    static constexpr std::array<std::string_view, 3> Permissions = {"public_profile", "email", "user_friends"};
    static inline FacebookClient Client;

    /// The platform's Facebook client, whose login the cloud's login buttons make: once the player has logged in
    /// there, the game server is signed in to by Facebook.
    static FacebookClient PlatformClient();

    static bool IsLoggedIn() { return Client.isLoggedIn && Client.isLoggedIn(); }
    static std::string AccessToken() { return Client.accessToken ? Client.accessToken() : ""; }
    static void LogOut() {
        if (Client.logOut) Client.logOut();
    }

    /// False at once when the client is ready already.
    static Task<bool> InitializeOnceAsync();
    static Task<LoginState> LogInAsync();
    static Task<LoginState> LogInAsync(std::vector<std::string> permissions);
};

}  // namespace glimmer::online
