/*
 * Runs Sign in with Apple through a platform Bridge and keeps the identity token in the secret
 * store. Login stores a callback and starts the Bridge, whose answer comes to LoginCompleted; this
 * moves to the main thread, stores the token, raises the success or failure event and then runs
 * the callback. The callbacks set by the one-argument overloads don't raise their events at once
 * but queue them for Update. One login and one credential request can be pending at a time, each
 * in its own static slot.
 */
#include "cloud/login/sign_in_with_apple.h"

#include <stdexcept>

#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/log.h"
#include "platform/runtime/main_thread.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/secrets.h"
#include "platform/text/strings.h"

namespace glimmer::cloud {

void SignInWithApple::EventQueue::Push(std::function<void()> action) {
    const std::lock_guard lock(mutex);
    actions.push_back(std::move(action));
}

std::function<void()> SignInWithApple::EventQueue::Pop() {
    const std::lock_guard lock(mutex);
    if (actions.empty()) return nullptr;
    // The action is moved out under the lock but run by the caller after it is released, so an
    // action can push another without a deadlock.
    std::function<void()> action = std::move(actions.front());
    actions.pop_front();
    return action;
}

SignInWithApple::EventQueue& SignInWithApple::s_EventQueue() {
    static EventQueue queue;
    return queue;
}

SignInWithApple* SignInWithApple::Instance() {
    if (!_instance) {
        const auto found = Scenes::FindAll<SignInWithApple>();
        if (!found.empty()) _instance = found.front();
    }
    if (!_instance) _instance = SceneObject::Create("SignInWithApple").Add<SignInWithApple>();
    _instance->Object().KeepAcrossScenes();
    return _instance.Get();
}

void SignInWithApple::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, _instance);
}

// Runs until the queue is empty, and so includes actions pushed by the ones it runs. Pop returns
// an empty function at the end, which stops the loop.
void SignInWithApple::Update() {
    while (const std::function<void()> action = s_EventQueue().Pop()) action();
}

void SignInWithApple::InitializeNetwork() {
    // A stored token is enough to go on from an earlier run; the Bridge isn't asked, and the
    // backend decides whether the token still holds.
    if (const std::optional<std::string> token = Secrets::Get(TokenName); token && !IsBlank(*token)) {
        LoggedSuccessful();
    }
}

void SignInWithApple::Login() {
    NetworkConnection::Login();
    Login([self = Ref(this)](const CallbackArgs& args) {
        if (self) self->TriggerOnLoginEvent(args);
    });
}

void SignInWithApple::Login(Callback callback) {
    if (s_LoginCompletedCallback) throw std::logic_error("Login called while another login is in progress");
    // Stored before the Bridge starts, so that the slot is filled however soon the answer comes.
    s_LoginCompletedCallback = std::move(callback);
    if (Bridge) return Bridge->StartLogin();
    // Without a Bridge the login fails by the usual path, which also empties the slot for the next
    // try.
    LoginCompleted(0, {.error = "Sign in with Apple is not available on this device"});
}

void SignInWithApple::GetCredentialState(const std::string& userId) {
    GetCredentialState(userId, [self = Ref(this)](const CallbackArgs& args) {
        if (self) self->TriggerCredentialStateEvent(args);
    });
}

void SignInWithApple::GetCredentialState(const std::string& userId, Callback callback) {
    if (s_CredentialStateCallback) {
        throw std::logic_error("Credential state fetch called while another request is in progress");
    }
    s_CredentialStateCallback = std::move(callback);
    if (Bridge) return Bridge->GetCredentialState(userId);
    // Without a Bridge the state is reported as NotFound, not as an error.
    GetCredentialStateCompleted(UserCredentialState::NotFound);
}

void SignInWithApple::LoginCompleted(int result, UserInfo info) {
    // The token and the game's state are the main thread's.
    MainThread::Run([result, info = std::move(info)]() mutable {
        CallbackArgs args;
        // Zero means failure and any other result success.
        if (result != 0) {
            userIDToken = info.idToken;
            // Must come before LoggedSuccessful, because the backend login that follows reads the
            // token from the secret store.
            Secrets::Set(TokenName, info.idToken);
            if (_instance) _instance->LoggedSuccessful();
            info.error.clear();
            args.userInfo = std::move(info);
        } else {
            if (_instance) _instance->LoggedFailed();
            args.error = info.error;
        }
        // The slot is emptied before the callback runs, so the callback may start another login
        // without meeting the logic_error.
        if (Callback callback = std::exchange(s_LoginCompletedCallback, nullptr)) callback(args);
    });
}

void SignInWithApple::GetCredentialStateCompleted(UserCredentialState state) {
    MainThread::Run([state] {
        if (Callback callback = std::exchange(s_CredentialStateCallback, nullptr)) {
            callback({.credentialState = state});
        }
    });
}

void SignInWithApple::TriggerOnLoginEvent(const CallbackArgs& args) {
    if (args.error) return TriggerOnErrorEvent(args);
    // The queued action runs in a later Update, when this component may be gone, hence the Ref and
    // its check.
    s_EventQueue().Push([self = Ref(this), args] {
        if (self) self->onLogin.Raise(args);
    });
}

void SignInWithApple::TriggerCredentialStateEvent(const CallbackArgs& args) {
    if (args.error) return TriggerOnErrorEvent(args);
    s_EventQueue().Push([self = Ref(this), args] {
        if (self) self->onCredentialState.Raise(args);
    });
}

void SignInWithApple::TriggerOnErrorEvent(const CallbackArgs& args) {
    s_EventQueue().Push([self = Ref(this), args] {
        if (_instance) _instance->LoggedFailed();
        if (self) self->onError.Raise(args);
    });
}

void SignInWithApple::LoggedSuccessful() {
    OnLoginSuccessful.Raise();
}

void SignInWithApple::LoggedFailed() {
    // Cleared before the event, so the next silent login isn't taken for one the player asked for.
    loginAsked = false;
    if (_instance) _instance->OnLoginFailed.Raise();
}

// Asks for the stored token and not for LoggedIn, so a login that still waits for the backend
// counts as held.
bool SignInWithApple::HoldsLogin() const {
    return !IsBlank(Secrets::Get(TokenName).value_or(""));
}

void SignInWithApple::Logout() {
    Log::Error("login false");
    LoggedIn = false;
    // With the token gone HoldsLogin is false, and a retry still due gives up instead of logging
    // in again.
    Secrets::Remove(TokenName);
    OnLogout.Raise();
}

void SignInWithApple::GetFriendsPicture() {
    // Code that works through the base class must not make this call on the Apple connection.
    throw std::logic_error("Sign in with Apple has no friends' pictures");
}

}  // namespace glimmer::cloud
