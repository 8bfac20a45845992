#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace glimmer::inline platform {

/// One ICMP echo to an IPv4 address. It never blocks: ask `IsDone` once a frame, for as long as you care to wait.
class Ping {
public:
    /// Fails at once for a bad address, without a network, or where the system doesn't let us ping.
    explicit Ping(const std::string& address);
    ~Ping() { Close(); }
    Ping(const Ping&) = delete;

    /// Whether this system lets us send an echo at all.
    static bool IsPermitted();

    bool IsDone();
    /// The round trip; nothing before the echo is back, or after a failure.
    std::optional<int> Milliseconds() const { return milliseconds; }

private:
    void Close();

    int descriptor;
    std::uint16_t sequence;
    double sentAt;
    std::optional<int> milliseconds;
};

}  // namespace glimmer::inline platform
