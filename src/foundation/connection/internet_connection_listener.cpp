/*
 * Supplies the HTTP probe that the base class repeats and times, and keeps a single listener for
 * the static online check. The address is settled at creation, before probes use it.
 */
#include "foundation/connection/internet_connection_listener.h"

#include "foundation/routines/behaviour_extensions.h"
#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/storage/settings.h"

namespace glimmer::inline foundation {

void InternetConnectionListener::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    if (uri.empty()) uri = Settings::GetString("connectivity.url");
}

Task<bool> InternetConnectionListener::Probe(int attempt) {
    const HttpResponse response =
        co_await Http::Send({.url = uri, .method = "HEAD", .timeoutSeconds = static_cast<double>(timeout)});
    // A failure is returned as false, not thrown, so that the caller's loop can go on to the next
    // attempt, logged as 2/4 and so on.
    if (!response.IsSuccess()) {
        Log::Error("Check connection failed ({0}/{1}): {2}", attempt, maxRetryAttempts, response.error);
    }
    co_return response.IsSuccess();
}

}  // namespace glimmer::inline foundation
