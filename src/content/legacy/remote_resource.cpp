/*
 * Downloads a versioned file over HTTP when the caller's version is lower than the resource's. The
 * blocking call and the routine pass their response through one helper that logs an error and
 * gives a failure, while the coroutine throws. A download that was skipped also comes back as a
 * failure, so that result alone does not mean that the network failed.
 */
#include "content/legacy/remote_resource.h"

#include "platform/net/http.h"
#include "platform/net/network.h"
#include "platform/runtime/log.h"

namespace glimmer::content {
namespace {

using Download = RemoteResource::Download;

constexpr double TimeoutSeconds = 30;

bool ShouldFetch(const RemoteResource& resource, int currentVersion, std::string_view announcement) {
    if (resource.IsUpToDate(currentVersion)) {
        Log::Info("Current resource is up to date: ({})", resource.url);
        return false;
    }
    Log::Info("{}{}", announcement, resource.url);
    return true;
}

Download Outcome(const std::string& url, const HttpResponse& response) {
    if (response.IsSuccess()) return Download::Success(response.body);
    Log::Error("Error while downloading {}: {}", url, response.error);
    return Download::Failure();
}

// Owns its copy of the url, because the routine can go on after the resource that started it is
// gone.
Routine Fetch(std::string url, TaskSource<Download> result) {
    result.SetResult(Outcome(url, co_await Http::Send({.url = url, .timeoutSeconds = TimeoutSeconds})));
}

}  // namespace

Result<RemoteResource> RemoteResource::FromJson(std::string_view json) {
    if (IsBlank(json)) return Result<RemoteResource>::Failure();
    return Result<RemoteResource>::Success(platform::FromJson<RemoteResource>(json));
}

bool RemoteResource::IsUpToDate(int currentVersion) const {
    Log::Info("Is up to date? currentVersion: {0} remote.version: {1} for ({2})", currentVersion, version, url);
    // Equal versions count as current: with version 7 here, a caller at 7 skips the download and a
    // caller at 6 fetches.
    return currentVersion >= version;
}

Download RemoteResource::GetData(int currentVersion) const {
    if (!ShouldFetch(*this, currentVersion, "Fetching resource: ")) return Download::Failure();
    return Outcome(url, Http::SendBlocking({.url = url, .timeoutSeconds = TimeoutSeconds}));
}

Task<Download> RemoteResource::GetDataAsync(int currentVersion) const {
    if (!ShouldFetch(*this, currentVersion, "Fetching resource (async): ")) co_return Download::Failure();
    const HttpResponse response = co_await Http::Send({.url = url, .timeoutSeconds = TimeoutSeconds});
    // Thrown inside the coroutine, so it reaches whoever awaits the task, not the code that made
    // the call.
    if (!response.IsSuccess()) throw NetworkError(response.error);
    co_return Download::Success(response.body);
}

Task<Download> RemoteResource::GetRemoteDataAsync(Component& component, int currentVersion) const {
    const TaskSource<Download> result;
    if (IsUpToDate(currentVersion)) {
        Log::Info("Current resource is up to date ({0} >= ({1})): {2}", currentVersion, version, url);
        // No routine starts on this path, so the task has to be completed here or its awaiter
        // would wait forever.
        result.SetResult(Download::Failure());
    } else {
        component.StartRoutine(Fetch(url, result));
    }
    return result.GetTask();
}

}  // namespace glimmer::content
