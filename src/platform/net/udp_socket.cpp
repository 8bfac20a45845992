/*
 * Sends and receives datagrams in tasks that share one descriptor with the `UdpSocket`. `Close`
 * sets the shared number to -1, and the tasks look at it again through `Opened` after each wait,
 * so they fail instead of using a number the system may have given to something else. Name lookup
 * runs in the background, while receiving polls once a frame.
 */
#include "platform/net/udp_socket.h"

#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/network.h"
#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {
namespace {

constexpr size_t LargestDatagram = 2048;
// A repeatable run holds one frame for the answer, so that it comes on the same frame every time.
constexpr int RepeatablePatienceMilliseconds = 1000;

[[noreturn]] void ThrowSystemError() {
    // Call this straight after the failed call, before anything else can change `errno`.
    throw NetworkError(std::strerror(errno));
}

int Opened(const std::shared_ptr<int>& descriptor) {
    if (*descriptor < 0) throw NetworkError("The socket is closed");
    return *descriptor;
}

sockaddr Resolve(const std::string& host, int port) {
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found)) {
        throw NetworkError(host + ": " + gai_strerror(error));
    }
    // The address is copied before the list is freed. Only the first result is used, and the
    // `AF_INET` hint ensures that it fits a plain `sockaddr`.
    const sockaddr address = *found->ai_addr;
    freeaddrinfo(found);
    return address;
}

// The parameters are taken by value because they must live on in the task across the wait.
Task<> SendOn(std::shared_ptr<int> descriptor, std::string host, int port, std::string datagram) {
    const sockaddr peer = co_await RunInBackground([host, port] { return Resolve(host, port); });
    if (!Network::IsReachable()) throw NetworkError("No network");
    // The socket may have been closed during the lookup, so the descriptor is read only now.
    const int socket = Opened(descriptor);
    if (connect(socket, &peer, sizeof peer) < 0) ThrowSystemError();
    if (send(socket, datagram.data(), datagram.size(), 0) < 0) ThrowSystemError();
}

Task<std::string> ReceiveOn(std::shared_ptr<int> descriptor) {
    int patience = Runtime::Current().IsRepeatable() ? RepeatablePatienceMilliseconds : 0;
    pollfd waiting{.events = POLLIN};
    do {
        co_await WaitFor::NextFrame();
        // Closing the socket makes this throw, which ends the wait in the next frame.
        waiting.fd = Opened(descriptor);
    } while (poll(&waiting, 1, std::exchange(patience, 0)) <= 0);

    std::string datagram(LargestDatagram, '\0');
    // A datagram over 2048 bytes is cut to that length. A size of 0 is an empty datagram, not an
    // end, and gives an empty string.
    const ssize_t size = recv(waiting.fd, datagram.data(), datagram.size(), 0);
    if (size < 0) ThrowSystemError();
    datagram.resize(size);
    co_return datagram;
}

}  // namespace

UdpSocket::UdpSocket()
    : descriptor(std::make_shared<int>(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))) {
    if (*descriptor < 0) ThrowSystemError();
}

Task<> UdpSocket::Send(std::string host, int port, std::string datagram) {
    return SendOn(descriptor, std::move(host), port, std::move(datagram));
}

Task<std::string> UdpSocket::Receive() {
    return ReceiveOn(descriptor);
}

void UdpSocket::Close() {
    // The number becomes -1 before the system call, so closing again, as the destructor does, has
    // no effect.
    if (*descriptor >= 0) close(std::exchange(*descriptor, -1));
}

}  // namespace glimmer::inline platform
