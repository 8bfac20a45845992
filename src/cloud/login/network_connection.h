#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::cloud {

/// A social login. At most one is logged in to the backend at a time: each backend login sets its own flag and clears
/// the other's.
class NetworkConnection : public Component {
public:
    /// The last Apple identity token received, in memory only.
    static inline std::string userIDToken;

    bool LoggedIn = false;
    /// The player tapped for the login that runs now, so that its failure is told; a silent one at start or a retry
    /// is not.
    bool loginAsked = false;
    /// After this connection's backend login has succeeded; the cloud load has begun by then.
    Event<> OnDataCarrierConnect;
    Event<> OnLoginSuccessful;
    Event<> OnLoginFailed;
    Event<> OnLogout;

    void OnStart() override { InitializeNetwork(); }

    virtual void InitializeNetwork() = 0;
    /// Raises the hub's `LoadingStartActions`; the connections go on from there.
    virtual void Login();
    virtual void Logout() = 0;
    virtual void LoggedSuccessful() = 0;
    virtual void LoggedFailed() = 0;
    virtual void GetFriendsPicture() = 0;
    /// Whether the device still holds this connection's own login, whatever the backend answered.
    virtual bool HoldsLogin() const = 0;

    void InvokeDataConnectAction() { OnDataCarrierConnect.Raise(); }
};

}  // namespace glimmer::cloud
