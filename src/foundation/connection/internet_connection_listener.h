#pragma once

#include <string>

#include "foundation/connection/network_connection_checker.h"

namespace glimmer::inline foundation {

/// The game's connection checker: it probes with HTTP HEAD requests.
class InternetConnectionListener : public INetworkConnectionChecker {
public:
    static inline Ref<InternetConnectionListener> Instance;

    /// `CanConnect`, and false when there is no listener.
    static bool IsOnline() { return Instance && Instance->CanConnect(); }

    /// Taken from the settings unless given.
    std::string uri;

    void OnCreate() override;

private:
    Task<bool> Probe(int attempt) override;
};

}  // namespace glimmer::inline foundation
