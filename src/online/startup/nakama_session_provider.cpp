#include "online/startup/nakama_session_provider.h"

#include "foundation/time/default_date_time_now_provider.h"
#include "online/startup/facebook_helper.h"
#include "online/startup/nakama_initializer.h"
#include "online/startup/nakama_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/type_name.h"
#include "platform/storage/device_identity.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secrets.h"
#include "platform/text/strings.h"

namespace glimmer::online {
namespace {

constexpr int NotFound = 404, GrpcNotFound = 5;

SessionTask Ready(GameServerSession session) {
    co_return session;
}

std::string Described(const std::exception_ptr& error) {
    return fmt::format("({} : {})", NakamaUtil::TypeName(error), NakamaUtil::Message(error));
}

std::string DeepDescribed(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return fmt::format("({} : {})", NakamaUtil::TypeName(error), NakamaUtil::GetDeepExceptionMessage(caught));
    } catch (...) {
        return Described(error);
    }
}

}  // namespace

std::shared_ptr<NakamaSessionProvider> NakamaSessionProvider::Create(std::shared_ptr<const NakamaClientPair> client) {
    std::shared_ptr<NakamaSessionProvider> provider(new NakamaSessionProvider(std::move(client)));
    provider->InitializeSession();
    return provider;
}

void NakamaSessionProvider::InitializeSession() {
    const SessionTask session = Session();
    Log::Info("Initializing session... {}", session.IsDone() ? "RanToCompletion" : "WaitingForActivation");
}

std::string NakamaSessionProvider::CurrentUserId() {
    if (currentUserId.empty()) currentUserId = Preferences::GetString(UserIdKey);
    return currentUserId;
}

std::string NakamaSessionProvider::DeviceId() {
    if (!deviceId.empty()) return deviceId;
    deviceId = Preferences::GetString(DeviceIdKey);
    if (IsBlank(deviceId)) {
        deviceId = DeviceIdentity::UniqueIdentifier();
        Preferences::SetString(DeviceIdKey, deviceId);
    }
    return deviceId;
}

bool NakamaSessionProvider::IsExpired(const GameServerSession& session) {
    return DefaultDateTimeNowProvider::Instance().UtcNow().AddSeconds(-ExpiryGraceSeconds) > session.ExpireTime();
}

SessionTask NakamaSessionProvider::Session() {
    if (const auto token = Secrets::Get(SessionKey)) {
        if (const auto restored = GameServerSession::Restore(*token); restored && !IsExpired(*restored)) {
            if (!std::exchange(restoredLogged, true)) Log::Info("Session restored.");
            if (!restored->UserId().empty()) currentUserId = restored->UserId();
            if (!held) held = Ready(*restored);
            return held;
        }
    }
    if (held && !held.HasFailed()) {
        if (!held.IsDone()) return held;
        if (const auto& session = held.Result(); session && !IsExpired(*session)) return held;
    }
    held = Authenticate();
    return held;
}

SessionTask NakamaSessionProvider::Authenticate() {
    const auto self = shared_from_this();
    const SessionTask signIn = FacebookHelper::IsLoggedIn() ? AuthenticateFacebookAsync() : AuthenticateDeviceAsync();
    std::optional<GameServerSession> session;
    try {
        session = co_await signIn;
    } catch (...) {
        Log::Error("Session task has exception: {}", NakamaUtil::Message(std::current_exception()));
        throw;
    }
    if (!session) co_return session;
    if (!session->UserId().empty()) currentUserId = session->UserId();
    StoreSessionToken(*session);
    Log::Info("Stored session!");
    co_return session;
}

SessionTask NakamaSessionProvider::PrepareSessionForceAsync() {
    ClearSession();
    return Session();
}

void NakamaSessionProvider::ClearSession() {
    Secrets::Remove(SessionKey);
    held = {};
}

SessionTask NakamaSessionProvider::AuthenticateDeviceAsync() {
    const auto self = shared_from_this();
    try {
        co_return co_await client->AuthenticateDeviceAsync(DeviceId(), std::nullopt, true);
    } catch (...) {
        Log::Error("Caught (AuthenticateDeviceAsync()): {}", DeepDescribed(std::current_exception()));
    }
    co_return std::nullopt;
}

SessionTask NakamaSessionProvider::AuthenticateFacebookAsync() {
    const auto self = shared_from_this();
    bool linkAccount = false;
    try {
        if (co_await FacebookHelper::LogInAsync() == FacebookHelper::LoginState::NotLoggedIn) {
            throw std::runtime_error("User is not logged in to Facebook.");
        }
        co_return co_await client->AuthenticateFacebookAsync(FacebookToken(), std::nullopt, false, true,
                                                             FacebookAuthVars());
    } catch (const ApiResponseException& error) {
        if (error.StatusCode == NotFound && error.GrpcStatusCode == GrpcNotFound) {
            linkAccount = true;
        } else {
            Log::Error("Caught ApiResponseException (AuthenticateFacebookAsync()): ({} : {})",
                       platform::TypeName(typeid(error)), error.what());
        }
    } catch (...) {
        Log::Error("Caught (AuthenticateFacebookAsync()): {}", Described(std::current_exception()));
    }
    if (!linkAccount) co_return std::nullopt;
    Log::Info("Failed to authenticate (facebook). Trying to link account.");
    co_return co_await AuthenticateNewFacebookAccountAsync();
}

