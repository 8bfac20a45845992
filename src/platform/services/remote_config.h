#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/task.h"
#include "platform/text/date_time.h"

namespace glimmer::inline platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };
enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    FetchStatus status = FetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
    DateTime fetchTime, throttledUntil;
    bool timedOut = false;
};

/// The remote-configuration client. The server, at the setting "remoteConfig.url", answers with a JSON object of texts.
class RemoteConfig {
public:
    /// The service is disabled when its address is blank.
    static Task<DependencyStatus> CheckDependencies();
    /// Always asks the server. The task never fails: the answer says what went wrong.
    static Task<FetchInfo> Fetch(double timeoutSeconds);
    /// Makes the values of the last successful fetch the ones that are read.
    static void Activate();

    /// Empty for a key with no value.
    static std::string GetString(std::string_view key);
    /// False for a key with no value. Throws FormatError for a text that is neither yes nor no.
    static bool GetBool(std::string_view key);
};

}  // namespace glimmer::inline platform
