/*
 * Sends one ICMP echo from the constructor and gathers the answer by polling. The open descriptor
 * is the state: while it is held an answer is pending, and `Close` sets it to -1 after success or
 * failure alike. `IsDone` does the receiving, so the time runs until the call that finds the
 * reply.
 */
#include "platform/net/ping.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/network.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {

namespace {

std::uint16_t lastSequence = 0;

/// Most systems let anyone ping through a datagram socket; the others need the right to a raw one.
int OpenSocket() {
    constexpr int Flags = SOCK_NONBLOCK | SOCK_CLOEXEC;
    const int descriptor = socket(AF_INET, SOCK_DGRAM | Flags, IPPROTO_ICMP);
    return descriptor >= 0 ? descriptor : socket(AF_INET, SOCK_RAW | Flags, IPPROTO_ICMP);
}

// The checksum is the complement of the header's 16-bit words, summed with the carry folded back
// in. Only the type and the sequence are non-zero here: sequence 1 gives 0x0800 + 1 = 0x0801, so
// 0xF7FE.
icmphdr EchoRequest(std::uint16_t sequence) {
    icmphdr request{.type = ICMP_ECHO};
    request.un.echo.sequence = htons(sequence);
    const std::uint32_t sum = (ICMP_ECHO << 8) + sequence;
    request.checksum = htons(static_cast<std::uint16_t>(~(sum + (sum >> 16))));
    return request;
}

bool IsEchoOf(std::uint16_t sequence, std::string_view packet) {
    // A raw socket hands over the IP header too. Its first byte holds its version and its length in words.
    if (!packet.empty() && packet[0] >> 4 == IPVERSION) {
        // A first byte of 0x45 means 5 words, so 20 bytes go. A bare echo reply starts with its
        // type, 0, and stays whole.
        packet.remove_prefix(std::min<size_t>(packet.size(), (packet[0] & 0xf) * 4));
    }
    icmphdr reply{};
    if (packet.size() < sizeof reply) return false;
    std::memcpy(&reply, packet.data(), sizeof reply);
    return reply.type == ICMP_ECHOREPLY && ntohs(reply.un.echo.sequence) == sequence;
}

}  // namespace

Ping::Ping(const std::string& address) : descriptor(OpenSocket()), sequence(++lastSequence), sentAt(Time::Real()) {
    sockaddr_in peer{.sin_family = AF_INET};
    const icmphdr request = EchoRequest(sequence);
    // The first step to fail skips the rest and closes the socket, so `IsDone` is true at once and
    // no time is set.
    const bool sent = descriptor >= 0 && Network::IsReachable() &&
                      inet_pton(AF_INET, address.c_str(), &peer.sin_addr) == 1 &&
                      connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0 &&
                      send(descriptor, &request, sizeof request, 0) > 0;
    if (!sent) Close();
}

bool Ping::IsPermitted() {
    const int probe = OpenSocket();
    if (probe >= 0) close(probe);
    return probe >= 0;
}

bool Ping::IsDone() {
    while (descriptor >= 0) {
        char packet[128];
        const ssize_t size = recv(descriptor, packet, sizeof packet, 0);
        if (size < 0 && errno == EAGAIN) return false;
        if (size > 0 && IsEchoOf(sequence, {packet, static_cast<size_t>(size)})) {
            milliseconds = static_cast<int>((Time::Real() - sentAt) * 1000);
        }
        // This asks whether a time is set, not whether it is above zero, so a reply within 0 ms
        // counts. After a packet that isn't our echo the loop reads on.
        if (size < 0 || milliseconds) Close();
    }
    return true;
}

void Ping::Close() {
    if (descriptor >= 0) close(std::exchange(descriptor, -1));
}

}  // namespace glimmer::inline platform
