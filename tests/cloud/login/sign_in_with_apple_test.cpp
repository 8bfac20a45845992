/*
 * Drives the Apple login with a fake bridge that merely counts login requests, while the tests
 * deliver the answers through the static completion calls. Completions can wait for the main
 * thread's next step, so the tests step the runtime before they count events. The token lives in
 * the secret store, where a later run finds it.
 */
#include "cloud/login/sign_in_with_apple.h"

#include "platform/storage/secrets.h"
#include "tests/support/runtime_test.h"

namespace glimmer::cloud {
namespace {

/// The device's side of Sign in with Apple, answered by the test.
class FakeBridge final : public SignInWithApple::NativeBridge {
public:
    int logins = 0;
    void StartLogin() override { ++logins; }
    void GetCredentialState(const std::string&) override {}
};

class SignInWithAppleTest : public RuntimeTest {
protected:
    SignInWithAppleTest() {
        auto owned = std::make_unique<FakeBridge>();
        // The static Bridge owns the fake, so this pointer is good only until Bridge is reset.
        bridge = owned.get();
        SignInWithApple::Bridge = std::move(owned);
    }
    // Bridge is static and would otherwise carry this fake into the next test.
    ~SignInWithAppleTest() override { SignInWithApple::Bridge.reset(); }

    SignInWithApple& Apple() {
        SignInWithApple& apple = *SignInWithApple::Instance();
        Step();  // its start, which looks for a stored token, is behind it
        apple.OnLoginSuccessful.Subscribe(this, [this] { ++successes; });
        apple.OnLoginFailed.Subscribe(this, [this] { ++failures; });
        apple.onError.Subscribe(this, [this](const SignInWithApple::CallbackArgs&) { ++errors; });
        return apple;
    }

    FakeBridge* bridge = nullptr;
    int successes = 0, failures = 0, errors = 0;
};

TEST_F(SignInWithAppleTest, ALoginKeepsTheTokenInTheSecretStoreUntilTheLogout) {
    SignInWithApple& apple = Apple();
    apple.Login();
    EXPECT_EQ(bridge->logins, 1);
    // A first argument of 1 reports success, and 0 a failure.
    SignInWithApple::LoginCompleted(1, {.userId = "u1", .idToken = "apple-token"});
    Step();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Secrets::Get(SignInWithApple::TokenName), "apple-token");
    EXPECT_EQ(NetworkConnection::userIDToken, "apple-token");

    apple.LoggedIn = true;
    apple.Logout();
    EXPECT_FALSE(apple.LoggedIn);
    EXPECT_FALSE(Secrets::Get(SignInWithApple::TokenName));
}

// A login and a credential query each have their own pending slot, so one of each may wait at the
// same time while a second of either kind throws. Completion frees the slot for the next login.
TEST_F(SignInWithAppleTest, ASecondLoginWhileOneIsPendingIsRefusedAndTheFirstGoesOn) {
    SignInWithApple& apple = Apple();
    apple.Login([](const SignInWithApple::CallbackArgs&) {});
    EXPECT_THROW(apple.Login([](const SignInWithApple::CallbackArgs&) {}), std::logic_error);
    apple.GetCredentialState("u1", [](const SignInWithApple::CallbackArgs&) {});
    EXPECT_THROW(apple.GetCredentialState("u1", [](const SignInWithApple::CallbackArgs&) {}), std::logic_error);
    SignInWithApple::LoginCompleted(1, {.idToken = "t"});
    SignInWithApple::GetCredentialStateCompleted(SignInWithApple::UserCredentialState::Authorized);
    EXPECT_EQ(successes, 1);
    EXPECT_NO_THROW(apple.Login([](const SignInWithApple::CallbackArgs&) {}));
}

TEST_F(SignInWithAppleTest, AFailedLoginIsHeardTwiceAndOnceAsAnError) {
    SignInWithApple& apple = Apple();
    apple.Login();
    SignInWithApple::LoginCompleted(0, {.error = "cancelled"});
    // The first failure is heard within the completion call, and the second, with the error, in
    // the next step.
    EXPECT_EQ(failures, 1);
    Step();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(Secrets::Get(SignInWithApple::TokenName));
}

// Without a bridge the login must fail by itself, as no answer can come. A stored token needs no
// bridge, so InitializeNetwork logs in with it at once.
TEST_F(SignInWithAppleTest, WithoutABridgeALoginFailsAndAStoredTokenStillLogsIn) {
    SignInWithApple::Bridge.reset();
    SignInWithApple& apple = Apple();
    apple.Login();
    Step();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 0);

    Secrets::Set(SignInWithApple::TokenName, "from-another-run");
    apple.InitializeNetwork();
    EXPECT_EQ(successes, 1);
}

TEST_F(SignInWithAppleTest, ACompletionFromAnotherThreadIsHeardOnTheMainThread) {
    SignInWithApple& apple = Apple();
    apple.Login();
    // The join makes sure the completion call is over, so the 0 below means that it is waiting for
    // the main thread and not that it is late.
    std::thread([] { SignInWithApple::LoginCompleted(1, {.idToken = "threaded"}); }).join();
    EXPECT_EQ(successes, 0);
    Step();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Secrets::Get(SignInWithApple::TokenName), "threaded");
    EXPECT_THROW(apple.GetFriendsPicture(), std::logic_error);
}

}  // namespace
}  // namespace glimmer::cloud
