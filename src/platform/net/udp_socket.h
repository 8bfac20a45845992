#pragma once

#include <memory>
#include <string>

#include "platform/runtime/task.h"

namespace glimmer::inline platform {

/// A datagram socket on a port that the system chooses. Nothing here holds up a frame. Failures are `NetworkError`s.
class UdpSocket {
public:
    UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    ~UdpSocket() { Close(); }

    /// Resolves the name and sends. From then on the socket hears only that peer.
    Task<> Send(std::string host, int port, std::string datagram);
    /// The next datagram, in a later frame. Fails once the socket is closed, so closing is how to stop waiting.
    Task<std::string> Receive();
    void Close();

private:
    /// Shared with the tasks, which may outlive the socket; -1 once closed.
    std::shared_ptr<int> descriptor;
};

}  // namespace glimmer::inline platform
