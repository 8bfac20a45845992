#pragma once

#include <stdexcept>

namespace glimmer::inline platform {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the device says of its network, which is no promise that anything answers. Without one, every request fails.
class Network {
public:
    static Reachability Status() { return status; }
    static bool IsReachable() { return status != Reachability::NotReachable; }
    static void SetStatus(Reachability value) { status = value; }

private:
    static inline Reachability status = Reachability::ViaLocalNetwork;
};

}  // namespace glimmer::inline platform
