#pragma once

#include <vector>

#include "cloud/login/data_carrier.h"
#include "cloud/login/network_connection.h"

namespace glimmer::cloud {

/// Ties the logins to the cloud save, and holds the one save call of the whole game.
class NetworkConnectionManager final : public Component {
public:
    static inline Ref<NetworkConnectionManager> Instance;
    static inline std::vector<Ref<NetworkConnection>> networkConnections;
    /// A login has started.
    static inline Event<> LoadingStartActions;
    /// A load or a save has ended.
    static inline Event<> LoadingFinishedActions;
    /// The cloud holds no file for this account.
    static inline Event<> NewUserActions;

    static DataCarrier* dataCarrier() { return carrier.Get(); }
    static DataManager* dataManager() { return manager.Get(); }

    /// Does nothing unless a backend login is active.
    static void SaveData();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Ref<DataCarrier> carrier;
    static inline Ref<DataManager> manager;

    void OnLogout();
};

}  // namespace glimmer::cloud
