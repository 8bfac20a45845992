#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/runtime/clock.h"
#include "platform/text/json_value.h"
#include "standins/server.h"

namespace glimmer::standins {

/// Every outside service that the game needs, on this computer.
class StandIns {
public:
    struct Options {
        Server::Options server;
        /// Text values laid over the remote configuration's defaults.
        Json remoteConfig = Json::Object();
        /// Files served in place of these levels.
        std::map<int, std::filesystem::path> levels;
    };

    /// `clock` must outlive them.
    StandIns(const Clock& clock, Options options);

    /// For a service to call as it starts: the value of the game's setting that leads to it.
    void Publish(std::string_view setting, Json value) { published.Set(setting, std::move(value)); }
    /// All of those, in the form of a settings file.
    const Json& Published() const { return published; }
    /// For a service to call as it starts, before the configuration's: a text value that the remote configuration
    /// serves, under what the options lay over it.
    void AddRemoteValue(std::string_view key, std::string value) { remoteValues.Set(key, std::move(value)); }
    const Json& RemoteValues() const { return remoteValues; }

    const Clock& clock;
    const Options options;
    Server server;

private:
    Json published = Json::Object();
    Json remoteValues = Json::Object();
};

}  // namespace glimmer::standins
