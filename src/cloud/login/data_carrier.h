#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/services/cloud_backend.h"

namespace glimmer::cloud {

class DataManager;
class PlayfabDataManager;

/// Whether the backend login is active; cloud saves run only while it is.
class DataCarrier : public Component {
public:
    static inline Ref<DataCarrier> Instance;

    bool LoggedIn = false;
    Ref<DataManager> dataManager;
    /// Raised on a failed backend login.
    Event<> OnLoadingComplete;

    void OnCreate() override;
    void InvokeLoadingCompleteAction() { OnLoadingComplete.Raise(); }
};

/// The carrier for the cloud backend of the title `titleID`.
class PlayfabConnectionManager final : public DataCarrier {
public:
    /// Empty: the setting "cloud.titleId".
    std::string titleID;

    void OnCreate() override;
    /// After a backend login: marks the carrier logged in and starts the cloud load.
    void OnInitialized(const Json& loginResult);
};

/// Whether the backend refused the login itself, for its token or its account; anything else, such as no answer or a
/// failing backend, says nothing of the login.
bool IsRefusedLogin(const CloudError& error);

/// The backend login that follows one social login. Only a refused one ends the social login: one that found the
/// backend unreachable or failing keeps it, and is tried again later in the run.
class PlayfabNetworkConnection : public Component {
public:
    /// Seconds before the first retry, doubled after each up to the last.
    static constexpr double FirstRetrySeconds = 20, LastRetrySeconds = 320;
    /// How often a device looks again whether it may retry: while offline, or while the player's own login runs.
    static constexpr double OfflineRetrySeconds = 5;

    Ref<PlayfabConnectionManager> playfabConnectionManager;

    void OnCreate() override;
    void OnDestroy() override;
    virtual void Login() = 0;
    /// Logs in again now, if a login that the device keeps is waiting for the backend.
    void RetryLogin();
    bool IsWaitingForBackend() const { return waitingForBackend; }

protected:
    virtual class NetworkConnection& Social() = 0;
    virtual void OnPlayfabAuthComplete(const Json& result) = 0;
    virtual void OnPlayfabAuthFailed(const CloudError& error) = 0;
    Task<> Finish(Task<CloudReply> login);
    /// For `OnPlayfabAuthFailed`, after the loading screen has been released.
    void EndOrKeepSocialLogin(const CloudError& error);

private:
    void ScheduleRetry(double seconds);

    bool running = false;
    bool waitingForBackend = false;
    /// Whether the backend login that ends now began as one the player asked for.
    bool endingAskedLogin = false;
    double retrySeconds = FirstRetrySeconds;
    RoutineHandle retry;
};

class PlayfabFacebookConnection final : public PlayfabNetworkConnection {
public:
    void Login() override;

protected:
    NetworkConnection& Social() override;
    void OnPlayfabAuthComplete(const Json& result) override;
    void OnPlayfabAuthFailed(const CloudError& error) override;
};

class PlayfabAppleConnection final : public PlayfabNetworkConnection {
public:
    static constexpr std::string_view PlayerIdKey = "ApplePlayfabUserID";

    void Login() override;

protected:
    NetworkConnection& Social() override;
    void OnPlayfabAuthComplete(const Json& result) override;
    void OnPlayfabAuthFailed(const CloudError& error) override;
};

}  // namespace glimmer::cloud
