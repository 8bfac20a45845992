#pragma once

#include <string>

#include "foundation/connection/network_connection_checker.h"

namespace glimmer::inline foundation {

/// A connection checker that probes with an ICMP echo.
class InternetConnectionPinger : public INetworkConnectionChecker {
public:
    static inline Ref<InternetConnectionPinger> Instance;

    /// An IP address, taken from the settings unless given.
    std::string address;

    void OnCreate() override;

private:
    Task<bool> Probe(int attempt) override;
};

}  // namespace glimmer::inline foundation
