#include "online/startup/test_session_provider.h"

#include "online/startup/facebook_helper.h"
#include "online/startup/nakama_session_provider.h"
#include "online/startup/nakama_util.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"

namespace glimmer::online {
namespace {

SessionTask Ready(GameServerSession session) {
    co_return session;
}

}  // namespace

std::shared_ptr<TestSessionProvider> TestSessionProvider::Create(std::shared_ptr<const NakamaClientPair> client,
                                                                 std::string email, std::string password) {
    return std::shared_ptr<TestSessionProvider>(
        new TestSessionProvider(std::move(client), std::move(email), std::move(password)));
}

std::string TestSessionProvider::DeviceId() {
    // The host platform as the game sees it: a phone.
    if (deviceId.empty()) deviceId = "TEST_Android";
    return deviceId;
}

SessionTask TestSessionProvider::Session() {
    if (actualSession) {
        if (const auto restored = GameServerSession::Restore(actualSession->AuthToken());
            restored && !NakamaSessionProvider::IsExpired(*restored)) {
            Log::Info("Session restored.");
            if (!restored->UserId().empty()) currentUserId = restored->UserId();
            if (!session) session = Ready(*restored);
            return session;
        }
    }
    if (session && !session.HasFailed()) {
        if (!session.IsDone()) return session;
        if (const auto& kept = session.Result(); kept && !NakamaSessionProvider::IsExpired(*kept)) return session;
    }
    session = Authenticate();
    return session;
}

SessionTask TestSessionProvider::Authenticate() {
    const auto self = shared_from_this();
    const Task<GameServerSession> signIn = client->AuthenticateEmailAsync(email, password, std::nullopt, true);
    try {
        const GameServerSession signedIn = co_await signIn;
        if (!signedIn.UserId().empty()) currentUserId = signedIn.UserId();
        actualSession = signedIn;
        NakamaSessionProvider::StoreSessionToken(signedIn);
        Log::Info("Stored session!");
        co_return signedIn;
    } catch (...) {
        Log::Error("Session task has exception: {}", NakamaUtil::Message(std::current_exception()));
        throw;
    }
}

void TestSessionProvider::ClearSession() {
    actualSession.reset();
    session = {};
}

Task<bool> TestSessionProvider::UpdateDisplayNameAsync(std::string displayName) {
    const auto self = shared_from_this();
    if (!NakamaUtil::IsDisplayNameValid(displayName)) {
        Log::Error("Invalid display name: '{}'", displayName);
        co_return false;
    }
    try {
        const std::optional<GameServerSession> signedIn = co_await Session();
        if (!signedIn) throw std::runtime_error("No session");
        co_await client->UpdateAccountAsync(*signedIn, signedIn->Username(), displayName);
        NakamaSessionProvider::UpdatePrefs(displayName, signedIn->UserId());
        co_return true;
    } catch (...) {
        Log::Error(NakamaUtil::Message(std::current_exception()));
    }
    co_return false;
}

Task<> TestSessionProvider::RefreshDisplayNameAsync() {
    throw std::logic_error("The test account has no display name to refresh");
    co_return;
}

Task<> TestSessionProvider::LogOutFacebookAsync() {
    try {
        if (FacebookHelper::IsLoggedIn()) FacebookHelper::LogOut();
    } catch (...) {
        Log::Error(NakamaUtil::Message(std::current_exception()));
    }
    co_return;
}

Task<> TestSessionProvider::LinkFacebookAsync() {
    const auto self = shared_from_this();
    try {
        const std::optional<GameServerSession> signedIn = co_await Session();
        if (!signedIn) throw std::runtime_error("No session");
        co_await client->LinkFacebookAsync(*signedIn, FacebookHelper::AccessToken(), true);
        const std::vector<ApiUser> users =
            co_await client->GetUsersAsync(*signedIn, GameServerClient::Ids{signedIn->UserId()});
        if (users.empty()) {
            Log::Error("User not found");
        } else {
            Preferences::SetString(NakamaSessionProvider::DisplayNameKey, users.front().displayName);
            Preferences::SetString(NakamaSessionProvider::UserIdKey, signedIn->UserId());
        }
    } catch (...) {
        Log::Error(NakamaUtil::Message(std::current_exception()));
    }
}

}  // namespace glimmer::online
