/*
 * Keeps one connected flag up to date from two sources: the device's network state, which can only
 * clear it, and a finished round of probes, which can also set it. Both go through one setter,
 * which announces changes.
 */
#include "foundation/connection/network_connection_checker.h"

#include "platform/net/network.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {

bool INetworkConnectionChecker::CanConnect() {
    if (disableConnection) return false;
    if (!Network::IsReachable()) SetCanConnect(false);
    return canConnect;
}

void INetworkConnectionChecker::SlowUpdate() {
    if (!Network::IsReachable()) {
        SetCanConnect(false);
    } else if (!check.IsRunning()) {
        // A round of slow probes can outlast the period between updates, so a new one starts only
        // after the last has ended.
        check = StartRoutine(CheckConnection());
    }
}

Routine INetworkConnectionChecker::CheckConnection() {
    bool answered = false;
    for (int attempt = 1; attempt <= maxRetryAttempts && !answered; ++attempt) answered = co_await Probe(attempt);
    // The network may have gone while the answer was on its way.
    SetCanConnect(answered && Network::IsReachable());
}

void INetworkConnectionChecker::SetCanConnect(bool value) {
    // The exchange stores the new value and yields the old one; when they are equal, listeners
    // hear nothing.
    if (std::exchange(canConnect, value) == value) return;
    // With the defaults, the next checks come every 10 seconds once connected and every second
    // while not.
    updatePeriod = value ? maxRetryDelay : minRetryDelay;
    CanConnectChanged.Raise(value);
    Log::Info("Internet connection status changed to: {}", ToText(value));
}

}  // namespace glimmer::inline foundation
