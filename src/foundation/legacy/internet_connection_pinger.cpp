/*
 * Sends one ping per probe and waits for it frame by frame, until it is done or its time is up.
 * The outcome goes back as a bool, with the attempt's number used only in the log.
 */
#include "foundation/legacy/internet_connection_pinger.h"

#include "foundation/routines/behaviour_extensions.h"
#include "platform/net/ping.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/storage/settings.h"

namespace glimmer::inline foundation {

void InternetConnectionPinger::OnCreate() {
    // On false the setup stops, so the address is looked up only for an instance that passed the
    // singleton check.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    if (address.empty()) address = Settings::GetString("connectivity.pingAddress");
}

Task<bool> InternetConnectionPinger::Probe(int attempt) {
    Ping ping(address);
    const double deadline = Time::Real() + timeout;
    while (Time::Real() <= deadline && !ping.IsDone()) co_await WaitFor::NextFrame();

    // The deadline is tested before the reply, so a ping that finishes in a frame past the
    // deadline still counts as timed out.
    if (Time::Real() > deadline) {
        Log::Error("Ping timed out. ({0}/{1})", attempt, maxRetryAttempts);
    } else if (!ping.Milliseconds()) {
        Log::Error("Ping failed (unknown reason). ({0}/{1})", attempt, maxRetryAttempts);
    } else {
        // Success is logged only when the checker was not connected before, which keeps repeated
        // good probes out of the log.
        if (!WasConnected()) {
            Log::Info("Ping successful ({0}ms). ({1}/{2})", *ping.Milliseconds(), attempt, maxRetryAttempts);
        }
        co_return true;
    }
    co_return false;
}

}  // namespace glimmer::inline foundation
