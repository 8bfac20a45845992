#include "standins/time_server.h"

#include <cstdint>

namespace glimmer::standins {

namespace {

constexpr size_t PacketSize = 48, TimestampSize = 8;
constexpr size_t StratumAt = 1, ReferenceIdAt = 12, ReferenceAt = 16, OriginAt = 24, ReceiveAt = 32, TransmitAt = 40;
constexpr int VersionMask = 0b111'000, ModeMask = 0b111, ClientMode = 3, ServerMode = 4;
constexpr std::uint64_t SecondsFrom1900To1970 = 2'208'988'800;

/// Seconds since 1900 in fixed point, 32 bits and 32, big-endian.
std::string Timestamp(UtcTime time) {
    const auto whole = std::chrono::floor<std::chrono::seconds>(time);
    // Half a second gives 0x80000000. The floor above keeps the remainder from being negative,
    // even before 1970.
    const std::uint64_t fraction = (static_cast<std::uint64_t>((time - whole).count()) << 32) / Ticks::period::den;
    // The shift drops all but the low 32 bits of the seconds, which wrap to 0 in 2036 as NTP's own
    // do.
    const std::uint64_t value = (whole.time_since_epoch().count() + SecondsFrom1900To1970) << 32 | fraction;
    std::string bytes;
    for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
    return bytes;
}

}  // namespace

std::string NtpAnswer(std::string_view question, UtcTime now) {
    std::string answer(PacketSize, '\0');
    // Keeps the client's version and clears the two leap bits: 0x23 becomes 0x24.
    answer[0] = static_cast<char>((question[0] & VersionMask) | ServerMode);
    answer[StratumAt] = 1;
    answer.replace(ReferenceIdAt, 4, "LOCL");
    // The client's own sending time goes back to it, so that it can match the answer to its
    // question.
    answer.replace(OriginAt, TimestampSize, question.substr(TransmitAt, TimestampSize));
    for (const size_t at : {ReferenceAt, ReceiveAt, TransmitAt}) answer.replace(at, TimestampSize, Timestamp(now));
    return answer;
}

void ServeTime(StandIns& standIns) {
    const auto answer = [&clock = standIns.clock](std::string_view question) -> std::optional<std::string> {
        if (question.size() < PacketSize || (question[0] & ModeMask) != ClientMode) return std::nullopt;
        return NtpAnswer(question, clock.UtcNow());
    };
    standIns.Publish("time.host", Server::Address);
    standIns.Publish("time.port", standIns.server.ServeUdp("time", answer));
}

}  // namespace glimmer::standins
