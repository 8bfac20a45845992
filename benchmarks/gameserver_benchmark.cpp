#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "benchmarks/target.h"
#include "platform/runtime/clock.h"
#include "platform/storage/crypto.h"
#include "platform/text/strings.h"
#include "standins/game_server/backend.h"
#include "standins/server.h"

namespace glimmer {
namespace {

using standins::Reply;
using standins::Request;
using standins::Server;
using namespace standins::game_server;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return Parse<double>(Trim(line.substr(6, line.size() - 6 - 3))) / 1024;
    }
    return 0;
}

/// Sends `request` and gives what came back up to the end of the answer's head, or the whole answer if `whole`.
std::string Exchange(int port, std::string_view request, bool whole) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
        ::send(descriptor, request.data(), request.size(), MSG_NOSIGNAL);
        std::array<char, 4096> chunk;
        // A server that kept a refused connection would never close it: its head is enough.
        for (ssize_t size; (whole || answer.find("\r\n\r\n") == std::string::npos) &&
                           (size = ::recv(descriptor, chunk.data(), chunk.size(), 0)) > 0;) {
            answer.append(chunk.data(), size);
        }
    }
    ::close(descriptor);
    return answer;
}

/// Asks for a WebSocket of a version that the server doesn't speak, with a good token; false if the answer was not the
/// 426 that it must be.
bool RefusedUpgrade(int port, const std::string& token) {
    return Exchange(port,
                    "GET /ws?token=" + token +
                        " HTTP/1.1\r\nHost: here\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 99\r\n\r\n",
                    false)
        .starts_with("HTTP/1.1 426");
}

/// What 20,000 refused upgrades leave in the memory of the game, which the stand-ins run in: the resident memory that
/// they added, once a first thousand has warmed the allocator, and the sockets that the game server still holds.
void RefusedSocketUpgrades(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("refused-upgrades-{}", getpid());
    std::filesystem::create_directories(folder);
    const SystemClock clock;
    double growth = 0, held = 0;
    {
        const auto backend = std::make_shared<Backend>(
            clock, Options{.serverKey = "key", .tokenSeconds = 3600, .refreshSeconds = 7200}, folder / "server.db");
        Request signIn{
            .method = "POST", .path = "/v2/account/authenticate/device", .body = R"({"id":"device-0001-abc"})"};
        signIn.headers["authorization"] = "Basic " + ToBase64("key:");
        const std::string token = Json::Parse(AllRoutes().Answer(*backend, signIn).body)["token"].AsString();
        Server server({});
        const std::string address = server.ServeHttp(
            "gameserver",
            [backend](const Request& request) {
                // Read on the backend's own thread, where the sockets are kept.
                if (request.path == "/sockets") return Reply{200, std::to_string(backend->realtime.SocketCount())};
                return AllRoutes().Answer(*backend, request);
            },
            {}, Server::Thread::Own, RealtimeSockets(backend));
        const int port = Parse<int>(address.substr(address.rfind(':') + 1));
        for (auto _ : state) {
            for (int warming = 0; warming < 1000; ++warming) RefusedUpgrade(port, token);
            const double before = ResidentMegabytes();
            for (int64_t request = 0; request < state.range(0); ++request) {
                if (!RefusedUpgrade(port, token)) {
                    state.SkipWithError("an upgrade was not refused with 426");
                    break;
                }
            }
            growth = ResidentMegabytes() - before;
        }
        const std::string counted =
            Exchange(port, "GET /sockets HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n", true);
        held = Parse<double>(counted.substr(counted.find("\r\n\r\n") + 4));
    }
    std::filesystem::remove_all(folder);
    state.counters["rss_growth_mb"] = growth;
    state.counters["sockets_held"] = held;
    AtMost(state, "rss_growth_mb", 2);
    AtMost(state, "sockets_held", 0);
}
BENCHMARK(RefusedSocketUpgrades)->Arg(20000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace glimmer
