#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/game_server.h"
#include "platform/text/json.h"

namespace glimmer::online {

/// One game server's settings, as the remote configuration and the built-in records give them. A record that leaves
/// out "isMaintenance" keeps the server switched off.
struct NakamaModuleData {
    static constexpr std::array<std::string_view, 2> ValidSchemes = {"http", "https"};

    std::string scheme = "http";
    /// SHA-1 of the pinned certificate: 40 upper-case hexadecimal digits.
    std::string expectedCertHash;
    std::string serverKey;
    std::string host;
    int port = 7350;
    bool isCloud = false;
    bool isMaintenance = true;
    int leaderboardEntryLimit = 100;
    /// Seconds.
    int requestPeriod = 10;
    int teamCapacity = 50;

    bool IsHttps() const { return scheme == "https"; }
    GameServerClient CreateClient() const;

    GLIMMER_JSON_FIELDS(scheme, expectedCertHash, serverKey, host, port, isCloud, isMaintenance, leaderboardEntryLimit,
                        requestPeriod, teamCapacity)
};

/// The value of the remote key "nakamaModuleDataPair". A missing half is taken from the built-in records.
struct NakamaModuleDataPair {
    std::optional<NakamaModuleData> test, production;

    GLIMMER_JSON_FIELDS(test, production)
};

/// A built-in settings record: the settings "gameServer.test" and "gameServer.production".
struct NakamaModuleParameters {
    NakamaModuleData data;

    /// Throws SettingsError or JsonError for a record that cannot be read.
    static NakamaModuleParameters FromSetting(std::string_view name);
};

}  // namespace glimmer::online
