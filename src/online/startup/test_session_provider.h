#pragma once

#include <memory>
#include <optional>
#include <string>

#include "online/startup/nakama_client_pair.h"
#include "online/startup/session_provider.h"

namespace glimmer::online {

/// Signs in with the test account's e-mail and password in place of the device or Facebook, for testers. The session
/// is kept in memory; its token is stored as the normal provider stores one, but never read back.
class TestSessionProvider final : public ISessionProvider, public std::enable_shared_from_this<TestSessionProvider> {
public:
    static std::shared_ptr<TestSessionProvider> Create(std::shared_ptr<const NakamaClientPair> client,
                                                       std::string email, std::string password);

    std::string CurrentUserId() override { return currentUserId; }
    void SetCurrentUserId(std::string userId) override { currentUserId = std::move(userId); }
    /// Only labels the start-up log.
    std::string DeviceId() override;
    SessionTask Session() override;
    SessionTask PrepareSessionAsync() override { return Session(); }
    SessionTask PrepareSessionForceAsync() override { return Session(); }
    void ClearSession() override;
    Task<bool> UpdateDisplayNameAsync(std::string displayName) override;
    /// This provider has none: it fails at once.
    Task<> RefreshDisplayNameAsync() override;
    Task<> LogOutFacebookAsync() override;
    Task<> LinkFacebookAsync() override;

private:
    TestSessionProvider(std::shared_ptr<const NakamaClientPair> client, std::string email, std::string password)
        : client(std::move(client)), email(std::move(email)), password(std::move(password)) {}

    SessionTask Authenticate();

    std::shared_ptr<const NakamaClientPair> client;
    std::string email, password;
    std::optional<GameServerSession> actualSession;
    SessionTask session;
    std::string currentUserId, deviceId;
};

}  // namespace glimmer::online
