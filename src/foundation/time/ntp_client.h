#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/runtime/task.h"
#include "platform/text/date_time.h"

namespace glimmer::inline foundation {

/// Asks a time server, and keeps its answer running on the real-time clock, which the player can't set.
class NtpClient : public Component {
public:
    static constexpr double DefaultNtpTimeout = 3;

    /// At the first answer after a `Reset`.
    Event<> OnTimeInitialized;
    /// When `WaitForRequest` falls back to the device clock.
    Event<> OnTimeRequestError;

    /// From the settings "time.host" and "time.port".
    std::string NtpServer;
    int NtpServerPort;

    NtpClient();

    DateTime UtcNow() const;
    DateTime Now() const;
    bool IsTimeInitialized() const { return isTimeInitialized; }
    void SetTime(DateTime time);

    /// One request, never retried. The task doesn't fail: without a good answer in time the clock stays as it was.
    Task<> RefreshNetworkTimeAsync(double timeoutSeconds = DefaultNtpTimeout);
    /// Sets the clock. Throws `FormatError` unless the bytes are a whole server's answer with a time in it.
    void ProcessTimeData(std::string_view bytes);

    /// The form in two steps: ask now, and collect the answer in a routine that settles for the device clock.
    void Request();
    Routine WaitForRequest(double timeoutSeconds);

    void Reset();
    /// Gives up the request in flight.
    void Dispose();
    void OnDestroy() override { Dispose(); }

private:
    class Exchange;

    bool TakeAnswer(const Exchange& exchange);

    std::shared_ptr<Exchange> latest;
    DateTime ntpDate;
    double updateTime = 0;
    bool isTimeInitialized = false;
};

}  // namespace glimmer::inline foundation
