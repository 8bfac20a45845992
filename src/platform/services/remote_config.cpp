/*
 * Downloads a JSON object of texts over HTTP and answers lookups from it in two stages. A
 * successful fetch replaces only the fetched map, while lookups read only the active one, so new
 * values stay unseen until activation copies them across. Both maps live in one runtime system,
 * and the working order is fetch, activate, read.
 */
#include "platform/services/remote_config.h"

#include "platform/net/http.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/settings.h"
#include "platform/text/json.h"

namespace glimmer::inline platform {
namespace {

constexpr int Accepted = 202, TooManyRequests = 429;
constexpr int ThrottleMinutes = 30;

using Values = std::map<std::string, std::string>;

struct ValueStore final : System {
    Values fetched, active;
};

}  // namespace

Task<DependencyStatus> RemoteConfig::CheckDependencies() {
    co_await WaitFor::NextFrame();
    co_return IsBlank(Settings::GetString("remoteConfig.url")) ? DependencyStatus::UnavailableDisabled
                                                               : DependencyStatus::Available;
}

Task<FetchInfo> RemoteConfig::Fetch(double timeoutSeconds) {
    const HttpResponse response =
        co_await Http::Send({.url = Settings::GetString("remoteConfig.url"), .timeoutSeconds = timeoutSeconds});

    const DateTime now = DateTime::UtcNow();
    // 202 is also a success code in HTTP, so it is singled out before the body would be read as
    // values.
    if (response.status == Accepted) co_return {FetchStatus::Pending};
    if (response.status == TooManyRequests) {
        // Counted from the device's clock: a 429 received at 12:00 gives 12:30.
        co_return {FetchStatus::Failure, FetchFailureReason::Throttled, {}, now.AddMinutes(ThrottleMinutes)};
    }
    if (!response.IsSuccess()) co_return {FetchStatus::Failure, FetchFailureReason::Error, {}, {}, response.timedOut};

    // Parsed into a local first, so a malformed answer leaves the values of an earlier fetch in
    // place.
    std::optional<Values> values = TryFromJson<Values>(response.body);
    if (!values) co_return {FetchStatus::Failure, FetchFailureReason::Invalid};
    Runtime::Get<ValueStore>().fetched = std::move(*values);
    co_return {.status = FetchStatus::Success, .fetchTime = now};
}

void RemoteConfig::Activate() {
    ValueStore& store = Runtime::Get<ValueStore>();
    store.active = store.fetched;
}

std::string RemoteConfig::GetString(std::string_view key) {
    const Values& values = Runtime::Get<ValueStore>().active;
    const auto found = values.find(std::string(key));
    return found == values.end() ? "" : found->second;
}

bool RemoteConfig::GetBool(std::string_view key) {
    const std::string text = GetString(key);
    // A missing key reads as empty, and the blank test keeps it from reaching the parser.
    return !IsBlank(text) && Parse<bool>(text);
}

}  // namespace glimmer::inline platform
