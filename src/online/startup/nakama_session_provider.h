#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "online/startup/nakama_client_pair.h"
#include "online/startup/session_provider.h"

namespace glimmer::online {

/// Signs the player in by the device, or by Facebook when the player is logged in there, and keeps the token in the
/// device's credential store so that a restart needs no request. The user id and display name are plain preferences.
class NakamaSessionProvider final : public ISessionProvider,
                                    public std::enable_shared_from_this<NakamaSessionProvider> {
public:
    static constexpr std::string_view SessionKey = "nakama.session";
    static constexpr std::string_view DeviceIdKey = "nakama.deviceId";
    static constexpr std::string_view UserIdKey = "nakama.userId";
    static constexpr std::string_view DisplayNameKey = "nakama.displayName";
    static constexpr std::string_view IsFacebookAuth = "isFacebook";
    /// A session is taken as expired only this long after its expiry time.
    static constexpr int ExpiryGraceSeconds = 120;

    static GameServerClient::Vars FacebookAuthVars() { return {{std::string(IsFacebookAuth), "true"}}; }

    /// Starts the first sign-in at once, unless a kept token is still good.
    static std::shared_ptr<NakamaSessionProvider> Create(std::shared_ptr<const NakamaClientPair> client);

    std::string CurrentUserId() override;
    void SetCurrentUserId(std::string userId) override { currentUserId = std::move(userId); }
    std::string DeviceId() override;
    SessionTask Session() override;
    SessionTask PrepareSessionAsync() override { return Session(); }
    SessionTask PrepareSessionForceAsync() override;
    void ClearSession() override;
    Task<bool> UpdateDisplayNameAsync(std::string displayName) override;
    Task<> RefreshDisplayNameAsync() override;
    Task<> LogOutFacebookAsync() override;
    Task<> LinkFacebookAsync() override;
    Task<> LinkFacebookAsync(GameServerSession session);

    static std::string DisplayName();
    static bool HasDisplayName();
    static bool HasUserId();
    /// The user id of the start-up's session provider, or the stored one when there is none.
    static std::string UserId();
    static void UpdatePrefs(std::string_view displayName, std::string_view userId);
    static bool IsFacebookAuthenticated(const GameServerSession& session);
    static void StoreSessionToken(const GameServerSession& session);
    static std::string FacebookToken();
    /// The expiry rule of every kept session: the device clock, less the grace, is past its expiry time.
    static bool IsExpired(const GameServerSession& session);

private:
    explicit NakamaSessionProvider(std::shared_ptr<const NakamaClientPair> client) : client(std::move(client)) {}

    void InitializeSession();
    SessionTask Authenticate();
    SessionTask AuthenticateDeviceAsync();
    SessionTask AuthenticateFacebookAsync();
    SessionTask AuthenticateNewFacebookAccountAsync();

    std::shared_ptr<const NakamaClientPair> client;
    std::string deviceId, currentUserId;
    SessionTask held;
    bool restoredLogged = false;
};

}  // namespace glimmer::online
