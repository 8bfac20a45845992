#pragma once

#include "foundation/routines/slow_behaviour.h"
#include "platform/runtime/event.h"
#include "platform/runtime/task.h"

namespace glimmer::inline foundation {

/// Can the device reach the internet now? A reported network is not enough: only an answered probe counts.
class INetworkConnectionChecker : public SlowBehaviour {
public:
    Event<bool> CanConnectChanged;

    /// Seconds between checks while not connected, and while connected.
    float minRetryDelay = 1;
    float maxRetryDelay = 10;
    /// Probes in a check, and the seconds that each may take.
    int maxRetryAttempts = 4;
    int timeout = 1;
    /// Makes `CanConnect` read false whatever the probes say.
    bool disableConnection = false;

    /// The last check's result. Notices at once, and announces, that the device has lost its network.
    bool CanConnect();

protected:
    /// One probe, which logs its own failure. `attempt` counts from 1.
    virtual Task<bool> Probe(int attempt) = 0;
    bool WasConnected() const { return canConnect; }
    void SlowUpdate() override;

private:
    Routine CheckConnection();
    void SetCanConnect(bool value);

    RoutineHandle check;
    bool canConnect = false;
};

}  // namespace glimmer::inline foundation
