/*
 * Brings up the game server as two HTTP services, production and test, and publishes where they
 * listen. Both get the same options, read from the settings, but a Backend and a database file
 * each. A request goes through one shared route table, which hands the handler the Backend of the
 * service that was asked. The address that comes back from serving is what the published record is
 * built from, so serving has to come first.
 */
#include "standins/game_server/game_server.h"

#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"
#include "standins/game_server/backend.h"
#include "standins/stand_ins.h"

namespace glimmer::standins {
namespace {

using namespace game_server;

}  // namespace

// Built on the first call and shared from then on; the language makes that first construction safe
// when both service threads arrive together. The handlers take their backend from the Call, so one
// table can serve both.
const Router& game_server::AllRoutes() {
    static const Router routes = [] {
        Router router;
        router.Add("GET", "/", Auth::None, [](Call&) { return Empty(); });
        router.Add("GET", "/healthcheck", Auth::None, [](Call&) { return Empty(); });
        AddAccountRoutes(router);
        AddStorageRoutes(router);
        AddLeaderboardRoutes(router);
        AddGroupRoutes(router);
        AddRpcRoutes(router);
        AddChannelRoutes(router);
        return router;
    }();
    return routes;
}

namespace {

Options SettingsOfTheStandIn() {
    return {.serverKey = Settings::GetString("gameServerStandIn.serverKey"),
            .tokenSecret = Settings::GetString("gameServerStandIn.tokenSecret"),
            .refreshSecret = Settings::GetString("gameServerStandIn.refreshSecret"),
            .tokenSeconds = Settings::GetInt("gameServerStandIn.tokenSeconds"),
            .refreshSeconds = Settings::GetInt("gameServerStandIn.refreshSeconds"),
            .facebookGraphUrl = Settings::GetString("gameServerStandIn.facebookGraphUrl")};
}

/// The settings record that the game reads for one instance.
Json ModuleData(const std::string& address, const Options& options) {
    // The port is the text after the last colon, so an address ending in ":8123" gives 8123; a
    // path behind the port would break the parse.
    const std::string port = address.substr(address.rfind(':') + 1);
    return Json::Object({{"scheme", "http"},
                         {"expectedCertHash", ""},
                         {"serverKey", options.serverKey},
                         {"host", Server::Address},
                         {"port", Parse<int>(port)},
                         {"isCloud", false},
                         {"isMaintenance", false},
                         {"leaderboardEntryLimit", 100},
                         {"requestPeriod", 10},
                         {"teamCapacity", 50}});
}

}  // namespace

void ServeGameServer(StandIns& standIns) {
    const Options options = SettingsOfTheStandIn();
    Json pair = Json::Object();
    for (const auto& [half, name, file] : {std::tuple{"production", "gameserver", "stand_in_gameserver.db"},
                                           std::tuple{"test", "gameserver-test", "stand_in_gameserver_test.db"}}) {
        // The HTTP handler and the socket handler share ownership of the backend, which keeps it
        // alive after this loop's turn ends.
        auto backend = std::make_shared<Backend>(standIns.clock, options, Paths::UserData() / file);
        const auto answer = [backend](const Request& request) { return AllRoutes().Answer(*backend, request); };
        const std::string address =
            standIns.server.ServeHttp(name, answer, {UnauthorizedMode}, Server::Thread::Own, RealtimeSockets(backend));
        pair.Set(half, ModuleData(address, options));
    }
    // Added once both halves are set, because the record is stored as finished text.
    standIns.AddRemoteValue("nakamaModuleDataPair", pair.ToString());
}

}  // namespace glimmer::standins
