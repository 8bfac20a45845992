#pragma once

#include "cloud/login/network_connection.h"
#include "platform/graphics/art.h"
#include "platform/runtime/task.h"
#include "platform/services/facebook_client.h"

namespace glimmer::cloud {

/// The Facebook login, and the Graph calls for the player's picture and the friends' pictures.
class FacebookConnectionManager final : public NetworkConnection {
public:
    static constexpr std::string_view UserIdKey = "FacebookUserId";
    /// The permissions asked for at login.
    static constexpr std::array<std::string_view, 2> ReadPermissions{"public_profile", "email"};

    /// The Facebook user id of the current access token.
    static inline std::string userID;
    /// The friends-picture answer, for the friends' controller.
    static inline Event<const GraphResult&> FriendsPictureAnswered;

    /// Finds the one in the loaded scenes, or makes one.
    static FacebookConnectionManager* Instance();

    void OnCreate() override;
    void InitializeNetwork() override;
    void Login() override;
    void Logout() override;
    void LoggedSuccessful() override;
    void LoggedFailed() override;
    void GetFriendsPicture() override;
    bool HoldsLogin() const override { return FacebookClient::IsLoggedIn(); }

private:
    static inline Ref<FacebookConnectionManager> _instance;

    void OnInitComplete();
    Task<> RunLogin();
    Task<> RequestProfilePicture();
    Task<> RequestFriendsPicture();
};

}  // namespace glimmer::cloud
