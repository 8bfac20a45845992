/*
 * Answers one path with a bare 204 and other paths with NotFound, and publishes the server's
 * address with that path appended.
 */
#include "standins/connectivity_server.h"

namespace glimmer::standins {

void ServeConnectivity(StandIns& standIns) {
    static constexpr const char* Path = "/generate_204";
    const std::string address = standIns.server.ServeHttp("connectivity", [](const Request& request) {
        return request.path == Path ? Reply{.status = 204} : Reply::NotFound();
    });
    standIns.Publish("connectivity.url", address + Path);
}

}  // namespace glimmer::standins
