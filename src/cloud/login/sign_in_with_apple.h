#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "cloud/login/network_connection.h"

namespace glimmer::cloud {

/// Sign in with Apple. This platform has no bridge to it, so it is never offered (`AppleSignInAvailable`); a stored
/// token from elsewhere still logs in at start.
class SignInWithApple final : public NetworkConnection {
public:
    static constexpr std::string_view TokenName = "AppleUserId";

    enum class UserCredentialState { Revoked = 0, Authorized = 1, NotFound = 2 };
    enum class UserDetectionStatus { LikelyReal = 0, Unknown = 1, Unsupported = 2 };

    struct UserInfo {
        std::string userId, email, displayName, idToken, error;
        UserDetectionStatus userDetectionStatus = UserDetectionStatus::Unknown;
    };
    struct CallbackArgs {
        UserCredentialState credentialState = UserCredentialState::NotFound;
        UserInfo userInfo;
        /// Empty when there is none.
        std::optional<std::string> error;
    };
    using Callback = std::function<void(const CallbackArgs&)>;

    /// The device's Sign in with Apple. Its completions may come on any thread.
    class NativeBridge {
    public:
        virtual ~NativeBridge() = default;
        virtual void StartLogin() = 0;
        virtual void GetCredentialState(const std::string& userId) = 0;
    };
    /// None on this platform.
    static inline std::unique_ptr<NativeBridge> Bridge;

    Event<const CallbackArgs&> onLogin, onCredentialState, onError;

    static SignInWithApple* Instance();

    void OnCreate() override;
    void Update() override;

    void InitializeNetwork() override;
    void Login() override;
    /// Throws `std::logic_error` while another login is pending.
    void Login(Callback callback);
    void GetCredentialState(const std::string& userId);
    /// Throws `std::logic_error` while another request is pending.
    void GetCredentialState(const std::string& userId, Callback callback);
    void Logout() override;
    void LoggedSuccessful() override;
    void LoggedFailed() override;
    /// Apple has no friends list: throws.
    void GetFriendsPicture() override;
    bool HoldsLogin() const override;

    /// The bridge's completions, from any thread.
    static void LoginCompleted(int result, UserInfo info);
    static void GetCredentialStateCompleted(UserCredentialState state);

private:
    static inline Ref<SignInWithApple> _instance;
    static inline Callback s_LoginCompletedCallback, s_CredentialStateCallback;

    /// Raised on the main thread, every frame until empty.
    struct EventQueue {
        std::mutex mutex;
        std::deque<std::function<void()>> actions;
        void Push(std::function<void()> action);
        std::function<void()> Pop();
    };
    static EventQueue& s_EventQueue();

    void TriggerOnLoginEvent(const CallbackArgs& args);
    void TriggerCredentialStateEvent(const CallbackArgs& args);
    void TriggerOnErrorEvent(const CallbackArgs& args);
};

}  // namespace glimmer::cloud
