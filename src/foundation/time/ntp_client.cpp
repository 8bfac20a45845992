/*
 * Asks a time server over UDP and keeps the answer running on `Time::Real()`. `Request` starts an
 * `Exchange`; `RefreshNetworkTimeAsync` and `WaitForRequest` wait for it within a time limit and
 * hand it to `TakeAnswer`, which checks the bytes and sets the clock. Each waiter holds its own
 * reference to the exchange, so a newer request can replace `latest` meanwhile. After a failure
 * the first leaves the clock alone, and the second sets it to device time.
 */
#include "foundation/time/ntp_client.h"

#include <cstdint>

#include "foundation/time/date_time_extensions.h"
#include "platform/net/network.h"
#include "platform/net/udp_socket.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/storage/settings.h"

namespace glimmer::inline foundation {

namespace {

constexpr size_t NtpBufferSize = 48;
/// No leap warning, version 4, client mode.
constexpr char NtpHeader = 0x23;
constexpr int ModeMask = 0b111, ServerMode = 4;
// Four bytes of whole seconds, then four of fraction, ending exactly at `NtpBufferSize`.
constexpr size_t TransmitTimeOffset = 40;
constexpr double FractionDivisor = 4294967295.0;
constexpr std::int64_t SecondsPerEra = std::int64_t{1} << 32;

std::uint32_t ReadBigEndian(std::string_view bytes, size_t offset) {
    std::uint32_t value = 0;
    // The bytes must be unsigned: a signed one from 0x80 up would be widened with its upper bits
    // set. Bytes 01 02 03 04 give 0x01020304.
    for (const unsigned char byte : bytes.substr(offset, sizeof value)) value = value << 8 | byte;
    return value;
}

DateTime ReadTransmitTime(std::string_view bytes) {
    if (bytes.size() < NtpBufferSize) throw FormatError(fmt::format("the answer has only {} bytes", bytes.size()));
    // The mask drops the leap and version bits, so a first byte of 0x24 leaves 4.
    if ((bytes[0] & ModeMask) != ServerMode) throw FormatError("the answer is not a server's");
    std::int64_t seconds = ReadBigEndian(bytes, TransmitTimeOffset);
    const std::uint32_t fraction = ReadBigEndian(bytes, TransmitTimeOffset + 4);
    if (seconds == 0 && fraction == 0) throw FormatError("the answer holds no time");

    // The count wraps in 2036, and no server means a time before 1968.
    if (seconds < SecondsPerEra / 2) seconds += SecondsPerEra;
    const DateTime start(1900, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return start.AddTicks(seconds * TimeSpan::TicksPerSecond).AddSeconds(fraction / FractionDivisor);
}

}  // namespace

/// One question and its answer, on a socket of its own, so that an old request can't close a newer one's.
class NtpClient::Exchange : public std::enable_shared_from_this<Exchange> {
public:
    std::string answer;
    // Kept here because `Request` doesn't await `Run`; `TakeAnswer` throws it anew.
    std::optional<std::string> error;

    Task<> Run(std::string host, int port) {
        std::string question(NtpBufferSize, '\0');
        question[0] = NtpHeader;
        try {
            co_await socket.Send(std::move(host), port, std::move(question));
            answer = co_await socket.Receive();
        } catch (const NetworkError& failure) {
            error = failure.what();
            closed ? Log::Error("NTP request error ({0}): {1}", "NetworkError", *error)
                   : Log::Error("NTP request error: {0}", *error);
        }
        // Also reached after a network error, which is an outcome too and spares `Finish` the rest
        // of the time limit.
        done = true;
    }

    /// Waits for the outcome or the time limit, closes the socket, and says whether there is an outcome.
    Task<bool> Finish(double timeoutSeconds) {
        const double deadline = Time::Real() + timeoutSeconds;
        while (!done && Time::Real() < deadline) co_await WaitFor::NextFrame();
        Close();
        co_return done;
    }

    void Close() {
        closed = true;
        socket.Close();
    }

private:
    UdpSocket socket;
    bool done = false, closed = false;
};

NtpClient::NtpClient() : NtpServer(Settings::GetString("time.host")), NtpServerPort(Settings::GetInt("time.port")) {}

DateTime NtpClient::UtcNow() const {
    // If 12:00:00 was set when the real clock stood at 50, then at 65 this reads 12:00:15.
    return ntpDate.AddSeconds(Time::Real() - updateTime).WithKind(DateTimeKind::Utc);
}

DateTime NtpClient::Now() const {
    return Common::WithTimeZoneOffset(UtcNow());
}

void NtpClient::SetTime(DateTime time) {
    ntpDate = time;
    updateTime = Time::Real();
}

void NtpClient::Reset() {
    // Lets the next answer raise `OnTimeInitialized` again. The time already set keeps running.
    isTimeInitialized = false;
    Dispose();
}

void NtpClient::Dispose() {
    Log::Info("DISPOSING UDP CLIENT");
    if (latest) latest->Close();
}

void NtpClient::Request() {
    // Cleared first, so that if no socket can be opened the waiting methods find no exchange
    // instead of an old one.
    latest.reset();
    try {
        latest = std::make_shared<Exchange>();
        latest->Run(NtpServer, NtpServerPort);
    } catch (const NetworkError& failure) {
        Log::Error("NTP: Cannot open UDP port: {}", failure.what());
    }
}

Task<> NtpClient::RefreshNetworkTimeAsync(double timeoutSeconds) {
    Request();
    const auto exchange = latest;
    if (!exchange) co_return;
    if (co_await exchange->Finish(timeoutSeconds)) {
        TakeAnswer(*exchange);
    } else {
        Log::Info("NTP Timeout.");
    }
}

Routine NtpClient::WaitForRequest(double timeoutSeconds) {
    const auto exchange = latest;
    // A missing exchange, a timeout and a bad answer all lead to the fallback below.
    if (exchange && co_await exchange->Finish(timeoutSeconds) && TakeAnswer(*exchange)) co_return;
    // Leaves `isTimeInitialized` alone and raises no `OnTimeInitialized`, so device time isn't
    // announced as a server's answer.
    SetTime(DateTime::UtcNow());
    Log::Error("NTP is using device time.");
    OnTimeRequestError.Raise();
}

bool NtpClient::TakeAnswer(const Exchange& exchange) {
    try {
        if (exchange.error) throw NetworkError(*exchange.error);
        ProcessTimeData(exchange.answer);
        return true;
    } catch (const std::runtime_error& failure) {
        Log::Error("Cannot get time via NTP: {}", failure.what());
        return false;
    }
}

void NtpClient::ProcessTimeData(std::string_view bytes) {
    const DateTime time = ReadTransmitTime(bytes);
    Log::Info("NTP: Received network time: {0}", time);
    // Must precede the event, whose handlers read this clock; `NetworkTimeManager` stores its time
    // right there.
    SetTime(time);
    if (!std::exchange(isTimeInitialized, true)) OnTimeInitialized.Raise();
}

}  // namespace glimmer::inline foundation