SessionTask NakamaSessionProvider::AuthenticateNewFacebookAccountAsync() {
    const auto self = shared_from_this();
    try {
        if (co_await FacebookHelper::LogInAsync() == FacebookHelper::LoginState::NotLoggedIn) {
            throw std::runtime_error("User is not logged in to Facebook.");
        }
        const std::optional<GameServerSession> device = co_await AuthenticateDeviceAsync();
        if (!device) throw std::runtime_error("No device session to link Facebook to.");
        co_await client->LinkFacebookAsync(*device, FacebookToken(), true);
        co_return co_await client->AuthenticateFacebookAsync(FacebookToken(), std::nullopt, false, true,
                                                             FacebookAuthVars());
    } catch (...) {
        Log::Error("Caught (AuthenticateNewFacebookAccountAsync()): {}", Described(std::current_exception()));
    }
    co_return std::nullopt;
}

Task<> NakamaSessionProvider::LinkFacebookAsync() {
    const auto self = shared_from_this();
    try {
        if (!FacebookHelper::IsLoggedIn()) throw std::runtime_error("User is not logged in to Facebook.");
        ClearSession();
        const std::optional<GameServerSession> session = co_await Session();
        if (!session) throw std::runtime_error("No session.");
        co_await LinkFacebookAsync(*session);
    } catch (...) {
        Log::Error("Caught (LinkFacebookAsync()): {}", NakamaUtil::Message(std::current_exception()));
    }
}

Task<> NakamaSessionProvider::LinkFacebookAsync(GameServerSession session) {
    const auto self = shared_from_this();
    try {
        if (!FacebookHelper::IsLoggedIn()) throw std::runtime_error("User is not logged in to Facebook.");
        co_await client->LinkFacebookAsync(session, FacebookToken(), true);
        const std::vector<ApiUser> users =
            co_await client->GetUsersAsync(session, GameServerClient::Ids{session.UserId()});
        if (users.empty()) throw std::runtime_error("User not found");
        UpdatePrefs(users.front().displayName, session.UserId());
    } catch (...) {
        Log::Error("Caught (LinkFacebookAsync): {}", DeepDescribed(std::current_exception()));
    }
}

Task<> NakamaSessionProvider::LogOutFacebookAsync() {
    const auto self = shared_from_this();
    if (!FacebookHelper::IsLoggedIn()) co_return;
    try {
        const std::optional<GameServerSession> session = co_await Session();
        if (!session) throw std::runtime_error("No session.");
        FacebookHelper::LogOut();
        const std::vector<ApiUser> users =
            co_await client->GetUsersAsync(*session, GameServerClient::Ids{session->UserId()});
        if (users.empty()) throw std::runtime_error("User not found");
        UpdatePrefs(users.front().displayName, session->UserId());
    } catch (...) {
        Log::Error(NakamaUtil::Message(std::current_exception()));
    }
}

Task<bool> NakamaSessionProvider::UpdateDisplayNameAsync(std::string displayName) {
    const auto self = shared_from_this();
    try {
        if (!NakamaUtil::IsDisplayNameValid(displayName)) {
            throw std::invalid_argument("Invalid display name: '" + displayName + "'");
        }
        const std::optional<GameServerSession> session = co_await Session();
        if (!session) throw std::runtime_error("No session.");
        co_await client->UpdateAccountAsync(*session, session->Username(), displayName);
        UpdatePrefs(displayName, session->UserId());
        co_return true;
    } catch (...) {
        Log::Error(NakamaUtil::Message(std::current_exception()));
    }
    co_return false;
}

Task<> NakamaSessionProvider::RefreshDisplayNameAsync() {
    const auto self = shared_from_this();
    try {
        const std::optional<GameServerSession> session = co_await Session();
        if (!session) throw std::runtime_error("No session.");
        const ApiAccount account = co_await client->GetAccountAsync(*session);
        UpdatePrefs(account.user.displayName, session->UserId());
    } catch (...) {
        Log::Error(NakamaUtil::Message(std::current_exception()));
    }
}

std::string NakamaSessionProvider::DisplayName() {
    return Preferences::GetString(DisplayNameKey);
}

bool NakamaSessionProvider::HasDisplayName() {
    return !IsBlank(DisplayName());
}

bool NakamaSessionProvider::HasUserId() {
    return !IsBlank(Preferences::GetString(UserIdKey));
}

std::string NakamaSessionProvider::UserId() {
    const NakamaInitializer* initializer = NakamaInitializer::Instance.Get();
    if (initializer && initializer->SessionProvider()) return initializer->SessionProvider()->CurrentUserId();
    return Preferences::GetString(UserIdKey);
}

void NakamaSessionProvider::UpdatePrefs(std::string_view displayName, std::string_view userId) {
    Preferences::SetString(DisplayNameKey, displayName);
    Preferences::SetString(UserIdKey, userId);
}

bool NakamaSessionProvider::IsFacebookAuthenticated(const GameServerSession& session) {
    return session.Vars().contains(std::string(IsFacebookAuth));
}

void NakamaSessionProvider::StoreSessionToken(const GameServerSession& session) {
    Secrets::Set(SessionKey, session.AuthToken());
}

std::string NakamaSessionProvider::FacebookToken() {
    return FacebookHelper::AccessToken();
}

}  // namespace glimmer::online
