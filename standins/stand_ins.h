#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/clock.h"
#include "platform/storage/files.h"
#include "platform/text/json_value.h"
#include "standins/server.h"

namespace glimmer::standins {

class FacebookTokens;

/// Every outside service that the game needs, on this computer.
class StandIns {
public:
    struct Options {
        Server::Options server;
        /// Text values laid over the remote configuration's defaults.
        Json remoteConfig = Json::Object();
        /// Files served in place of these levels.
        std::map<int, std::filesystem::path> levels;
        /// Leads the game to the cloud and Facebook over plain HTTP rather than TLS.
        bool plainHttp = false;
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
    /// The certificate and key of the services that speak TLS, made at start-up. The certificate is also in the file
    /// that the setting "tls.trustFile" names, for the game to trust.
    const TlsIdentity& Identity() const { return identity; }

    const Clock& clock;
    const Options options;
    Server server;
    /// Shared with the services that check Facebook tokens.
    std::shared_ptr<FacebookTokens> facebook;

private:
    void TrustInMemory(const FileError& refused);

    Json published = Json::Object();
    Json remoteValues = Json::Object();
    TlsIdentity identity;
    /// The certificate, when the cache refuses it.
    std::unique_ptr<MemoryFile> trustedInMemory;
};

}  // namespace glimmer::standins
